/*
 * Forwards the matching's questions to the global comparison manager and gives a fixed fallback
 * when there is none. The manager is looked up again on every call, so one that appears or goes
 * away between calls changes the next answer. The merge setting does not depend on it: it is kept
 * in a process-wide holder.
 */
#include "gemdi/engine/matching/ZVMatchingEnvironment.h"

#include "gemdi/engine/manager/CZeltaVineManager.h"
#include "gemdi/engine/manager/ZVSettingsAccess.h"
#include "gemdi/engine/matching/ZVMatchingNames.h"
#include "platform/repository/IPN.h"
#include "platform/util/QlEnvVar.h"
#include "platform/util/QlStrings.h"

namespace {
// Read once per process from the profile alone; emptied by resetProcessCaches.
ZVSettingOnce g_urMergeDisabled;
} // namespace

namespace ZVMatchingEnvironment {

std::uint32_t managerMode()
{
    CZeltaVineManager* manager = CZeltaVineManager::getGlobal();
    return manager ? manager->getMode() : ZVManagerMode::Session;
}

std::string matchingName(IDObject* element, IDObject* context1, IDObject* context2)
{
    if (CZeltaVineManager* manager = CZeltaVineManager::getGlobal())
        return manager->getMatchingName(element, context1, context2);
    return ZVMatchingNames::getMatchingName(element, context1, context2, {});
}

IZVTreeNode* findNode(const IZVCmpObject& reference)
{
    CZeltaVineManager* manager = CZeltaVineManager::getGlobal();
    return manager ? manager->findNode(reference) : nullptr;
}

bool isGuidMatchingOn()
{
    CZeltaVineManager* manager = CZeltaVineManager::getGlobal();
    return manager && manager->isGuidMatchingOn();
}

bool isNonExistingURMergeDisabled()
{
    return g_urMergeDisabled.get("DisableNonExistingURMerge");
}

// Assigning a new holder drops the value already read, so the next query goes back to the profile.
void resetSettings() { g_urMergeDisabled = ZVSettingOnce(); }

} // namespace ZVMatchingEnvironment

bool isHandleBasedMatchingAllowed()
{
    // Without a manager the mode falls back to Session, so the setting alone decides. With the
    // setting on, the mode is not asked for.
    return !ZVMatchingEnvironment::isNonExistingURMergeDisabled() &&
           ZVMatchingEnvironment::managerMode() == ZVManagerMode::Session;
}

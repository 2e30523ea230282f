#include "gemdi/engine/matching/ZVMatchingEnvironment.h"

#include <optional>

#include "gemdi/engine/manager/CZeltaVineManager.h"
#include "gemdi/engine/matching/ZVMatchingNames.h"
#include "platform/repository/IPN.h"
#include "platform/util/QlEnvVar.h"
#include "platform/util/QlStrings.h"

namespace {
std::optional<bool> g_guidMatching;
std::optional<bool> g_urMergeDisabled;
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
    if (!g_guidMatching) {
        CZeltaVineManager* manager = CZeltaVineManager::getGlobal();
        if (!manager) return false;
        std::string rule = manager->getStringProperty(IPN::ZeltaVine, IPN::General, "ElementMatchRule");
        g_guidMatching = qlEqualsNoCase(rule, "Default");
    }
    return *g_guidMatching;
}

bool isNonExistingURMergeDisabled()
{
    if (!g_urMergeDisabled) g_urMergeDisabled = qlGetEnvVarBool(IPN::General, "DisableNonExistingURMerge", false);
    return *g_urMergeDisabled;
}

void resetSettings()
{
    g_guidMatching.reset();
    g_urMergeDisabled.reset();
}

} // namespace ZVMatchingEnvironment

bool isHandleBasedMatchingAllowed()
{
    return !ZVMatchingEnvironment::isNonExistingURMergeDisabled() &&
           ZVMatchingEnvironment::managerMode() == ZVManagerMode::Session;
}

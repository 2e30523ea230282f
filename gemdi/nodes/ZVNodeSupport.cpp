/*
 * Wraps lookups and small merge steps so that node classes need not repeat the checks for a
 * missing element, reference or manager. The queries answer with an empty or null result in those
 * cases. The other functions create an element for the merge, prepare the side it is taken from,
 * or show a message.
 */
#include "gemdi/nodes/ZVNodeSupport.h"

#include "gemdi/engine/manager/CZeltaVineManager.h"
#include "gemdi/engine/tree/IZVCmpObject.h"
#include "gemdi/engine/manager/ZVEngineUtils.h"
#include "platform/repository/IUnit.h"
#include "platform/repository/QlCast.h"
#include "platform/util/IQlMessagePresenter.h"
#include "platform/util/QlNotify.h"

namespace ZVNodeSupport {

std::string firstReferenceName(const IDObject* element, std::string_view reference)
{
    // A null element, an unknown reference and an empty handle list all lead to the same empty
    // name.
    const std::vector<IHandle>* handles = element ? element->findRefs(reference) : nullptr;
    if (!handles || handles->empty()) return {};
    return IZVCmpObject(&handles->front()).getDisplayName();
}

bool hasReference(const IDObject* element, std::string_view reference)
{
    const std::vector<IHandle>* handles = element ? element->findRefs(reference) : nullptr;
    return handles && !handles->empty();
}

IZVTreeNode* registeredNode(IDObject* element)
{
    CZeltaVineManager* manager = CZeltaVineManager::getGlobal();
    return manager && element ? manager->findNode(element) : nullptr;
}

IProject* mergeProject()
{
    CZeltaVineManager* manager = CZeltaVineManager::getGlobal();
    return manager ? manager->getMergeProject() : nullptr;
}

IDObject* newElementLike(const IDObject* element)
{
    if (!element) return nullptr;
    IDObject* created = elementFromString(element->getUsrClassName());
    // A unit that was not loaded stays a stub: the merge must not write it as an empty unit.
    auto* source = qlCast<IUnit>(element);
    // Only the class and the stub mark carry over here; name, id and contents are not copied by
    // this function. The mark needs both objects to be units.
    auto* unit = qlCast<IUnit>(created);
    if (source && unit && source->isStub()) unit->setStub(true);
    return created;
}

void activateTakenSide(bool left, IDObject* merged)
{
    CZeltaVineManager* manager = CZeltaVineManager::getGlobal();
    if (!manager) return;
    // The side is activated even when merged is null; only the listing as a unit is skipped then.
    manager->activateSide(left);
    if (merged) manager->addUnit(left, merged);
}

void reportInconsistency(const std::string& text) { notifyUserAndAsk(text, QlMB::IconError); }

} // namespace ZVNodeSupport

#include "gemdi/nodes/ZVStatechartMerge.h"

#include <memory>

#include "gemdi/engine/manager/CZeltaVineManager.h"
#include "gemdi/engine/tree/IZVTNSingle.h"
#include "platform/repository/Metaclasses.h"
#include "platform/repository/PackedObject.h"
#include "platform/repository/QlCast.h"

namespace ZVStatechartMerge {
namespace {
IDObject* findIn(IDObject* owner, const QlId& id)
{
    for (const auto& a : owner->aggregates()) {
        if (a->getID() == id) return a.get();
        if (IDObject* deeper = findIn(a.get(), id)) return deeper;
    }
    return nullptr;
}
} // namespace

IDObject* findCounterpart(IDObject* mergedStatechart, const IDObject* element)
{
    if (!element) return nullptr;
    if (mergedStatechart)
        if (IDObject* found = findIn(mergedStatechart, element->getID())) return found;
    CZeltaVineManager* manager = CZeltaVineManager::getGlobal();
    return manager ? manager->findMergedCounterpart(element) : nullptr;
}

namespace {
ISCNode* mergedState(IDObject* statechart, IDObject* state) { return qlCast<ISCNode>(findCounterpart(statechart, state)); }
} // namespace

IDObject* writeShownValues(IZVTreeNode& node, IDObject* counterpart)
{
    CZeltaVineManager* manager = CZeltaVineManager::getGlobal();
    if (!counterpart || !manager) return counterpart;
    std::unique_ptr<PackedObject> packed(counterpart->pack(manager->getMode(), 0, PackMode::GraphicAttributes));
    if (!packed) return counterpart;
    node.putAttributeValues(*packed);
    counterpart->PutAttributeNamesAndValues(*packed, manager->getMode());
    return counterpart;
}

IDObject* copyIntoMergedStatechart(IZVTNSingle& node, IDObject* mergedStatechart)
{
    CZeltaVineManager* manager = CZeltaVineManager::getGlobal();
    IDObject* element = node.getObject();
    if (!manager || !mergedStatechart || !element) return nullptr;
    if (IDObject* there = findCounterpart(mergedStatechart, element)) return there;
    IProject* source = manager->activateSide(node.getSide() == 0);
    IDObject* copy = IZVTreeNode::copyElementToProject(element, source);
    if (!copy || !copy->moveTo(mergedStatechart)) return copy;
    if (auto* transition = qlCast<ITransition>(copy)) {
        const auto* original = static_cast<ITransition*>(element);
        // The copy's ends still name the side's states: no edge of theirs may change.
        transition->setRef("itsSource", nullptr);
        transition->setRef("itsTarget", nullptr);
        transition->setItsSource(mergedState(mergedStatechart, original->getItsSource()));
        transition->setItsTarget(mergedState(mergedStatechart, original->getItsTarget()));
        // A default transition hangs on its state.
        for (const auto& a : element->getOwner()->aggregates())
            if (auto* state = qlCast<IState>(a.get()); state && state->getDefaultTransition() == original)
                if (ISCNode* merged = mergedState(mergedStatechart, state)) merged->setRef("defaultTransition", transition);
    }
    manager->addUnit(node.getSide() == 0, copy);
    return copy;
}

void removeFromMergedStatechart(IDObject* counterpart)
{
    if (!counterpart) return;
    if (auto* transition = qlCast<ITransition>(counterpart)) {
        transition->setItsSource(nullptr);
        transition->setItsTarget(nullptr);
        if (IDObject* statechart = counterpart->getOwner())
            for (const auto& a : statechart->aggregates())
                if (auto* state = qlCast<IState>(a.get()); state && state->getDefaultTransition() == transition)
                    state->setRef("defaultTransition", nullptr);
    }
    if (IDObject* owner = counterpart->getOwner()) owner->removeAggregate(counterpart);
}
} // namespace ZVStatechartMerge

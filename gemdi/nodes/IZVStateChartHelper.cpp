#include "gemdi/nodes/IZVStateChartHelper.h"

#include "gemdi/engine/manager/CZVManagerFlagGuard.h"
#include "gemdi/engine/manager/CZeltaVineManager.h"
#include "gemdi/engine/manager/ZVMergePhase.h"
#include "gemdi/engine/tree/IZVTreeNode.h"
#include "gemdi/nodes/ZVStatechartMerge.h"
#include "platform/repository/Metaclasses.h"
#include "platform/repository/QlCast.h"

IDObject* IZVStateChartHelper::copyIntoMergeProject(IDObject* element, IProject* source, IDObject* holder)
{
    auto* statechart = qlCast<IStateChart>(element);
    if (!statechart) return nullptr;
    if (statechart->isNestedStateChart()) {
        // A state's copy brings its nested statechart along before it is placed anywhere.
        if (holder)
            for (const auto& a : holder->aggregates())
                if (a->getID() == element->getID() && qlIsA<IStateChart>(a.get())) return a.get();
        if (IDObject* there = CZeltaVineManager::findGlobalMergedCounterpart(element)) return there;
    }
    return IZVTreeNode::copyElementToProject(element, source);
}

void IZVStateChartHelper::indexMergedCopy(IDObject* merged, int copySide)
{
    m_copySide = copySide;
    // With the diagram's graphic items: their nodes take their copies from here too (whoever
    // deletes one forgets it first).
    m_copyIndex.build(merged, [](IDObject*) { return false; });
}

void IZVStateChartHelper::mergeElementsIntoCopy(IZVTreeNode& node, IDObject* merged)
{
    CZeltaVineManager* manager = CZeltaVineManager::getGlobal();
    // A merge outside a save (the engine's own) is one too; a graphical merge keeps its own rules.
    const bool plain = manager && !ZVMergePhase::copyingOrGraphical();
    CZVManagerFlagGuard building(plain ? ZVManagerFlag::BuildingResult : 0);
    node.createChildrenMergedElements();
    ZVStatechartMerge::reconcileEdges(merged);
}

IDObject* IZVStateChartHelper::findInMergedCopy(const IDObject* element, IDObject* merged, bool applied) const
{
    if (!element) return nullptr;
    if (applied && merged && m_copyIndex.root() == merged)
        if (IDObject* found = m_copyIndex.find(element->getID())) return found;
    return CZeltaVineManager::findGlobalMergedCounterpart(element);
}

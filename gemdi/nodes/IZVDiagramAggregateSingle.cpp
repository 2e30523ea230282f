/*
 * Merges a one-sided element owned by a diagram. The diagram's merged copy is searched first,
 * since it may already contain the element. If it doesn't, copyStaticReaction builds a static
 * reaction's copy in the merged statechart. Whatever was found or built then goes through
 * mergeIntoDiagramCopy.
 */
#include "gemdi/nodes/IZVDiagramAggregateSingle.h"

#include "gemdi/engine/manager/CZeltaVineManager.h"
#include "gemdi/engine/tree/IZVCmpObject.h"
#include "gemdi/nodes/ZVDiagramNodes.h"
#include "platform/repository/Metaclasses.h"
#include "platform/repository/QlCast.h"

IZVDiagramAggregateSingle::IZVDiagramAggregateSingle(IDObject* element, std::uint32_t side, IZVTreeNode* parent,
                                                     IDObject* base, IZVTreeNode* diagramNode)
    : IZVTNSingle(element, side, parent, base), m_diagramNode(diagramNode)
{
}

IZVDiagramAggregateSingle::~IZVDiagramAggregateSingle() = default;

IDObject* IZVDiagramAggregateSingle::createMergedElement()
{
    if (!isIncluded()) return nullptr;
    if (m_applied) return m_mergedElement;
    // Set before the children are built, so a call arriving meanwhile gets m_mergedElement instead
    // of starting a second merge.
    m_applied = true;
    buildChildren();
    CZeltaVineManager* manager = CZeltaVineManager::getGlobal();
    if (!manager) return nullptr;
    m_mergedElement = findInMergedDiagramCopy(m_diagramNode, m_element);
    if (!m_mergedElement) m_mergedElement = copyStaticReaction();
    return mergeIntoDiagramCopy(*this, m_mergedElement, m_side == 0);
}

IDObject* IZVDiagramAggregateSingle::copyStaticReaction()
{
    auto* reaction = qlCast<ITransition>(m_element);
    CZeltaVineManager* manager = CZeltaVineManager::getGlobal();
    if (!reaction || !reaction->isStaticReaction() || !manager) return nullptr;
    IZVTreeNode* stateNode = manager->findNode(IZVCmpObject(reaction->getItsTarget()));
    // Merged first when it comes later among the statechart's children.
    auto* state = qlCast<ISCNode>(stateNode ? stateNode->createMergedElement() : nullptr);
    // Reads the parent's merged element without creating it, so the statechart must have been
    // merged before this runs.
    auto* statechart = qlCast<IStateChart>(m_parent ? m_parent->getMergedElement() : nullptr);
    if (!state || !statechart) return nullptr;
    const bool left = m_side == 0;
    IDObject* copy = copyElementToProject(m_element, manager->activateSide(left));
    // The copy's ends name the side's state; its merged state lists its edges afresh.
    copy->setRef("itsSource", state);
    copy->setRef("itsTarget", state);
    if (!copy->moveTo(statechart)) {
        // A copy the statechart refused has no owner, so it is released here and never reaches
        // addUnit.
        IDObject::releaseUnowned(copy);
        return nullptr;
    }
    manager->addUnit(left, copy);
    return copy;
}

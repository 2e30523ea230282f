/*
 * A link node stands in the comparison tree for a reference to an element, held by the left side,
 * the right side or both. Its target is either a tree node or a bare compared end, and the methods
 * work from whichever is there. A node pointer counts only while the factory's destroy generation
 * is unchanged; getTargetNode renews it by lookup, while the const methods do without. Equality
 * rests on which sides hold the link, and status and auto-merging build on it.
 */
#include "gemdi/engine/tree/IZVLinkNode.h"

#include "gemdi/engine/manager/CZeltaVineManager.h"
#include "gemdi/engine/tree/IZVFactory.h"
#include "gemdi/engine/manager/IZVCGIFacade.h"
#include "gemdi/engine/tree/SZVCmpNode.h"
#include "gemdi/engine/manager/ZVStrings.h"
#include "platform/repository/Metaclasses.h"

IZVLinkNode::IZVLinkNode(IZVTreeNode* targetNode, bool bothSides, bool sideFlag, IZVTreeNode* parent,
                         const IZVCmpObject& base)
    : IZVTreeNode(parent, base), m_bothSides(bothSides), m_sideFlag(sideFlag), m_targetNode(targetNode),
      m_targetGeneration(IZVFactory::destroyGeneration())
{
}

IZVLinkNode::IZVLinkNode(const IZVCmpObject& target, bool bothSides, bool sideFlag, IZVTreeNode* parent,
                         const IZVCmpObject& base)
    : IZVTreeNode(parent, base), m_bothSides(bothSides), m_sideFlag(sideFlag), m_target(target),
      m_targetNode(nullptr), m_targetGeneration(IZVFactory::destroyGeneration())
{
}

IZVLinkNode::~IZVLinkNode() = default;

// Null after any node was destroyed, even an unrelated one, because the generation is global.
IZVTreeNode* IZVLinkNode::keptTargetNode() const
{
    return m_targetGeneration == IZVFactory::destroyGeneration() ? m_targetNode : nullptr;
}

IZVTreeNode* IZVLinkNode::getTargetNode()
{
    // A null result is not kept, so an unresolved end is looked up again on each call.
    if (IZVTreeNode* kept = keptTargetNode()) return kept;
    m_targetNode = nullptr;
    const IZVCmpObject& end = targetReference();
    if (end.isEmpty()) return nullptr;
    if (CZeltaVineManager* manager = CZeltaVineManager::getGlobal()) m_targetNode = manager->findNode(end);
    // Stamped after the lookup, so that a generation change during it does not make the fresh
    // pointer look stale.
    m_targetGeneration = IZVFactory::destroyGeneration();
    return m_targetNode;
}

INObject* IZVLinkNode::getTargetObject() const
{
    if (INObject* named = m_target.getNObject()) return named;
    return dynamic_cast<INObject*>(IZVCGIFacade::getModelObject(m_target.getObject()));
}

bool IZVLinkNode::isAutoMergeable(bool ignoreGraphics)
{
    // A differing link follows its parent's decision; an equal or parentless one takes the general
    // rule.
    if (m_parent && !isEqual(ignoreGraphics)) return m_parent->isAutoMergeable(ignoreGraphics);
    return IZVTreeNode::isAutoMergeable(ignoreGraphics);
}

void IZVLinkNode::getSides(SZVCmpNode& out) const
{
    out.clear();
    if (!m_target.isEmpty()) {
        if (m_bothSides) {
            out.left = m_target;
            out.right = m_target;
        } else if (m_sideFlag) {
            out.right = m_target;
        } else {
            out.left = m_target;
        }
        return;
    }
    IZVTreeNode* targetNode = keptTargetNode();
    if (!targetNode) return;
    SZVCmpNode target;
    targetNode->getSides(target);
    // A one-sided target node lends its only element to the missing side: a right-only link to a
    // left-only node yields that left element as right.
    const IZVCmpObject& l = target.left.isValid() ? target.left : target.right;
    const IZVCmpObject& r = target.right.isValid() ? target.right : target.left;
    if (m_bothSides) {
        out.left = l;
        out.right = r;
    } else if (m_sideFlag) {
        out.right = r;
    } else {
        out.left = l;
    }
}

void IZVLinkNode::getElement(IZVCmpObject& out) const { out.clear(); }

SZVModification IZVLinkNode::getStatus(bool ignoreGraphics)
{
    // One slot per setting, since the same link can differ with graphics and be equal without
    // them.
    StatusCache& cache = m_statusCache[ignoreGraphics ? 1 : 0];
    if (cache.computed) return cache.value;
    SZVModification status;
    if (!isEqual(ignoreGraphics)) {
        CZeltaVineManager* manager = CZeltaVineManager::getGlobal();
        if (manager && manager->isBaseAware()) {
            // A value the base holds (resolved or not) was deleted by the side without it; one it
            // does not hold was added by the side with it.
            const bool inBase = m_base.isValid();
            const bool rightOnly = !m_bothSides && m_sideFlag;
            const bool leftOnly = !m_bothSides && !m_sideFlag;
            status.kind = inBase ? enumZVDiffKind::Deleted : enumZVDiffKind::Added;
            // The value names the side that made the change, 0 for left and 1 for right: a
            // right-only link the base holds gives Deleted with 0.
            status.value = ((rightOnly && inBase) || (leftOnly && !inBase)) ? 0 : 1;
        } else {
            status.kind = enumZVDiffKind::Conflict;
        }
    }
    cache.value = status;
    cache.computed = true;
    return status;
}

std::string IZVLinkNode::getLabel() { return m_referenceName + " " + getName(); }

std::string IZVLinkNode::getName()
{
    if (IZVTreeNode* target = getTargetNode()) return target->getName();
    std::string name = m_target.getDisplayName();
    IDObject* element = m_target.getObject();
    auto* package = element ? dynamic_cast<ISubsystem*>(element->getSaveUnit()) : nullptr;
    // A target without a node is marked unresolved unless its save unit is a predefined types
    // package.
    if (!(package && package->isPredefinedTypes())) name += ZVStr::UnresolvedSuffix;
    return name;
}

bool IZVLinkNode::isRelevant() { return m_referenceName != ZVStr::ItsSource && m_referenceName != ZVStr::OfState; }

bool IZVLinkNode::isEqual(bool ignoreGraphics)
{
    if (m_bothSides) return true;
    // Under a graphic item, a one-sided link counts as equal once graphics are ignored.
    return ignoreGraphics && m_parent && m_parent->isGraphicItemNode();
}

bool IZVLinkNode::isGraphicItemNode()
{
    if (IZVCGIFacade::isGraphic(m_target.getObject())) return true;
    IZVTreeNode* targetNode = keptTargetNode();
    return targetNode && targetNode->isGraphicItemNode();
}

bool IZVLinkNode::isInStatechart() { return m_parent && m_parent->isInStatechart(); }

bool IZVLinkNode::isResolvable()
{
    // A graphic item at either end rules out resolving; otherwise the parent decides.
    if (isGraphicItemNode() || (m_parent && m_parent->isGraphicItemNode())) return false;
    return !m_parent || m_parent->isResolvable();
}


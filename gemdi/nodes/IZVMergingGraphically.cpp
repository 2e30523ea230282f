/*
 * Tracks which element of the merge project stands for a node after a graphical merge. The record
 * is an id and not a pointer, so the element is looked up on each request and a vanished one is
 * noticed. Losing a record also clears those of the built subtree. missingLinkTargets uses these
 * records, or the inclusion state outside a graphical merge, to list the link targets still
 * lacking.
 */
#include "gemdi/nodes/IZVMergingGraphically.h"

#include <optional>

#include "gemdi/engine/manager/CZeltaVineManager.h"
#include "gemdi/engine/manager/ZVSettingsAccess.h"
#include "gemdi/engine/manager/ZVMergePhase.h"
#include "gemdi/engine/tree/IZVChildrenIterator.h"
#include "gemdi/engine/tree/IZVCmpObject.h"
#include "gemdi/engine/tree/IZVLinkNode.h"
#include "gemdi/engine/tree/IZVTreeNode.h"
#include "platform/repository/IDObject.h"

namespace {
std::optional<bool> g_keepUnmatchedSingles;   // "DisableIgnoringUnmatchedDiagramAggregateSingles"

bool keepsUnmatchedSingles()
{
    // The initializer of a local static runs once, so the cache reset is registered on the first
    // call and not again.
    static const bool registered = [] {
        CZeltaVineManager::addProcessCache([] { g_keepUnmatchedSingles.reset(); });
        return true;
    }();
    (void)registered;
    return ZVSettingsAccess::isGeneralSettingOnCached(g_keepUnmatchedSingles,
                                                      "DisableIgnoringUnmatchedDiagramAggregateSingles");
}
} // namespace

IZVMergingGraphically::IZVMergingGraphically() = default;
IZVMergingGraphically::~IZVMergingGraphically() = default;

IZVMergingGraphically* IZVMergingGraphically::fromNode(IZVTreeNode* node)
{
    return dynamic_cast<IZVMergingGraphically*>(node);
}

IDObject* IZVMergingGraphically::getGraphicallyMergedElement()
{
    if (!m_record) return nullptr;
    CZeltaVineManager* manager = CZeltaVineManager::getGlobal();
    IDObject* element = manager ? manager->findMergedById(*m_record) : nullptr;
    // A lookup that finds nothing, also for want of a manager, drops the stale records, so
    // hasRecord answers false afterwards.
    if (!element) resetGraphicalMergeRecursive();
    return element;
}

void IZVMergingGraphically::setGraphicallyMergedElement(const IZVCmpObject& reference)
{
    setGraphicallyMergedObject(reference.getObject());
}

void IZVMergingGraphically::setGraphicallyMergedObject(IDObject* element)
{
    if (!element) {
        resetGraphicalMergeRecursive();
        return;
    }
    if (!m_record) m_record = std::make_unique<QlId>();
    *m_record = element->getId();
}

void IZVMergingGraphically::resetGraphicalMergeRecursive()
{
    m_record.reset();
    IZVTreeNode* node = getMergingNode();
    // Children that are not built are left unbuilt; a reset does not expand the tree.
    if (!node || !node->isChildrenBuilt()) return;
    IZVChildrenIterator it(node, IZVChildrenIterator::ChildrenAndLinks);
    for (IZVTreeNode* child = it.first(); child; child = it.next())
        if (IZVMergingGraphically* part = fromNode(child)) part->resetGraphicalMergeRecursive();
}

IDObject* IZVMergingGraphically::bindToMergedCounterpart(const IZVCmpObject& reference, bool skipForeignSingles)
{
    IDObject* element = reference.getObject();
    CZeltaVineManager* manager = CZeltaVineManager::getGlobal();
    if (!element || !manager) return nullptr;
    IDObject* counterpart = findMergedCounterpartOf(element);
    // With the setting on, foreign singles are kept even when the caller asks to skip them.
    if (skipForeignSingles && counterpart && !keepsUnmatchedSingles()) {
        // The qualified name calls IZVFactory's own findNode, whatever CZeltaVineManager declares
        // under that name.
        IZVTreeNode* node = manager->IZVFactory::findNode(counterpart);
        if (node && !node->isPairNode() && node->getNodeElement() != element) counterpart = nullptr;
    }
    // A null counterpart is passed on deliberately: it clears the earlier record and those below
    // it.
    setGraphicallyMergedObject(counterpart);
    return counterpart;
}

IDObject* IZVMergingGraphically::findMergedCounterpartOf(const IDObject* element)
{
    return CZeltaVineManager::findGlobalMergedCounterpart(element);
}

std::vector<std::string> missingLinkTargets(IZVTreeNode* node, enumZVMergeSide decision,
                                            IZVMergingGraphically* (*part)(IZVTreeNode* target))
{
    std::vector<std::string> missing;
    CZeltaVineManager* manager = CZeltaVineManager::getGlobal();
    const bool graphicalMerge = ZVMergePhase::graphicalMerge();
    IZVChildrenIterator it(node, IZVChildrenIterator::LinksOnly);
    for (IZVTreeNode* child = it.first(); child; child = it.next()) {
        if (!child->isLinkNode()) continue;
        auto* link = static_cast<IZVLinkNode*>(child);
        IZVTreeNode* target = link->getTargetNode();
        IZVMergingGraphically* merging = target ? part(target) : nullptr;
        if (!merging) continue;
        const bool oneSided = !link->isBothSides();
        const bool takenSide = toMergeSide(link->getSideFlag() ? 1 : 0) == decision;
        bool isMissing = false;
        if (graphicalMerge) {
            // Two-sided links pass this test whatever the decision, so their targets need a merged
            // copy too.
            if (oneSided && !takenSide) continue;
            isMissing = merging->getGraphicallyMergedElement() == nullptr;
        } else {
            if (!oneSided || !takenSide) continue;
            // Being included is enough without a base; a base-aware comparison also wants the
            // target's whole subtree resolved.
            isMissing = !target->isIncluded() || (manager->isBaseAware() && !target->isResolvedRecursive());
        }
        if (isMissing) missing.push_back(target->getLabel());
    }
    return missing;
}

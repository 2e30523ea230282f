/*
 * Decides and merges a pair of diagrams or statecharts as one unit. An automatic decision follows
 * the combined status, and once the pair is merged graphically it can no longer be resolved by
 * choosing a side. For a merge view, openMergedDiagram runs the ordinary merge early to get a
 * copy, then updates the resolved state and the parent. The inclusion and applied flags touched by
 * that early run are put back, so the later merge can still do its work.
 */
#include "gemdi/nodes/IZVDiagramAbsDouble.h"

#include "gemdi/engine/manager/CZVManagerFlagGuard.h"
#include "gemdi/engine/manager/CZVProjectSwitchGuard.h"
#include "gemdi/engine/manager/CZeltaVineManager.h"
#include "gemdi/engine/manager/ZVEngineUtils.h"
#include "gemdi/nodes/IZVDiagramGraphics.h"
#include "platform/repository/INObject.h"

IZVDiagramAbsDouble::IZVDiagramAbsDouble(IDObject* left, IDObject* right, IZVTreeNode* parent,
                                         const IZVCmpObject& base)
    : IZVTNDouble(left, right, parent, base.getObject())
{
}

IZVDiagramAbsDouble::~IZVDiagramAbsDouble() = default;

bool IZVDiagramAbsDouble::isAutoMergeable(bool ignoreGraphics)
{
    // Slot 1 holds the answer with graphics ignored, slot 0 the one with them counted, because the
    // combined status can differ between the two.
    FlagCache& cache = m_diagramAutoMergeable[ignoreGraphics ? 1 : 0];
    if (!cache.computed) {
        const SZVModification status = getCombinedStatus(ignoreGraphics);
        cache.value = !status.is(enumZVDiffKind::Conflict) && !status.is(enumZVDiffKind::DeletedAndModified);
        cache.computed = true;
    }
    return cache.value;
}

void IZVDiagramAbsDouble::initDecision(bool automatic, bool ignoreGraphics)
{
    // With automatic on but a conflict in the pair, this is false: the base class then decides as
    // for a manual merge, and m_resolved is not set here.
    const bool a = automatic && isAutoMergeable(ignoreGraphics);
    const SZVModification status = a ? getCombinedStatus(ignoreGraphics) : SZVModification();
    if (a && !status.is(enumZVDiffKind::None)) {
        m_decidedAutomatically = true;
        // Calls IZVTreeNode directly and passes over the IZVTNDouble version, because the side for
        // the whole diagram is set just below.
        IZVTreeNode::initDecision(a, ignoreGraphics);
        m_included = true;
        // A status value of 0 takes the left side, any other value the right.
        setDecision(status.value == 0 ? enumZVMergeSide::TakeLeft : enumZVMergeSide::TakeRight, true);
    } else {
        IZVTNDouble::initDecision(a, ignoreGraphics);
    }
    if (a) m_resolved = true;
}

SZVModification IZVDiagramAbsDouble::refreshStatus(bool ignoreGraphics)
{
    m_modifications.ensureComputed();
    return getCombinedStatus(ignoreGraphics);
}

bool IZVDiagramAbsDouble::isAttributeExcludedFromMerge(const std::string& name)
{
    return IZVTNDouble::isAttributeExcludedFromMerge(name) || name == IZVDiagramGraphics::kRowName;
}

bool IZVDiagramAbsDouble::isResolvable() { return !isMergedGraphically(); }

bool IZVDiagramAbsDouble::agreesWithDecision(enumZVMergeSide& decision)
{
    return !isMergedGraphically() && IZVTNDouble::agreesWithDecision(decision);
}

bool IZVDiagramAbsDouble::canMergeGraphically(bool)
{
    CZeltaVineManager* manager = CZeltaVineManager::getGlobal();
    return manager && manager->testStateFlags(ZVManagerFlag::MergeStarted) && !isInStubUnit();
}

IDObject* IZVDiagramAbsDouble::openMergedDiagram()
{
    CZeltaVineManager* manager = CZeltaVineManager::getGlobal();
    if (!manager) return nullptr;
    CZVProjectSwitchGuard guard(manager->getMergeProject());
    // An undecided pair opens the left side; TakeBase without a base element gives null.
    IDObject* source = m_decision == enumZVMergeSide::TakeRight  ? m_right
                       : m_decision == enumZVMergeSide::TakeBase ? m_base.getObject()
                                                                 : m_left;
    if (!source) return nullptr;
    createMergedDiagramFrom(source);
    setResolvedRecursive(false);
    // The parent is told last, when the resolved state of this subtree has been updated.
    if (m_parent) m_parent->propagateDecisionUp(this);
    return getMergedDiagram();
}

void IZVDiagramAbsDouble::createMergedDiagramFrom(IDObject*)
{
    CZeltaVineManager* manager = CZeltaVineManager::getGlobal();
    if (!manager) return;
    const bool wasIncluded = m_included;
    // Forced on because an excluded node would yield no copy; the earlier value is put back at the
    // end.
    setIncluded(true);
    {
        // The flag is up just while the copy is made, placed and made writable. setMergedObject
        // ignores elements outside a copying or graphical phase, so without it getMergedObject
        // would find no new record.
        CZVManagerFlagGuard copying(ZVManagerFlag::CopyingDiagram);
        if (IDObject* copy = applyMergeOfElement()) placeMergedCopy(copy);
        if (IDObject* copy = getMergedObject()) setReadOnlyRecursive(copy, false);
    }
    // Making the copy sets applied flags, which would make a later createMergedElement return
    // early instead of merging.
    if (IZVTreeNode* root = manager->getRoot()) root->resetApplied();
    m_included = wasIncluded;
    // The merge project's default package is left as it is: it also becomes the result's, which
    // must still be written. The copy stays outside it (see IZVDiagramDouble).
}

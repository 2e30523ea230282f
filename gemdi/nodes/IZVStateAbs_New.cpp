/*
 * Keeps two lists of a state's sub-state and transition nodes without owning them; the governing
 * statechart node is their parent in the tree. flattenChild hands a child to that node and enters
 * it in one of the lists. Decisions, status folding and the equality check then run over the
 * lists, sub-states before transitions. Decisions go down through nested states, and the
 * transitions of states in one list wait until all those states are decided.
 */
#include "gemdi/nodes/IZVStateAbs_New.h"

#include "gemdi/engine/tree/IZVTreeNode.h"
#include "gemdi/nodes/IZVSCAggregateDouble.h"
#include "gemdi/nodes/IZVSCAggregateSingle.h"
#include "gemdi/nodes/IZVTransitionDouble.h"
#include "gemdi/nodes/IZVTransitionSingle.h"

IZVStateAbs_New::~IZVStateAbs_New() = default;

IZVStateAbs_New* IZVStateAbs_New::fromNode(IZVTreeNode* node) { return dynamic_cast<IZVStateAbs_New*>(node); }

namespace {
void append(std::unique_ptr<CListOfZVStateNodes>& list, IZVTreeNode* node)
{
    // Made with the first entry, so a state without such nodes keeps a null list, which forEach
    // accepts.
    if (!list) list = std::make_unique<CListOfZVStateNodes>();
    list->push_back(node);
    if (auto* listed = dynamic_cast<IZVListedStatechartNode*>(node)) listed->setRelevant(false);
}

template <class F> void forEach(const CListOfZVStateNodes* list, F f)
{
    if (list)
        for (IZVTreeNode* node : *list) f(node);
}
} // namespace

void IZVStateAbs_New::addSubStateNode(IZVTreeNode* node) { append(m_subStateNodes, node); }

void IZVStateAbs_New::addTransitionNode(IZVTreeNode* node) { append(m_transitionNodes, node); }

void IZVStateAbs_New::setDecisionOnListed(enumZVMergeSide decision, bool flag)
{
    forEach(m_subStateNodes.get(), [&](IZVTreeNode* n) { n->setDecision(decision, flag); });
    forEach(m_transitionNodes.get(), [&](IZVTreeNode* n) { n->setDecision(decision, flag); });
}

void IZVStateAbs_New::decideAll(enumZVMergeSide decision)
{
    decideListed(m_subStateNodes.get(), decision);
    decideListed(m_transitionNodes.get(), decision);
}

void IZVStateAbs_New::decideListed(const CListOfZVStateNodes* list, enumZVMergeSide decision)
{
    // Collects the transitions of all states in this list. For sibling states A and B, a
    // transition listed under A is therefore decided only after B as well.
    CListOfZVStateNodes later;
    forEach(list, [&](IZVTreeNode* n) {
        if (IZVStateAbs_New* state = fromNode(n))
            state->collectDecisionTargets(decision, later);
        else
            n->decideAndApply(decision);
    });
    for (IZVTreeNode* n : later) n->decideAndApply(decision);
}

void IZVStateAbs_New::collectListed(enumZVMergeSide decision, CListOfZVStateNodes& out)
{
    // This call finishes the sub-states together with their transitions. The state's own
    // transitions only go into out, for the caller to decide after the sibling states.
    decideListed(m_subStateNodes.get(), decision);
    forEach(m_transitionNodes.get(), [&](IZVTreeNode* n) { out.push_back(n); });
}

void IZVStateAbs_New::foldListedStatus(SZVModification& status, bool ignoreGraphics) const
{
    auto fold = [&](IZVTreeNode* n) {
        const SZVModification s = n->getCombinedStatus(ignoreGraphics);
        const auto k = std::uint32_t(s.kind);
        const auto own = std::uint32_t(status.kind);
        // A listed node of kind 1 to 3 that differs from the state's kind makes the state Modified
        // instead of passing on its own kind. That holds when the state has kind 0, or a kind from
        // 1 to 3 with the same value; otherwise combine settles the result.
        if (s.kind != status.kind && k >= 1 && k <= 3) {
            if (own == 0 || (own >= 1 && own <= 3 && status.value == s.value)) {
                status = SZVModification(enumZVDiffKind::Modified, s.value);
                return;
            }
        } else if (status.is(enumZVDiffKind::Deleted) && s.is(enumZVDiffKind::DeletedAndModified) &&
                   status.value == s.value) {
            status.kind = enumZVDiffKind::DeletedAndModified;
            return;
        }
        status.combine(s);
    };
    forEach(m_subStateNodes.get(), fold);
    forEach(m_transitionNodes.get(), fold);
}

bool IZVStateAbs_New::areListedEqual(bool ignoreGraphics) const
{
    // A state with nothing listed counts as equal here, and after the first difference no further
    // node is asked.
    bool equal = true;
    auto check = [&](IZVTreeNode* n) { equal = equal && n->isEqual(ignoreGraphics); };
    forEach(m_subStateNodes.get(), check);
    forEach(m_transitionNodes.get(), check);
    return equal;
}

bool IZVStateAbs_New::flattenChild(std::unique_ptr<IZVTreeNode>& child, IZVTreeNode* governing)
{
    // The raw pointer is taken first because child is given away below, while the node must still
    // be listed.
    IZVTreeNode* node = child.get();
    const bool element = dynamic_cast<IZVSCAggregateDouble*>(node) || dynamic_cast<IZVSCAggregateSingle*>(node);
    // On false the child has not been moved and stays with the caller.
    if (!element || !governing) return false;
    IZVTreeNode::attachToParent(std::move(child), *governing);
    if (dynamic_cast<IZVTransitionDouble*>(node) || dynamic_cast<IZVTransitionSingle*>(node))
        addTransitionNode(node);
    else
        addSubStateNode(node);
    return true;
}

/*
 * Chooses the tree node class for a matched statechart element from its metaclass and the merge
 * mode, and installs that choice in the node factory. makeStatechartNode is the centre: the
 * factory gets it as a callback, and it calls the pair and single templates where the enhanced
 * mode has its own class. The other functions decide which elements are compared, file a chart's
 * direct elements under their matching names, and start the building of enhanced states' children.
 * The mode is read anew at each call, so it has to stay the same while one tree is built.
 */
#include "gemdi/nodes/ZVStatechartNodes.h"

#include <memory>

#include "gemdi/engine/manager/CZeltaVineManager.h"
#include "gemdi/engine/manager/ZVStateChartMode.h"
#include "gemdi/engine/matching/CZVMapOfNames.h"
#include "gemdi/engine/tree/IZVCmpObject.h"
#include "gemdi/engine/tree/IZVFactory.h"
#include "gemdi/engine/tree/IZVTNDouble.h"
#include "gemdi/engine/tree/IZVTNSingle.h"
#include "gemdi/engine/tree/SZVCmpNode.h"
#include "gemdi/nodes/IZVDiagramAggregateDouble.h"
#include "gemdi/nodes/IZVDiagramAggregateSingle.h"
#include "gemdi/nodes/IZVStateAbs_New.h"
#include "gemdi/nodes/IZVStateChartDiagramDouble.h"
#include "gemdi/nodes/IZVStateChartDiagramSingle.h"
#include "gemdi/nodes/IZVStateChartDouble.h"
#include "gemdi/nodes/IZVStateChartSingle.h"
#include "gemdi/nodes/IZVStateDouble.h"
#include "gemdi/nodes/IZVStateSingle.h"
#include "gemdi/nodes/IZVSwimLaneDouble.h"
#include "gemdi/nodes/IZVTransitionDouble.h"
#include "gemdi/nodes/IZVTransitionSingle.h"
#include "gemdi/nodes/ZVNodeMakers.h"
#include "platform/repository/Metaclasses.h"
#include "platform/repository/QlCast.h"

namespace {
using NodePtr = std::unique_ptr<IZVTreeNode>;

// Both classes must take the same five constructor arguments, as the mode picks between them only
// at run time.
template <class Legacy, class Enhanced>
NodePtr pair(IDObject* l, IDObject* r, IZVTreeNode* parent, IDObject* b, IZVTreeNode* governing)
{
    if (isStateChartGraphicMergeEnhanced()) return std::make_unique<Enhanced>(l, r, parent, b, governing);
    return std::make_unique<Legacy>(l, r, parent, b, governing);
}

template <class Legacy, class Enhanced>
NodePtr single(IDObject* e, std::uint32_t side, IZVTreeNode* parent, IDObject* b, IZVTreeNode* governing)
{
    if (isStateChartGraphicMergeEnhanced()) return std::make_unique<Enhanced>(e, side, parent, b, governing);
    return std::make_unique<Legacy>(e, side, parent, b, governing);
}

bool isStaticReaction(IDObject* element)
{
    auto* t = qlCast<ITransition>(element);
    return t && t->isStaticReaction();
}

// True for a state just below the root. Example: with ROOT over A over B, A is top level because
// its parent ROOT has no parent, B is not because A has one. ROOT itself is excluded, and a state
// without any parent counts as top level.
bool isTopLevel(IDObject* element, const IStateChart& statechart)
{
    auto* state = qlCast<ISCNode>(element);
    if (!state || state == statechart.getRootState()) return false;
    IDObject* parent = state->getParent();
    auto* parentState = qlCast<ISCNode>(parent);
    return !parent || (parentState && !parentState->getParent());
}
} // namespace

std::unique_ptr<IZVTreeNode> makeStatechartNode(const SZVCmpNode& match, IZVTreeNode* parent, IZVTreeNode* governing)
{
    IDObject* base = match.base.getObject();
    if (match.hasBothSides()) {
        IDObject* l = match.left.getObject();
        IDObject* r = match.right.getObject();
        // The left element alone decides the class of a pair, so a match must hold two elements of
        // the same kind.
        if (qlIsA<ISCNode>(l)) return pair<IZVStateDouble, IZVStateDouble_New>(l, r, parent, base, governing);
        // Has to come before the ITransition test, since a static reaction is an ITransition too
        // and would get the ordinary transition node.
        if (isStaticReaction(l)) return pair<IZVStaticReactionDouble, IZVStaticReactionDouble_New>(l, r, parent, base, governing);
        if (qlIsA<ITransition>(l)) return pair<IZVTransitionDouble, IZVTransitionDouble_New>(l, r, parent, base, governing);
        if (qlIsA<IStateChart>(l)) return std::make_unique<IZVStateChartDouble>(l, r, parent, base);
        if (qlIsA<ISwimlane>(l)) return std::make_unique<IZVSwimLaneDouble>(l, r, parent, base, governing);
        if (qlIsA<IStateChartDiagram>(l))
            return std::make_unique<IZVStateChartDiagramDouble>(l, r, parent, base, governing);
        // Tried after the specific metaclasses; an element that passes none of the tests gets the
        // plain pair node below.
        if (isDiagramAggregateKind(l, l ? l->getOwner() : nullptr))
            return std::make_unique<IZVDiagramAggregateDouble>(l, r, parent, base, governing);
        return std::make_unique<IZVTNDouble>(l, r, parent, base);
    }
    // The side number is 1 for an element on the right and 0 otherwise. The tests below keep the
    // same order as for pairs, for the same reason.
    std::uint32_t side = match.right.isValid() ? 1 : 0;
    IDObject* e = match.getPresentElement();
    if (qlIsA<ISCNode>(e)) return single<IZVStateSingle, IZVStateSingle_New>(e, side, parent, base, governing);
    if (isStaticReaction(e)) return single<IZVStaticReactionSingle, IZVStaticReactionSingle_New>(e, side, parent, base, governing);
    if (qlIsA<ITransition>(e)) return single<IZVTransitionSingle, IZVTransitionSingle_New>(e, side, parent, base, governing);
    if (qlIsA<IStateChart>(e)) return std::make_unique<IZVStateChartSingle>(e, side, parent, base);
    if (qlIsA<ISwimlane>(e)) return std::make_unique<IZVSwimLaneSingle>(e, side, parent, base, governing);
    if (qlIsA<IStateChartDiagram>(e)) return std::make_unique<IZVStateChartDiagramSingle>(e, side, parent, base, governing);
    if (isDiagramAggregateKind(e, e ? e->getOwner() : nullptr))
        return std::make_unique<IZVDiagramAggregateSingle>(e, side, parent, base, governing);
    return std::make_unique<IZVTNSingle>(e, side, parent, base);
}

void registerStatechartNodes()
{
    // The chart itself is registered under its kind, while its elements go through the statechart
    // maker, which also receives the governing node.
    IZVFactory::installNodeMakers(ZVNodeKind::StateChart, makePairNode<IZVStateChartDouble>,
                                  makeSingleNode<IZVStateChartSingle>);
    IZVFactory::installStatechartNodeMaker(makeStatechartNode);
}

bool isStatechartElementCompared(const IZVCmpObject& reference)
{
    IDObject* element = reference.resolveObject(nullptr);
    // A reference that resolves to nothing gets no node in either mode.
    if (!element) return false;
    if (isStateChartGraphicMergeEnhanced()) return true;
    // In the plain mode transitions and the state named ROOT are left out; the enhanced mode has
    // returned above and keeps both.
    if (qlIsA<ITransition>(element)) return false;
    auto* named = qlCast<INObject>(element);
    return !(qlIsA<ISCNode>(element) && named && named->name() == "ROOT");
}

IDObject* getOutermostStateChart(IDObject* element)
{
    IDObject* outermost = nullptr;
    // Each round asks the chart found last for the one around it, so for a chart nested in two
    // others the farthest is left in outermost when the search ends.
    for (IDObject* o = element ? element->getOwnerByTypeRecursive<IStateChart>() : nullptr; o;
         o = o->getOwnerByTypeRecursive<IStateChart>())
        outermost = o;
    return outermost;
}

void buildStatechartNameMap(IDObject* element, CZVMapOfNames& out)
{
    auto* statechart = qlCast<IStateChart>(element);
    CZeltaVineManager* manager = CZeltaVineManager::getGlobal();
    if (!statechart || !manager) return;
    const bool enhanced = isStateChartGraphicMergeEnhanced();
    // Only direct aggregates are visited, and a state below the top level is not taken even if the
    // chart holds it directly. Entries are added to out, which is not cleared first.
    for (const auto& a : statechart->aggregates()) {
        IDObject* child = a.get();
        const bool take = isTopLevel(child, *statechart) || qlIsA<ISwimlane>(child) ||
                          (enhanced && qlIsA<ITransition>(child)) || isDiagramAggregateKind(child, nullptr);
        if (take) out.addElement(manager->getMatchingName(child, nullptr, nullptr), IZVCmpObject(child));
    }
}

bool isStateChartDiagramNode(IZVTreeNode* node)
{
    // A null node gives false, since dynamic_cast of a null pointer is null.
    return dynamic_cast<IZVStateChartDiagramDouble*>(node) || dynamic_cast<IZVStateChartDiagramSingle*>(node);
}

bool canStateChartBeIncluded(IZVTreeNode* node)
{
    auto* single = dynamic_cast<IZVStateChartSingle*>(node);
    // Only a one-sided chart node can be refused; any other node, and null, passes.
    return !single || single->canBeIncluded();
}

void buildListedStates(IZVTreeNode& statechartNode)
{
    // By index: every build appends to the children.
    for (std::size_t i = 0; i < statechartNode.getChildren().size(); ++i) {
        // The size is read again each round, so children appended by a build are visited too. The
        // plain pointer stays good when the list grows and moves its entries, because the node
        // itself does not move.
        IZVTreeNode* child = statechartNode.getChildren()[i].get();
        if (IZVStateAbs_New::fromNode(child)) child->buildChildren();
    }
}

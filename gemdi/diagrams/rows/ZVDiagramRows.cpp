/*
 * Connects the diagram rows to the browser. installDiagramRows gives the row factory a test and a
 * maker for each rule, then registers the kind tests, the command handler, the report's stop test
 * and the query for graphically merged diagrams. A maker relies on its rule's test having passed,
 * since it casts the node without checking the result. A menu command comes back through
 * onDiagramCommand, which finds the row's class by a cast and calls its method.
 */
#include "gemdi/diagrams/rows/ZVDiagramRows.h"

#include "gemdi/browser/rows/CDBrowserViewModel.h"
#include "gemdi/browser/rows/CZVReportWriter.h"
#include "gemdi/browser/rows/IBrNodeFactory.h"
#include "gemdi/browser/rows/ZVBrowserCommands.h"
#include "gemdi/browser/rows/ZVBrowserContext.h"
#include "gemdi/diagrams/rows/IBrCGIObjectDouble.h"
#include "gemdi/diagrams/rows/IBrCGIObjectSingle.h"
#include "gemdi/diagrams/rows/IBrDiagramAggregateDouble.h"
#include "gemdi/diagrams/rows/IBrDiagramAggregateSingle.h"
#include "gemdi/diagrams/rows/IBrDiagramDouble.h"
#include "gemdi/diagrams/rows/IBrDiagramSingle.h"
#include "gemdi/diagrams/rows/IBrStateChartDiagramDouble.h"
#include "gemdi/diagrams/rows/IBrStateChartDiagramSingle.h"
#include "gemdi/diagrams/rows/IBrStateChartDouble.h"
#include "gemdi/diagrams/rows/IBrStateChartSingle.h"
#include "gemdi/diagrams/rows/ZVDiagramRowKinds.h"
#include "gemdi/diagrams/rows/ZVStateChildRows.h"
#include "gemdi/nodes/IZVCGIObjectDouble.h"
#include "gemdi/nodes/IZVCollaborationAggregate.h"
#include "gemdi/nodes/IZVCGIObjectSingle.h"
#include "gemdi/nodes/IZVDiagramAggregateDouble.h"
#include "gemdi/nodes/IZVDiagramAggregateSingle.h"
#include "gemdi/nodes/IZVDiagramDouble.h"
#include "gemdi/nodes/IZVDiagramSingle.h"
#include "gemdi/nodes/IZVStateChartSingle.h"
#include "gemdi/nodes/IZVTransitionDouble.h"
#include "gemdi/nodes/IZVTransitionSingle.h"
#include "gemdi/nodes/ZVDiagramNodes.h"
#include "gemdi/nodes/ZVStatechartNodes.h"

namespace {
using Rule = IBrNodeFactory::Rule;

// False for a null node as well, since casting a null pointer gives null.
template <class Node> bool isA(IZVTreeNode* node) { return dynamic_cast<Node*>(node) != nullptr; }

// Static reactions have four node classes, matched and one-sided, each also in a _New form; the
// test must name each of them to recognise it.
bool isStaticReactionNode(IZVTreeNode* node)
{
    return isA<IZVStaticReactionDouble>(node) || isA<IZVStaticReactionDouble_New>(node) ||
           isA<IZVStaticReactionSingle>(node) || isA<IZVStaticReactionSingle_New>(node);
}

// The kind test alone does not tell a pair from a one-sided node, so Node adds that: IZVTNDouble
// leads to the matched row, IZVTNSingle to the one-sided row.
template <class Node> bool isStateChartOf(IZVTreeNode* node)
{
    return isA<Node>(node) && ZVDiagramRowKinds::stateChart(node);
}

// The kind test reads its function pointer at each call, so this rule can be registered before the
// pointer is set, as installDiagramRows does.
template <class Node> bool isStateChartDiagramOf(IZVTreeNode* node)
{
    return isA<Node>(node) && ZVDiagramRowKinds::stateChartDiagram(node);
}

// The row of class Row over the node, which the rule's test made sure is a Node.
template <class Row, class Node> std::unique_ptr<IBrNode> make(CDBrowserViewModel* view, IZVTreeNode* node)
{
    // The row's constructor wants the node by its own class, not as an IZVTreeNode. On a wrong
    // node the cast would hand the row a null pointer instead of throwing.
    return std::make_unique<Row>(view, dynamic_cast<Node*>(node));
}

// Separate from make because this row's constructor also takes the side, which is read from the
// node.
std::unique_ptr<IBrNode> makeItemSingle(CDBrowserViewModel* view, IZVTreeNode* node)
{
    return std::make_unique<IBrCGIObjectSingle>(view, dynamic_cast<IZVCGIObjectSingle*>(node), node->getSide());
}

// A decision report reports a diagram as a whole: its elements are decided with it.
bool endsDecisionReport(IZVTreeNode* node)
{
    // The common base class covers the matched nodes; the one-sided classes are named one by one.
    return isA<IZVDiagramAbsDouble>(node) || isA<IZVDiagramSingle>(node) || isA<IZVStateChartSingle>(node);
}

// Returns whether the command was handled. View diagram belongs to one-sided rows and the other
// commands to matched rows, so a row of the wrong kind, or a null one, gives false.
bool onDiagramCommand(IBrNode* row, unsigned id)
{
    if (id == ID_ZV_VIEW_DIAGRAM) {
        auto* single = dynamic_cast<IBrDiagramAbsSingle*>(row);
        if (single) single->openDiagramView();
        return single != nullptr;
    }
    auto* pair = dynamic_cast<IBrDiagramAbsDouble*>(row);
    if (!pair) return false;
    switch (id) {
    // The flags are left, right and base: the base command, for example, passes (false, false,
    // true). These cases return true even if no view could be opened.
    case ID_ZV_VIEW_ALL_DIAGRAMS: pair->openDiagramViews(true, true, true); return true;
    case ID_ZV_VIEW_LEFT_DIAGRAM: pair->openDiagramViews(true, false, false); return true;
    case ID_ZV_VIEW_RIGHT_DIAGRAM: pair->openDiagramViews(false, true, false); return true;
    case ID_ZV_VIEW_BASE_DIAGRAM: pair->openDiagramViews(false, false, true); return true;
    // Here the row itself answers, so a diagram that cannot be merged counts as not handled.
    case ID_ZV_MERGE_GRAPHICALLY: return pair->mergeGraphically();
    default: return false;
    }
}
} // namespace

void installDiagramRows()
{
    // The test names the exact node class, while the maker casts to the wider IZVTNDouble that the
    // row's inherited constructor takes.
    IBrNodeFactory::installMaker(Rule::DiagramDouble, {isA<IZVDiagramDouble>, make<IBrDiagramDouble, IZVTNDouble>});
    IBrNodeFactory::installMaker(Rule::StateChartDouble,
                                 {isStateChartOf<IZVTNDouble>, make<IBrStateChartDouble, IZVTNDouble>});
    IBrNodeFactory::installMaker(Rule::StateChartDiagramDouble, {isStateChartDiagramOf<IZVTNDouble>,
                                                                 make<IBrStateChartDiagramDouble, IZVTNDouble>});
    IBrNodeFactory::installMaker(Rule::DiagramAggregateDouble,
                                 {isA<IZVDiagramAggregateDouble>, make<IBrDiagramAggregateDouble, IZVTNDouble>});
    IBrNodeFactory::installMaker(Rule::CGIObjectDouble,
                                 {isA<IZVCGIObjectDouble>, make<IBrCGIObjectDouble, IZVCGIObjectDouble>});
    IBrNodeFactory::installMaker(Rule::StateChartSingle,
                                 {isStateChartOf<IZVTNSingle>, make<IBrStateChartSingle, IZVTNSingle>});
    IBrNodeFactory::installMaker(Rule::DiagramSingle, {isA<IZVDiagramSingle>, make<IBrDiagramSingle, IZVTNSingle>});
    IBrNodeFactory::installMaker(Rule::StateChartDiagramSingle, {isStateChartDiagramOf<IZVTNSingle>,
                                                                 make<IBrStateChartDiagramSingle, IZVTNSingle>});
    IBrNodeFactory::installMaker(Rule::DiagramAggregateSingle,
                                 {isA<IZVDiagramAggregateSingle>, make<IBrDiagramAggregateSingle, IZVTNSingle>});
    IBrNodeFactory::installMaker(Rule::CGIObjectSingle, {isA<IZVCGIObjectSingle>, makeItemSingle});
    // The statechart test is not set here, so unless another place installs one, a statechart is
    // told by its element.
    ZVDiagramRowKinds::get().isCollaborationAggregate = &isA<IZVCollaborationAggregate>;
    ZVDiagramRowKinds::get().isStaticReaction = &isStaticReactionNode;
    ZVDiagramRowKinds::get().isStateChartDiagram = &isStateChartDiagramNode;
    CDBrowserViewModel::SetDiagramCommandHandler(&onDiagramCommand);
    CZVReportWriter::SetDecisionStopTest(&endsDecisionReport);
    // IBrStateChartDouble asks this through the browser context, while the aggregate rows call the
    // function directly; registering the same function gives both the same answer.
    ZVBrowserContext::setOwnerDiagramMergedGraphically(&isOwnerDiagramMergedGraphically);
    installStateChildRows();
}

// zv_bench diagram-view's marker figures on the open left view (the only one marked): marker_s (collecting the
// differences from the diagram's browser rows), mark_all_s (marking all of them), walk_step_s (the
// slowest Next with its whole blink).
#include "bench/ZVBenchDiagramMarker.h"

#include <algorithm>
#include <memory>
#include <string>

#include "bench/BenchCommon.h"
#include "bench/ProcessStats.h"
#include "bench/ZVBenchDiagramView.h"
#include "gemdi/browser/rows/CDBrowserViewModel.h"
#include "gemdi/browser/rows/IBrNode.h"
#include "gemdi/browser/rows/IBrNodeFactory.h"
#include "gemdi/browser/rows/IDBrowserViewHost.h"
#include "gemdi/diagrams/marker/CZVDiagramMarker.h"
#include "gemdi/diagrams/marker/ZVEditorMarkerViews.h"
#include "gemdi/diagrams/views/CZVGEView.h"
#include "gemdi/engine/tree/IZVChildrenIterator.h"
#include "gemdi/nodes/IZVCGIObject.h"

namespace {

// The row of a graphic item where no diagram rows are installed.
class GraphicItemRow : public IBrNode {
public:
    // The row only borrows the node, which belongs to the compared tree and has to outlive it.
    GraphicItemRow(CDBrowserViewModel* view, IZVTreeNode* node) : IBrNode(view), m_node(node) {}
    std::string getText() override { return m_node->getName(); }
    IZVTreeNode* getTreeNode() const override { return m_node; }
    int getStateIcon() override { return 0; }

private:
    IZVTreeNode* m_node;
};

// The bench's left view for its diagram (no main window registers views here).
class LeftViewOnly : public IZVMarkerViews {
public:
    LeftViewOnly(IDObject* diagram, CGEView* view) : m_diagram(diagram), m_view(view) {}
    // Any other diagram gets null, so lookups for the other sides of the comparison find no view
    // and only the left one is marked.
    IZVMarkedView* FindView(IDObject* diagram) override { return diagram == m_diagram ? &m_view : nullptr; }
    std::unique_ptr<IZVViewSynchronizer> MakeSynchronizer() override { return nullptr; }

private:
    IDObject* m_diagram;
    ZVEditorMarkedView m_view;
};

// Installs the stand-in rows when the factory makes none for the diagram's graphic items.
bool ensureGraphicItemRows(CDBrowserViewModel& view, IZVTreeNode* diagram)
{
    IZVChildrenIterator children(diagram, IZVChildrenIterator::ChildrenOnly);
    for (IZVTreeNode* child = children.first(); child; child = children.next()) {
        if (!dynamic_cast<IZVCGIObject*>(child)) continue;
        // The first graphic item decides for all: if the factory already makes a row for it,
        // nothing is installed.
        if (IBrNodeFactory::createNode(&view, child)) return false;
        auto holds = [](IZVTreeNode* node) { return dynamic_cast<IZVCGIObject*>(node) != nullptr; };
        auto make = [](CDBrowserViewModel* v, IZVTreeNode* node) -> std::unique_ptr<IBrNode> {
            return std::make_unique<GraphicItemRow>(v, node);
        };
        IBrNodeFactory::installMaker(IBrNodeFactory::Rule::CGIObjectDouble, {holds, make});
        IBrNodeFactory::installMaker(IBrNodeFactory::Rule::CGIObjectSingle, {holds, make});
        // True obliges the caller to remove the makers again.
        return true;
    }
    return false;
}

// Swaps the process-wide marker views for its own while it measures, and puts everything back
// before it returns.
void markerFigures(SZVDiagramViewBench& bench)
{
    LeftViewOnly views(bench.diagramNode->getLeftElement(), bench.leftView);
    // Kept for the end: views is a local, and leaving it installed would leave a dangling pointer
    // behind.
    IZVMarkerViews* installed = IZVMarkerViews::Instance();
    IZVMarkerViews::Install(&views);
    IDBrowserViewHost host;
    CDBrowserViewModel view;
    view.SetHost(&host);
    view.OnInitialUpdate();
    view.SetIgnoreGraphDiffs(false);
    // Has to come before SetRootNode and the marker, which work on the rows these makers supply.
    const bool standIn = ensureGraphicItemRows(view, bench.diagramNode);
    if (view.SetRootNode(bench.diagramNode)) {
        procstats::Stopwatch collecting;
        // The constructor does the collecting, so it stands between the two stopwatch lines.
        CZVDiagramMarker marker(view.GetRootRow(), false);
        const double markerSeconds = collecting.seconds();
        procstats::Stopwatch marking;
        marker.MarkDifferences(false, false);
        const double markAllSeconds = marking.seconds();
        double slowestStep = 0;
        // Takes the maximum of 100 steps, not the mean. The blink is driven to its end in a tight
        // loop without timer pauses, so a step's time is pure work; a step that finds no next
        // difference costs just the failed call.
        for (int step = 0; step < 100; ++step) {
            procstats::Stopwatch walking;
            if (marker.GoToNextDifference(false))
                while (!marker.BlinkStep(true)) {}
            slowestStep = std::max(slowestStep, walking.seconds());
        }
        bench::figure("marker_items", std::uint64_t(marker.GetItems().size()));
        bench::figure("marker_s", markerSeconds);
        bench::figure("mark_all_s", markAllSeconds);
        bench::figure("walk_step_s", slowestStep);
    }
    if (standIn) IBrNodeFactory::removeMakers();
    IZVMarkerViews::Install(installed);
}

} // namespace

// Registers the function and measures nothing yet, so it has to be called before the diagram-view
// command runs.
void addDiagramMarkerFigures() { addDiagramViewFigures(&markerFigures); }

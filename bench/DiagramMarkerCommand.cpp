// zv_bench diagram-marker: the difference marker over one big compared class diagram, with views
// that only count the marks and rows of its own for the graphic items.
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "bench/BenchArgs.h"
#include "bench/BenchCommands.h"
#include "bench/BenchCommon.h"
#include "bench/DiagramMarkerTimings.h"
#include "bench/ProcessStats.h"
#include "gemdi/app/ZVSettings.h"
#include "gemdi/browser/rows/CDBrowserViewModel.h"
#include "gemdi/browser/rows/IBrNode.h"
#include "gemdi/browser/rows/IBrNodeFactory.h"
#include "gemdi/browser/rows/IDBrowserViewHost.h"
#include "gemdi/diagrams/marker/CZVDiagramMarker.h"
#include "gemdi/diagrams/marker/IZVMarkerViews.h"
#include "gemdi/engine/manager/CZeltaVineGUIManager.h"
#include "gemdi/engine/manager/ZVManagerMode.h"
#include "gemdi/engine/tree/IZVChildrenIterator.h"
#include "gemdi/nodes/IZVCGIObject.h"
#include "platform/graphics/CGIChart.h"
#include "platform/graphics/CGIItems.h"
#include "platform/repository/IProject.h"
#include "platform/repository/Metaclasses.h"

namespace {

// Packs the kind into the first half from bit 16 up and the running number into the low bits of
// the second. Kind 5 with number 3 gives 0x7b7b000000054000 and 0x8000000000000003. Nothing about
// the side goes in, so counterparts in both projects get equal ids.
QlId idOf(std::uint64_t kind, std::uint64_t n) { return QlId(0x7b7b000000004000ull | (kind << 16), 0x8000000000000000ull | n); }

// Creates an element, gives it its id and optional name, and hands it to the owner. The returned
// pointer is borrowed. The name is skipped for types that do not derive from INObject. The cast
// back to T relies on addAggregate answering the element it was given.
template <class T> T* add(IDObject* owner, const QlId& id, const char* name = nullptr)
{
    auto element = std::make_unique<T>();
    element->qlxSetId(id);
    if (name)
        if (auto* named = dynamic_cast<INObject*>(element.get())) named->setName(name);
    return static_cast<T*>(owner->addAggregate(std::move(element)));
}

// N classes and a diagram with a box for each; the right side moves every tenth box.
IProject* makeProject(std::size_t items, bool right)
{
    auto* project = new IProject;
    project->qlxSetId(idOf(1, 0));
    project->setName("Marker");
    auto* package = add<ISubsystem>(project, idOf(2, 0), "P");
    auto* chart = add<CGIClassChart>(add<IDiagram>(package, idOf(3, 0), "D"), idOf(4, 0));
    for (std::size_t i = 0; i < items; ++i) {
        auto* cls = add<IClass>(package, idOf(5, i), ("C" + std::to_string(i)).c_str());
        auto* box = add<CGIClass>(chart, idOf(6, i));
        box->SetModelObject(cls);
        const int shift = right && i % 10 == 0 ? 500 : 0;
        // A grid of 100 boxes per row. Item 250 is in column 50 of row 2, so its left edge is
        // 201000 and its top 7000; on the right side the left edge is 201500. Boxes are 3000 wide
        // at a spacing of 4000, so a shift of 500 stays inside the gap of 1000 and no box runs
        // into its neighbour.
        const int left = 1000 + 4000 * int(i % 100) + shift, top = 1000 + 3000 * int(i / 100);
        box->setRectangle({left, top, left + 3000, top + 2000});
    }
    return project;
}

class CountingView : public IZVMarkedView {
public:
    void ShowFrame() override {}
    void ClearDiffMarksAndSelections() override {}
    // Counts each call whatever its flags, so the total includes calls made during the walk as
    // well as those from marking everything.
    void MarkElementForZeltaVine(IDObject*, bool, bool, bool, std::uint32_t, int) override { ++marks; }
    void refreshCGEView(bool) override {}
    std::uint64_t marks = 0;
};

// Hands out the same counting view for every diagram, so all marks add up in one counter; only a
// null diagram gets no view.
class CountingViews : public IZVMarkerViews {
public:
    IZVMarkedView* FindView(IDObject* diagram) override { return diagram ? &view : nullptr; }
    std::unique_ptr<IZVViewSynchronizer> MakeSynchronizer() override { return nullptr; }
    CountingView view;
};

// The row borrows its node, which has to outlive it and must not be null, since getText reads the
// name through it.
class GraphicItemRow : public IBrNode {
public:
    GraphicItemRow(CDBrowserViewModel* view, IZVTreeNode* node) : IBrNode(view), m_node(node) {}
    std::string getText() override { return m_node->getName(); }
    IZVTreeNode* getTreeNode() const override { return m_node; }
    int getStateIcon() override { return 0; }

private:
    IZVTreeNode* m_node;
};

// Depth first, answering the first descendant whose left element is a diagram; the node passed in
// is not tested itself. A node with no left element fails the cast and is searched further down.
IZVTreeNode* findDiagramNode(IZVTreeNode* node)
{
    IZVChildrenIterator it(node, IZVChildrenIterator::ChildrenOnly);
    for (IZVTreeNode* child = it.first(); child; child = it.next()) {
        if (dynamic_cast<IDiagram*>(child->getLeftElement())) return child;
        if (IZVTreeNode* found = findDiagramNode(child)) return found;
    }
    return nullptr;
}

} // namespace

// Building the marker and marking everything are timed apart, then up to 100 moves to a next
// difference. Of the moves only the slowest is kept, since an average would hide a single long
// wait.
void printDiagramMarkerTimings(IBrNode* diagramRow)
{
    procstats::Stopwatch collecting;
    CZVDiagramMarker marker(diagramRow, false);
    const double markerSeconds = collecting.seconds();
    procstats::Stopwatch marking;
    marker.MarkDifferences(false, false);
    const double markAllSeconds = marking.seconds();
    double slowestStep = 0;
    for (int step = 0; step < 100; ++step) {
        procstats::Stopwatch walking;
        // After a successful move the blinking is run to its end with no pause between steps, so
        // the figure holds the work and not the waiting. The loop depends on BlinkStep answering
        // true at some point.
        if (marker.GoToNextDifference(false))
            while (!marker.BlinkStep(true)) {}
        slowestStep = std::max(slowestStep, walking.seconds());
    }
    bench::figure("marker_items", std::uint64_t(marker.GetItems().size()));
    bench::figure("marker_s", markerSeconds);
    bench::figure("mark_all_s", markAllSeconds);
    bench::figure("walk_step_s", slowestStep);
}

int runDiagramMarkerCommand(const BenchArgs& args)
{
    args.allowOnly({"items"});
    const std::size_t items = std::size_t(args.number("items", 10000));
    IProject* left = makeProject(items, false);
    IProject* right = makeProject(items, true);
    CZeltaVineGUIManager manager(ZVManagerMode::Session);
    CZeltaVineManager::setGlobal(&manager);
    // A two-way comparison: no base, hence the false and the two null pointers.
    manager.setComparedModels(left, left, right, right, false, nullptr, nullptr);
    IZVTreeNode* root = manager.createRoot();
    IZVTreeNode* diagram = root ? findDiagramNode(root) : nullptr;
    // The global pointer is cleared on this path too, because the manager is a local that ends
    // with the function.
    if (!diagram) {
        std::fprintf(stderr, "zv_bench diagram-marker: no diagram node\n");
        CZeltaVineManager::setGlobal(nullptr);
        return 1;
    }
    auto holds = [](IZVTreeNode* node) { return dynamic_cast<IZVCGIObject*>(node) != nullptr; };
    auto make = [](CDBrowserViewModel* view, IZVTreeNode* node) -> std::unique_ptr<IBrNode> {
        return std::make_unique<GraphicItemRow>(view, node);
    };
    // Both rules get the same pair of functions, and they are installed before the view below
    // creates its rows.
    IBrNodeFactory::installMaker(IBrNodeFactory::Rule::CGIObjectDouble, {holds, make});
    IBrNodeFactory::installMaker(IBrNodeFactory::Rule::CGIObjectSingle, {holds, make});
    CountingViews views;
    // Only the address of a local is installed, so it is taken back before the function returns.
    IZVMarkerViews::Install(&views);
    IDBrowserViewHost host;
    {
        // The inner scope ends the view before the marker views, the row makers and the global
        // manager are taken away. The host is declared outside it and so outlives the view.
        CDBrowserViewModel view;
        view.SetHost(&host);
        view.OnInitialUpdate();
        view.SetIgnoreGraphDiffs(false);
        // If the diagram is not accepted as root, the timings are left out and the marks figure is
        // still printed.
        if (view.SetRootNode(diagram)) printDiagramMarkerTimings(view.GetRootRow());
        bench::figure("marks", views.view.marks);
    }
    IZVMarkerViews::Install(nullptr);
    IBrNodeFactory::removeMakers();
    CZeltaVineManager::setGlobal(nullptr);
    return 0;
}

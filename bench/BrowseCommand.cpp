// zv_bench browse: the difference browser's model side over a generated three-way comparison, never
// shown: opening it, walking the differences, filtering, expanding everything and refreshing.
#include <algorithm>
#include <cstdio>
#include <malloc.h>
#include <memory>
#include <vector>

#include "bench/BenchArgs.h"
#include "bench/BenchCommands.h"
#include "bench/BenchCommon.h"
#include "bench/ProcessStats.h"
#include "gemdi/browser/rows/CDBTreeCtrlWrapper.h"
#include "gemdi/browser/rows/CDBrowserViewModel.h"
#include "gemdi/browser/rows/IBrNode.h"
#include "gemdi/browser/rows/ZVBrowserCommands.h"
#include "gemdi/engine/manager/CZeltaVineGUIManager.h"
#include "gemdi/engine/manager/ZVManagerMode.h"
#include "gemdi/engine/tree/IZVChildrenIterator.h"
#include "gemdi/engine/tree/IZVTreeNode.h"
#include "platform/repository/IProject.h"
#include "platform/repository/UnitFormat.h"
#include "platform/util/QlNotify.h"

namespace {
// Asks through the same update call that sets a command's enabled state; the checked answer is
// dropped. timedSteps relies on this to end its walk.
bool enabled(const CDBrowserViewModel& view, unsigned id)
{
    bool on = false, checked = false;
    view.OnUpdateCommand(id, on, checked);
    return on;
}

// The statuses the rows read (attribute rows included), computed for every node.
void refreshEveryStatus(IZVTreeNode* root)
{
    // The pending nodes sit in a vector used as a stack, so a deep tree costs heap memory and not
    // call depth.
    std::vector<IZVTreeNode*> pending{root};
    while (!pending.empty()) {
        IZVTreeNode* node = pending.back();
        pending.pop_back();
        node->refreshStatus(false);
        node->isAutoMergeable(false);
        // The iterator below hands out links as well as children, so link nodes reach this point
        // too. They get their own status, but the walk does not go on beneath them.
        if (node->isLinkNode()) continue;
        IZVChildrenIterator it(node, IZVChildrenIterator::ChildrenAndLinks);
        for (IZVTreeNode* child = it.first(); child; child = it.next()) pending.push_back(child);
    }
}

// Times OnCommand alone and answers seconds; callers that report milliseconds multiply by 1000.
double timedCommand(CDBrowserViewModel& view, unsigned id)
{
    procstats::Stopwatch clock;
    view.OnCommand(id);
    return clock.seconds();
}

// All three stay zero when the command was not enabled even once.
struct Steps {
    std::uint64_t count = 0;
    double medianMs = 0.0;
    double maxMs = 0.0;
};

// The command repeated from the root while it is enabled, at most steps times.
Steps timedSteps(CDBrowserViewModel& view, unsigned id, std::uint64_t steps)
{
    CDBTreeCtrlWrapper& grid = view.Grid();
    // Each walk starts at the first root row, so the conflict walk does not begin where the
    // difference walk stopped.
    grid.SelectTreeItem(grid.GetRootItem(0));
    // The limit is tested before enabled(), and enabled() runs outside the stopwatch, so the
    // samples hold the command's time only.
    std::vector<double> ms;
    while (ms.size() < steps && enabled(view, id)) ms.push_back(timedCommand(view, id) * 1000.0);
    std::sort(ms.begin(), ms.end());
    Steps out;
    out.count = ms.size();
    if (!ms.empty()) {
        // The sorted samples give the upper middle one for an even count: of 4 samples it is index
        // 2, the third smallest; of 5 it is also index 2, the true middle.
        out.medianMs = ms[ms.size() / 2];
        out.maxMs = ms.back();
    }
    return out;
}
} // namespace

// The phases share one manager and one view, so their order matters: opening, the walks on a
// partly built tree, the whole tree with its statuses, the expansion, and last the merge decision,
// which changes the state the earlier figures were taken in.
int runBrowseCommand(const BenchArgs& args)
{
    args.allowOnly({"elements", "seed", "steps"});
    if (!args.has("elements")) throw std::invalid_argument("give --elements N");
    const std::uint64_t steps = args.number("steps", 10000);
    const GeneratedModels models = bench::prepareModels(bench::generatorOptions(args));
    silenceTheNotifyUser();

    std::unique_ptr<IProject> base = CurrentProject::qlxReadProject(models.base);
    std::unique_ptr<IProject> left = CurrentProject::qlxReadProject(models.left);
    std::unique_ptr<IProject> right = CurrentProject::qlxReadProject(models.right);
    // Counted on the left side only, while the unique_ptr still owns it; it is also the divisor of
    // open_rows_per_element.
    const std::uint64_t elements = bench::countElements(*left);

    CZeltaVineGUIManager manager(ZVManagerMode::Session);
    CZeltaVineManager::setGlobal(&manager);
    // Loading the three projects is already done, so the opening time covers handing over the
    // models, creating the root and the view's first update.
    procstats::Stopwatch openClock;
    // The smart pointers give the projects up here, so they do not delete them when the function
    // ends.
    IProject* l = left.release();
    IProject* r = right.release();
    IProject* b = base.release();
    manager.setComparedModels(l, l, r, r, true, b, b);
    manager.createRoot();
    auto view = std::make_unique<CDBrowserViewModel>();
    view->OnInitialUpdate();
    const double openSeconds = openClock.seconds();
    const std::uint64_t openRows = IBrNode::liveRows();

    CDBTreeCtrlWrapper& grid = view->Grid();
    const Steps next = timedSteps(*view, ID_ZV_NEXT_DIFF, steps);
    const Steps conflicts = timedSteps(*view, ID_ZV_NEXT_CONFLICT, steps);

    grid.SelectTreeItem(grid.GetRootItem(0));
    const double lastMs = timedCommand(*view, ID_ZV_LAST_DIFF) * 1000.0;
    const double viewDiffSeconds = timedCommand(*view, ID_ZV_VIEW_DIFF);
    // Not timed: it only takes the view out of the state the timed command before it set.
    view->OnCommand(ID_ZV_VIEW_ALL);
    // A fresh tree of rows: the expansion View all kept from View diff goes.
    view->SetRootNode(manager.getRoot());

    // The rest of the comparison tree with every status, so that what follows counts the rows alone.
    bench::buildWholeTree(manager);
    refreshEveryStatus(manager.getRoot());

    // The three baselines are read right before the expansion and again right after it, so
    // anything allocated in between would be charged to the rows.
    const std::uint64_t rowsBefore = IBrNode::liveRows();
    const std::uint64_t rssBefore = procstats::residentBytes();
    // Bytes handed out by malloc, next to the resident size above, which moves in whole pages.
    const std::uint64_t heapBefore = mallinfo2().uordblks;
    const double expandSeconds = timedCommand(*view, ID_ZV_EXPAND_ALL);
    // The total of live rows, printed as expand_all_rows; the per-row figures divide by the growth
    // since rowsBefore instead.
    const std::uint64_t rows = IBrNode::liveRows();
    const std::uint64_t rssAfter = procstats::residentBytes();
    const std::uint64_t heapAfter = mallinfo2().uordblks;
    // The counters are unsigned, so a difference is taken only when the later value is larger;
    // otherwise it would wrap. A growth of 1000000 bytes over 2000 new rows gives 500.
    const double bytesPerRow =
        rows > rowsBefore && rssAfter > rssBefore ? double(rssAfter - rssBefore) / double(rows - rowsBefore) : 0.0;

    // A decision on a differing row with every row created, and its refresh.
    manager.startMerge(false);
    // The manager starts the merge first and the view is told afterwards, both before the take
    // command below.
    view->OnMergeStarted();
    grid.SelectTreeItem(grid.GetRootItem(0));
    // Moves the selection off the root before the clock starts, so decision_ms holds the take
    // command alone.
    view->OnCommand(ID_ZV_NEXT_DIFF);
    procstats::Stopwatch decideClock;
    view->OnCommand(ID_ZV_TAKE_FROM_LEFT);
    const double decisionMs = decideClock.seconds() * 1000.0;
    procstats::Stopwatch refreshClock;
    view->RefreshRows();
    const double refreshMs = refreshClock.seconds() * 1000.0;

    bench::figure("elements", elements);
    bench::figure("open_s", openSeconds);
    bench::figure("open_rows", openRows);
    bench::figure("open_rows_per_element", elements ? double(openRows) / double(elements) : 0.0);
    bench::figure("next_diff_steps", next.count);
    bench::figure("next_diff_median_ms", next.medianMs);
    bench::figure("next_diff_max_ms", next.maxMs);
    bench::figure("next_conflict_steps", conflicts.count);
    bench::figure("next_conflict_median_ms", conflicts.medianMs);
    bench::figure("next_conflict_max_ms", conflicts.maxMs);
    bench::figure("last_diff_ms", lastMs);
    bench::figure("view_diff_s", viewDiffSeconds);
    bench::figure("expand_all_s", expandSeconds);
    bench::figure("expand_all_rows", rows);
    bench::figure("rss_bytes_per_row", bytesPerRow);
    bench::figure("heap_bytes_per_row", rows > rowsBefore && heapAfter > heapBefore
                                            ? double(heapAfter - heapBefore) / double(rows - rowsBefore)
                                            : 0.0);
    bench::figure("decision_ms", decisionMs);
    bench::figure("refresh_ms", refreshMs);
    // The rows stand on nodes of the manager's tree, so the view goes first, while the manager and
    // the global pointer to it are still in place.
    view.reset();
    CZeltaVineManager::setGlobal(nullptr);
    return 0;
}

// zv_bench grid: the tree grid with many hidden children under one item, offscreen and never on screen.
#include <QApplication>
#include <algorithm>
#include <cstdio>
#include <memory>
#include <numeric>
#include <random>
#include <string>
#include <vector>

#include "bench/BenchArgs.h"
#include "bench/BenchCommands.h"
#include "bench/BenchCommon.h"
#include "bench/BenchGuiApp.h"
#include "bench/ProcessStats.h"
#include "gemdi/browser/grid/CSuperGridCtrl.h"
#include "gemdi/browser/grid/CSuperGridView.h"

namespace {

std::unique_ptr<CSuperGridItemInfo> info(std::string text)
{
    auto i = std::make_unique<CSuperGridItemInfo>();
    i->SetItemText(std::move(text));
    return i;
}

// A grid with three columns in a view laid out at 800 x 600.
struct Window {
    CSuperGridCtrl grid;
    std::unique_ptr<CSuperGridView> view;
    Window()
    {
        grid.InsertColumn(0, "Name", LVCFMT_LEFT, 400);
        grid.InsertColumn(1, "Diff", LVCFMT_LEFT, 40);
        grid.InsertColumn(2, "Value", LVCFMT_LEFT, 300);
        view = std::make_unique<CSuperGridView>(grid);
        view->setAttribute(Qt::WA_DontShowOnScreen);
        view->resize(800, 600);
        view->show();
        QApplication::processEvents();
    }
};

// Children of one root item, inserted hidden in shuffled order: texts of ten characters or more (kept inline).
struct Filled {
    double insertSeconds, sortSeconds, expandSeconds;
};

Filled fill(Window& w, std::size_t children)
{
    std::vector<std::uint32_t> order(children);
    std::iota(order.begin(), order.end(), 0u);
    std::shuffle(order.begin(), order.end(), std::mt19937(7));
    CSuperGridTreeItem* root = w.grid.InsertRootItem(info("root"));
    procstats::Stopwatch insertClock;
    char text[32];
    for (std::uint32_t n : order) {
        std::snprintf(text, sizeof text, "item %07u", n);
        w.grid.InsertItem(root, info(text))->SetHasChildrenMarker(-1);
    }
    const double insertSeconds = insertClock.seconds();
    procstats::Stopwatch sortClock;
    w.grid.SortChildren(root);
    const double sortSeconds = sortClock.seconds();
    procstats::Stopwatch expandClock;
    w.grid.DoItemAction(1, root);
    QApplication::processEvents();
    return Filled{insertSeconds, sortSeconds, expandClock.seconds()};
}

// The shortest of a few synchronous repaints of the whole viewport.
double paintSeconds(Window& w)
{
    double best = 1e9;
    for (int i = 0; i < 7; ++i) {
        procstats::Stopwatch clock;
        w.view->viewport()->repaint();
        best = std::min(best, clock.seconds());
    }
    return best;
}

// An item 20 levels deep under a new root item, ten hidden siblings on every level.
CSuperGridTreeItem* deepChain(CSuperGridCtrl& grid)
{
    CSuperGridTreeItem* item = grid.InsertRootItem(info("deep"));
    for (int level = 2; level <= 20; ++level) {
        CSuperGridTreeItem* next = nullptr;
        for (int s = 0; s < 10; ++s) {
            CSuperGridTreeItem* child = grid.InsertItem(item, info("level " + std::to_string(level) + " " + std::to_string(s)));
            if (s == 5) next = child;
        }
        item = next;
    }
    return item;
}

} // namespace

int runGridCommand(const BenchArgs& args)
{
    args.allowOnly({"items"});
    const std::size_t items = std::size_t(args.number("items", 1000000));
    if (items == 0) throw std::invalid_argument("--items must be at least 1");

    BenchGuiApp app;

    Window big;
    const std::uint64_t rssBefore = procstats::residentBytes();
    const Filled filled = fill(big, items);
    const std::uint64_t rssShown = procstats::residentBytes();
    const double bigPaint = paintSeconds(big);

    Window small;
    fill(small, 1000);
    const double smallPaint = paintSeconds(small);

    // Selecting the deep item in a grid of its own, then below the many children.
    Window deep;
    CSuperGridTreeItem* deepItem = deepChain(deep.grid);
    QApplication::processEvents();   // the view lays out the new root items first
    procstats::Stopwatch selectClock;
    deep.grid.SelectTreeItem(deepItem);
    const double selectSeconds = selectClock.seconds();
    CSuperGridTreeItem* deepInBig = deepChain(big.grid);
    QApplication::processEvents();
    procstats::Stopwatch selectBigClock;
    big.grid.SelectTreeItem(deepInBig);
    const double selectBigSeconds = selectBigClock.seconds();

    // Tree alone: a second grid without a window.
    double treeBytesPerItem = 0;
    const std::uint64_t rssTreeBefore = procstats::residentBytes();
    {
        CSuperGridCtrl tree;
        CSuperGridTreeItem* root = tree.InsertRootItem(info("root"));
        char text[32];
        for (std::size_t n = 0; n < items; ++n) {
            std::snprintf(text, sizeof text, "item %07zu", n);
            tree.InsertItem(root, info(text));
        }
        const std::uint64_t rssTree = procstats::residentBytes();
        treeBytesPerItem = double(rssTree - std::min(rssTree, rssTreeBefore)) / double(items);
    }

    bench::figure("items", std::uint64_t(items));
    bench::figure("insert_s", filled.insertSeconds);
    bench::figure("sort_s", filled.sortSeconds);
    bench::figure("expand_s", filled.expandSeconds);
    bench::figure("insert_sort_expand_s", filled.insertSeconds + filled.sortSeconds + filled.expandSeconds);
    bench::figure("paint_ms", bigPaint * 1e3);
    bench::figure("paint_1000_ms", smallPaint * 1e3);
    bench::figure("paint_ratio", smallPaint > 0 ? bigPaint / smallPaint : 0.0);
    bench::figure("select_deep_ms", selectSeconds * 1e3);
    bench::figure("select_deep_below_items_ms", selectBigSeconds * 1e3);
    bench::figure("tree_bytes_per_item", treeBytesPerItem);
    bench::figure("shown_bytes_per_item", double(rssShown - std::min(rssShown, rssBefore)) / double(items));
    return 0;
}

/*
 * Puts a grid control and a view of it on screen, so that widget tests can add rows and then ask
 * where they are painted. Rows go in through add, which hands back the grid's item pointer; cell
 * and textPoint turn that pointer into view positions for mouse events, and shot grabs the
 * picture. What the grid sends out through its two sinks is kept in plain members that a test
 * reads afterwards.
 */
#pragma once
// A shown tree grid for the widget tests: four columns (name, two image columns, value), icons and cell images.
#include <QtTest/QTest>

#include <memory>
#include <string>
#include <vector>

#include "gemdi/browser/grid/CSuperGridCtrl.h"
#include "gemdi/browser/grid/CSuperGridImageList.h"
#include "gemdi/browser/grid/CSuperGridView.h"
#include "tests/browser/grid/GridTestApp.h"

namespace gridtest {

class TestGrid : public CSuperGridCtrl {
public:
    bool OnItemExpanding(CSuperGridTreeItem* item, int row) override
    {
        // Counted before the base class decides, so a refused expansion counts too.
        ++expanding;
        return CSuperGridCtrl::OnItemExpanding(item, row);
    }
    void GetToolTipText(const CSuperGridTreeItem* item, int column, int image, std::string& text) override
    {
        // A null item stands for the header: column 2 without an item gives "header 2".
        text = item ? "image " + std::to_string(image) + " of column " + std::to_string(column)
                    : "header " + std::to_string(column);
    }
    int expanding = 0;
};

struct GridWindow {
    // The view is built over the grid and gets pointers to both image lists, so it is declared
    // after them; members are destroyed in reverse order, which takes the view away first.
    TestGrid grid;
    CSuperGridImageList icons{QSize(16, 16)};
    CSuperGridImageList cells{QSize(16, 16)};
    std::unique_ptr<CSuperGridView> view;
    std::vector<unsigned> commands;
    int notices = 0;

    GridWindow()
    {
        grid.InsertColumn(0, "Name", LVCFMT_LEFT, 200);
        grid.InsertColumn(1, "Diff", LVCFMT_LEFT, 40);
        grid.InsertColumn(2, "Merge", LVCFMT_LEFT, 40);
        grid.InsertColumn(3, "Value", LVCFMT_RIGHT, 120);
        // Both sinks capture this, so the window object has to stay where it was built.
        grid.SetCommandSink([this](unsigned id) { commands.push_back(id); });
        grid.SetNoticeSink([this](int, int) { ++notices; });
        icons.Add(square(0x2060C0, true), false);
        icons.Add(square(0x008000, true), false);
        cells.Add(square(0xD00000, true), true);
        cells.Add(square(0x0000D0, false), true);
        view = std::make_unique<CSuperGridView>(grid);
        view->SetImageList(&icons, CSuperGridView::LVSIL_SMALL);
        view->SetImageList(&cells, CSuperGridView::LVSIL_STATE);
        view->resize(420, 260);
        view->show();
        (void)QTest::qWaitForWindowExposed(view.get());
    }

    CSuperGridTreeItem* add(CSuperGridTreeItem* parent, const std::string& text, int diffImage = -1,
                            int mergeImage = -1, const std::string& value = {})
    {
        auto info = std::make_unique<CSuperGridItemInfo>();
        info->SetItemText(text);
        // Picks from icons: 1 for a child, 0 for a root.
        info->SetImage(parent ? 1 : 0);
        // Image slots are numbered 0 and 1 here, while the value text below goes by grid column,
        // 3. The default -1 leaves a slot unset.
        if (diffImage >= 0) info->SetCellImage(0, diffImage);
        if (mergeImage >= 0) info->SetCellImage(1, mergeImage);
        info->SetSubItemText(3, value);
        CSuperGridTreeItem* item = parent ? grid.InsertItem(parent, std::move(info)) : grid.InsertRootItem(std::move(info));
        return item;
    }

    QWidget* viewport() const { return view->viewport(); }
    QRect cell(const CSuperGridTreeItem* item, int column) const { return view->CellRect(item, column); }
    QPoint textPoint(const CSuperGridTreeItem* item) const
    {
        const QRect c = cell(item, 0);
        // Four pixels into the text, at half the row's height, so a click lands on the text and
        // not on what is left of it.
        return QPoint(view->TextLeft(c, item->GetLevel()) + 4, c.center().y());
    }
    QImage shot() const
    {
        // Pending events run first, so the picture shows the changes a test has just made.
        QApplication::processEvents();
        return viewport()->grab().toImage();
    }
};

} // namespace gridtest

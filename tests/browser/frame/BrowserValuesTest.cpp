// What the attribute grid shows for elements that exist on one side only, as a user selects their
// rows in the shop example's browser: the side's values, the base's where there is one, and
// screenshots of the grid checked by pixel.
#include <gtest/gtest.h>

#include <QImage>

#include <algorithm>

#include "gemdi/browser/frame/ZVFrameCommands.h"
#include "tests/browser/frame/ShopProgramFrame.h"

namespace {

struct OneSidedCase {
    const char* row;
    const char* attribute;
    const char* left;
    const char* right;
    const char* base;
};

TEST_F(ShopProgram, OneSidedRowsShowTheirSidesValuesAndTheBase)
{
    const OneSidedCase cases[] = {
        {"discountCode", "name", "discountCode", "", ""},          // added on the left
        {"PremiumCustomer", "name", "PremiumCustomer", "", "PremiumCustomer"},   // deleted on the right
        {"PremiumCustomer", "persistAs", "Unit", "", "Unit"},
        {"discountPercent", "initialValue", "5", "", "5"},        // inside the deleted class
        {"unitPrice", "name", "", "unitPrice", "unitPrice"},      // deleted on the left
        {"Reserved", "name", "Reserved", "", ""},                  // a state added on the left
    };
    for (const OneSidedCase& c : cases) {
        SCOPED_TRACE(std::string(c.row) + "." + c.attribute);
        ASSERT_TRUE(selectRow(c.row));
        ASSERT_TRUE(attributeDialog());
        const Cells cells = cellsOf(c.attribute);
        EXPECT_EQ(cells.left, c.left);
        EXPECT_EQ(cells.right, c.right);
        EXPECT_EQ(cells.base, c.base);
    }
    // A transition added on the left: its trigger.
    IBrNode* reserved = selectRow("Reserved");
    ASSERT_TRUE(reserved);
    reserved->populate();
    IBrNode* transition = nullptr;
    for (const auto& c : reserved->getChildren())
        if (c->getTreeNode() && c->getTreeNode()->getName() == "evShip") transition = c.get();
    ASSERT_TRUE(transition);
    grid().SelectTreeItem(transition->getItem());
    EXPECT_EQ(cellsOf("trigger").left, "evShip");
    EXPECT_EQ(cellsOf("trigger").right, "");
}

TEST_F(ShopProgram, ScreenshotsOfTheGridShowTheOneSidedValuesInTheirColumns)
{
    struct Shot {
        const char* row;
        const char* file;
        bool withBase;
    };
    for (const Shot& s : {Shot{"discountCode", "grid_added_attribute.png", false},
                          Shot{"PremiumCustomer", "grid_deleted_class.png", true}}) {
        SCOPED_TRACE(s.row);
        ASSERT_TRUE(selectRow(s.row));
        CZVDialog* dialog = attributeDialog();
        ASSERT_TRUE(dialog);
        QTest::qWait(20);
        CZVCtrlView& gridView = *dialog->View();
        const QImage shot = gridView.grab().toImage();
        ASSERT_TRUE(shot.save(QString::fromStdString(std::string(ZV_SHOT_DIR "/") + s.file)));
        CZVCtrl& ctrl = *dialog->Ctrl();
        CSuperGridTreeItem* name = ctrl.GetRootItem(attributeRow(ctrl, "name"));
        ASSERT_TRUE(name);
        EXPECT_GT(textPixels(shot, gridView, name, ctrl.NameColumn()), 10);
        EXPECT_GT(textPixels(shot, gridView, name, ctrl.LeftColumn()), 20);
        EXPECT_EQ(textPixels(shot, gridView, name, ctrl.RightColumn()), 0);
        if (s.withBase) EXPECT_GT(textPixels(shot, gridView, name, ctrl.BaseColumn()), 20);
        else EXPECT_EQ(textPixels(shot, gridView, name, ctrl.BaseColumn()), 0);
    }
}

TEST_F(ShopProgram, ADiagramWithDifferingGraphicItemsShowsThemInAGraphicalDifferencesRow)
{
    // The row is there while graphical differences count, and goes while they are ignored.
    if (doc->GetIgnoreGraphDiffs()) command(ID_ZV_IGNORE_GRAPHICAL_DIFFS);
    ASSERT_FALSE(doc->GetIgnoreGraphDiffs());
    ASSERT_TRUE(selectRow("Checkout"));
    ASSERT_TRUE(attributeDialog());
    const Cells cells = cellsOf("Graphical differences");
    // The left side drew one more message arrow than the base and the right side.
    EXPECT_EQ(cells.left.rfind("Different items on the left:\n", 0), 0u) << cells.left;
    EXPECT_EQ(std::count(cells.left.begin(), cells.left.end(), '\n'), 1) << cells.left;
    EXPECT_EQ(cells.right, "");
    EXPECT_EQ(cells.base, "");
    CZVCtrl& ctrl = *attributeDialog()->Ctrl();
    const int row = attributeRow(ctrl, "Graphical differences");
    EXPECT_GE(ctrl.GetRootItem(row)->GetInfo()->GetCellImage(ctrl.DiffColumn() - 1), 0);

    command(ID_ZV_IGNORE_GRAPHICAL_DIFFS);
    ASSERT_TRUE(selectRow("Checkout"));
    EXPECT_EQ(cellsOf("Graphical differences").left, "<absent>");
    command(ID_ZV_IGNORE_GRAPHICAL_DIFFS);
    ASSERT_TRUE(selectRow("Checkout"));
    EXPECT_EQ(cellsOf("Graphical differences").left, cells.left);
}

} // namespace

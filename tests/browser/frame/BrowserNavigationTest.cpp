// Next Conflict on the shop example's browser, as a user presses it from the root: each stop shows
// what conflicts (the attribute in the pane, else the changed children below the row), and a
// screenshot of the frame checked by pixel.
#include <gtest/gtest.h>

#include <QImage>

#include "gemdi/browser/grid/SuperGridColour.h"
#include "gemdi/browser/view/CDBTreeView.h"
#include "tests/browser/frame/ShopProgramFrame.h"

namespace {

TEST_F(ShopProgram, NextConflictShowsTheConflictingAttributeOrTheChangesThatMakeTheConflict)
{
    grid().SelectTreeItem(grid().GetRootItem(0));
    struct Stop {
        const char* row;
        const char* attribute;   // selected in the pane; null: the row opens on its changed children
        const char* child;
    };
    const Stop stops[] = {{"price", "initialValue", nullptr},
                          {"Checkout", nullptr, "sendInvoice"},
                          {"Order", nullptr, "discountCode"},
                          {"OrderStates", nullptr, "Placed"}};
    for (const Stop& stop : stops) {
        SCOPED_TRACE(stop.row);
        command(ID_ZV_NEXT_CONFLICT);
        ASSERT_EQ(selectedName(), stop.row);
        CSuperGridTreeItem* item = grid().GetSelectedItem();
        if (stop.attribute) {
            ASSERT_TRUE(attributeDialog());
            CZVCtrl& ctrl = *attributeDialog()->Ctrl();
            ASSERT_TRUE(ctrl.GetSelectedItem());
            EXPECT_EQ(ctrl.GetSelectedItem()->GetInfo()->GetItemText(), stop.attribute);
        } else {
            EXPECT_FALSE(item->IsCollapsed());
            bool shown = false;
            for (int i = 0; i < item->GetChildCount(); ++i)
                shown |= CDBTreeCtrlWrapper::GetRow(item->GetChild(i))->getText() == stop.child;
            EXPECT_TRUE(shown) << dump(CDBTreeCtrlWrapper::GetRow(item));
        }
    }
    // The last conflict: nothing further, and back the same way.
    EXPECT_FALSE(view->Model().GetNavFlags().nextConflict);
    command(ID_ZV_PREV_CONFLICT);
    EXPECT_EQ(selectedName(), "Order");
}

TEST_F(ShopProgram, AScreenshotAfterNextConflictShowsThePriceAndItsConflictingValueSelected)
{
    grid().SelectTreeItem(grid().GetRootItem(0));
    command(ID_ZV_NEXT_CONFLICT);
    ASSERT_EQ(selectedName(), "price");
    QTest::qWait(20);
    const QImage shot = child->grab().toImage();
    ASSERT_TRUE(shot.save(QStringLiteral(ZV_SHOT_DIR "/browser_next_conflict.png")));
    CZVCtrl& ctrl = *attributeDialog()->Ctrl();
    CZVCtrlView& attrView = *attributeDialog()->View();
    const QColor highlight = view->Tree()->SelectionBackground();
    const auto highlighted = [&](const QRect& r) {
        int n = 0;
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x) n += shot.pixelColor(x, y) == highlight;
        return n;
    };
    // The price row in the tree and the initialValue row in the pane, both drawn selected.
    EXPECT_GT(highlighted(inFrame(*view->Tree(), grid().GetSelectedItem(), 0)), 100);
    CSuperGridTreeItem* initial = ctrl.GetRootItem(attributeRow(ctrl, "initialValue"));
    EXPECT_EQ(ctrl.GetSelectedItem(), initial);
    EXPECT_GT(highlighted(inFrame(attrView, initial, ctrl.LeftColumn())), 100);
    EXPECT_EQ(highlighted(inFrame(attrView, ctrl.GetRootItem(attributeRow(ctrl, "name")), ctrl.LeftColumn())), 0);
}

} // namespace

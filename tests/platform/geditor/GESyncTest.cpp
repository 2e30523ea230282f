// The viewport synchronizer: zoom and both scroll bars coupled; a closing view is dropped and
// closes no other.
#include <QGraphicsView>
#include <QScrollBar>
#include <QTest>

#include "platform/geditor/CGEView.h"
#include "platform/geditor/CGEViewPortSynchronizer.h"
#include "tests/platform/geditor/GEditorFixture.h"

using namespace getest;

namespace {

// Couples views through one synchronizer and checks that a scroll or zoom in one arrives in the
// others. SetUp gives left and right the same size, chart and zoom, so their scroll ranges match
// and bar values can be compared directly. It switches every coupling on but adds no view; each
// test does that itself, after changing the switches it needs. The synchronizer is declared last
// and so is destroyed before the two views.
class SyncTest : public EditorTest {
protected:
    void SetUp() override
    {
        EditorTest::SetUp();
        for (auto* view : {&left, &right}) {
            view->resize(220, 160);
            view->show();
            view->SetGIChart(chart);
            view->SetZoom(5);
        }
        sync.SyncZoom(true);
        sync.SyncHScroll(true);
        sync.SyncVScroll(true);
        sync.SyncDestroy(true);
    }
    static QScrollBar* h(CGEView& view) { return view.GetGraphicsView()->horizontalScrollBar(); }
    static QScrollBar* v(CGEView& view) { return view.GetGraphicsView()->verticalScrollBar(); }

    CGEView left;
    CGEView right;
    CGEViewPortSynchronizer sync;
};

TEST_F(SyncTest, ScrollingAndZoomingOneViewMovesTheOther)
{
    sync.AddView(&left);
    sync.AddView(&right);
    sync.AddView(&left);   // once
    EXPECT_EQ(sync.GetViews().size(), 2u);
    // Without a real range, half the maximum could be 0 and both bars would agree without any
    // coupling.
    ASSERT_GT(h(left)->maximum(), 40);
    h(left)->setValue(h(left)->maximum() / 2);
    EXPECT_EQ(h(right)->value(), h(left)->value());
    v(right)->setValue(v(right)->maximum());
    EXPECT_EQ(v(left)->value(), v(right)->value());
    right.ZoomIn();
    EXPECT_DOUBLE_EQ(left.GetZoom(), right.GetZoom());
}

TEST_F(SyncTest, OnlyTheCoupledDirectionsFollow)
{
    // Switched off before the views join, so that joining can't align them in these directions
    // either.
    sync.SyncVScroll(false);
    sync.SyncZoom(false);
    sync.AddView(&left);
    sync.AddView(&right);
    v(right)->setValue(0);
    v(left)->setValue(v(left)->maximum());
    EXPECT_EQ(v(right)->value(), 0);
    left.SetZoom(2);
    // Still the zoom from SetUp.
    EXPECT_DOUBLE_EQ(right.GetZoom(), 5);
}

TEST_F(SyncTest, AClosingViewIsDroppedAndTheOthersStayCoupled)
{
    auto third = std::make_unique<CGEView>();
    third->resize(220, 160);
    third->show();
    third->SetGIChart(chart);
    third->SetZoom(5);
    sync.AddView(&left);
    sync.AddView(third.get());
    sync.AddView(&right);
    // Destroys the view in the middle of the list while it is still added; the two around it must
    // stay coupled to each other.
    third.reset();
    ASSERT_EQ(sync.GetViews().size(), 2u);
    EXPECT_TRUE(left.isVisible());
    EXPECT_TRUE(right.isVisible());
    h(right)->setValue(h(right)->maximum());
    EXPECT_EQ(h(left)->value(), h(right)->value());
}

TEST_F(SyncTest, RemoveAllUncouplesAndAddingAgainCouples)
{
    sync.AddView(&left);
    sync.AddView(&right);
    sync.RemoveAll();
    // Puts the bars at opposite ends, which shows the uncoupling and leaves a difference for the
    // second AddView to level out.
    h(right)->setValue(0);
    h(left)->setValue(h(left)->maximum());
    EXPECT_EQ(h(right)->value(), 0);
    sync.AddView(&left);
    sync.AddView(&right);
    EXPECT_EQ(h(right)->value(), h(left)->value());   // takes the first view's place
}

} // namespace

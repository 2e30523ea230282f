// The one tooltip window: timers driven by their handlers, an injected cursor, deactivation, and an owner
// grid that goes away while its tip shows.
#include <gtest/gtest.h>

#include <QApplication>
#include <QGuiApplication>
#include <QWidget>
#include <memory>

#include "gemdi/browser/grid/CSuperGridToolTip.h"

namespace {

class ToolTipTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        grid = std::make_unique<QWidget>();
        grid->setGeometry(100, 100, 300, 200);
        grid->show();
        // The lambda reads the member at each call, so a test moves the pointer just by assigning
        // cursor.
        CSuperGridToolTip::SetCursorSource([this] { return cursor; });
    }
    void TearDown() override
    {
        // The tip is one object shared by all tests, so it is hidden here, before the next test
        // uses it. The cursor source captures this fixture and must be dropped before the fixture
        // dies.
        tip.Hide();
        CSuperGridToolTip::SetCursorSource(nullptr);
    }
    QPoint screen(QPoint local) const { return grid->mapToGlobal(local); }

    CSuperGridToolTip& tip = CSuperGridToolTip::Instance();
    std::unique_ptr<QWidget> grid;
    QPoint cursor{0, 0};
};

TEST_F(ToolTipTest, APlainTipHidesAfterItsTimeEvenWithTheMouseStill)
{
    cursor = screen(QPoint(10, 10));
    tip.Show(grid.get(), QStringLiteral("explanation"), QPoint(10, 10));
    ASSERT_TRUE(tip.IsVisible());
    EXPECT_FALSE(tip.IsInPlace());
    EXPECT_TRUE(tip.IsHideTimerActive());
    EXPECT_TRUE(tip.IsPollTimerActive());
    // A plain tip opens 18 pixels below the given point: 10 + 18 = 28.
    EXPECT_EQ(tip.GetWindow()->geometry().topLeft(), screen(QPoint(10, 28)));
    tip.OnPollTimer();   // still inside the grid
    EXPECT_TRUE(tip.IsVisible());
    tip.OnHideTimer();
    EXPECT_FALSE(tip.IsVisible());
    EXPECT_FALSE(tip.IsPollTimerActive());
}

TEST_F(ToolTipTest, PlainTipPollHidesWhenThePointerLeavesTheGrid)
{
    tip.Show(grid.get(), QStringLiteral("explanation"), QPoint(10, 10));
    // The grid is 300 x 200, so (299, 199) is its last inside pixel, and x = 300 below is the
    // first one outside.
    cursor = screen(QPoint(299, 199));
    tip.OnPollTimer();
    EXPECT_TRUE(tip.IsVisible());
    cursor = screen(QPoint(300, 50));
    tip.OnPollTimer();
    EXPECT_FALSE(tip.IsVisible());
}

TEST_F(ToolTipTest, AnInPlaceTipStaysWhileThePointerStaysOverItsCell)
{
    const QRect cell(20, 40, 80, 18);
    cursor = screen(QPoint(30, 45));
    tip.ShowInPlace(grid.get(), QStringLiteral("the whole text of the cell"), cell);
    ASSERT_TRUE(tip.IsVisible());
    EXPECT_TRUE(tip.IsInPlace());
    EXPECT_FALSE(tip.IsHideTimerActive());
    // The in-place window starts one pixel up and left of the cell: (20, 40) gives (19, 39).
    EXPECT_EQ(tip.GetWindow()->geometry().topLeft(), screen(cell.topLeft() - QPoint(1, 1)));
    tip.OnPollTimer();
    EXPECT_TRUE(tip.IsVisible());
    // The cell covers y 40 to 57, so 60 is outside it. The same point would keep a plain tip open,
    // because that one is tested against the whole grid.
    cursor = screen(QPoint(30, 60));   // below the cell, still in the grid
    tip.OnPollTimer();
    EXPECT_FALSE(tip.IsVisible());
}

TEST_F(ToolTipTest, OneTipForAllGrids)
{
    QWidget other;
    other.setGeometry(500, 100, 100, 100);
    tip.Show(grid.get(), QStringLiteral("first"), QPoint(1, 1));
    // Nothing hides the first tip in between: the second call takes over owner, text and colours
    // in the same window.
    tip.ShowInPlaceColoured(&other, QStringLiteral("second"), QRect(0, 0, 50, 18), Qt::white, Qt::darkBlue);
    EXPECT_EQ(tip.GetOwner(), &other);
    EXPECT_EQ(tip.GetText(), QStringLiteral("second"));
    int tipWindows = 0;
    // Each comparison adds 0 or 1, so the sum is the number of top-level tooltip windows.
    for (QWidget* top : QApplication::topLevelWidgets()) tipWindows += top->windowType() == Qt::ToolTip;
    EXPECT_EQ(tipWindows, 1);
}

TEST_F(ToolTipTest, DeactivationHidesTheTip)
{
    tip.Show(grid.get(), QStringLiteral("explanation"), QPoint(10, 10));
    // The signal is emitted by hand, since an offscreen run gets no real activation change.
    // Becoming active must leave the tip alone.
    emit qApp->applicationStateChanged(Qt::ApplicationActive);
    EXPECT_TRUE(tip.IsVisible());
    emit qApp->applicationStateChanged(Qt::ApplicationInactive);
    EXPECT_FALSE(tip.IsVisible());
}

TEST_F(ToolTipTest, AGridDestroyedWhileItsTipShowsTakesTheTipWithIt)
{
    cursor = screen(QPoint(30, 45));
    tip.ShowInPlace(grid.get(), QStringLiteral("the whole text"), QRect(20, 40, 80, 18));
    ASSERT_TRUE(tip.IsVisible());
    // No Hide call comes first: the tip itself has to notice that its owner is gone and forget the
    // pointer.
    grid.reset();
    EXPECT_FALSE(tip.IsVisible());
    EXPECT_EQ(tip.GetOwner(), nullptr);
    // The poll timer finds no grid to read.
    tip.OnPollTimer();
    EXPECT_FALSE(tip.HideIfOutside(cursor));
    QApplication::processEvents();
}

} // namespace

// The marker made by the main frame from its hooks for a view's command, blinking on the frame's
// timer.
#include "tests/diagrams/marker/MarkerFixture.h"

#include <QElapsedTimer>
#include <QtTest/QTest>

#include "gemdi/browser/CZVMainFrame.h"
#include "gemdi/browser/frame/CZVMainFrameEnv.h"
#include "gemdi/browser/frame/ZVFrameCommands.h"
#include "gemdi/diagrams/marker/ZVDiagramMarkerInstall.h"
#include "gemdi/diagrams/views/CZVGEView.h"
#include "tests/platform/fx/FxTestApp.h"

namespace markertest {
namespace {

// Package Shop with class A and B in diagram D; the right moves both boxes.
void twoMovedBoxes(ModelBuilder& b, ModelSide side)
{
    // Each box moves by 5,5 on the right, A from 0,0,10,10 to 5,5,15,15, which gives two
    // differences to walk through. The fixed ids are the same on all sides.
    ISubsystem* shop = b.package("Shop");
    auto* chart = b.make<CGIClassChart>(b.make<IDiagram>(shop, "D"));
    const bool right = side == ModelSide::Right;
    diagramtest::box(b, chart, b.cls(shop, "A"), right ? "5,5,15,15" : "0,0,10,10", diagramtest::fixedId(1));
    diagramtest::box(b, chart, b.cls(shop, "B"), right ? "25,5,35,15" : "20,0,30,10", diagramtest::fixedId(2));
}

class FrameBlinkTest : public MarkerTest {
protected:
    void SetUp() override
    {
        // The application object has to exist before any widget or timer, so it comes before the
        // base set-up.
        fxTestApplication();
        MarkerTest::SetUp();
        CZVMainFrame::GetHooks() = {};
        // Roots the fixture's browser view at the node and hands out its root row, or null when
        // the view refuses the node. The lambda holds this, so TearDown must empty the hooks.
        CZVMainFrame::GetHooks().diagrams.rootBrowserAt = [this](IZVTreeNode* node, bool& ignore) -> IBrNode* {
            ignore = false;
            return view->SetRootNode(node) ? view->GetRootRow() : nullptr;
        };
        // Installed after the hooks were emptied; the other way round the reset would wipe out
        // what it installs.
        installDiagramMarker();
    }
    void TearDown() override
    {
        // The view goes before the frame, and both go before the base class destroys the browser
        // view and the comparison they work on.
        leftView.reset();
        delete frame;
        frame = nullptr;
        CZVMainFrame::GetHooks() = {};
        MarkerTest::TearDown();
    }
    // The frame's marker of the compared diagram, with its views open.
    CZVDiagramMarker* frameMarker()
    {
        open(twoMovedBoxes, false);
        frame = new CZVMainFrame;
        EXPECT_TRUE(frame->LoadFrame(80));
        auto* made = dynamic_cast<CZVDiagramMarker*>(frame->Env().GetDiagramMarker(diagramtest::diagramNode(*comparison)));
        if (made) {
            // The fixture's own marker from open() is dropped, so that the lines in the log come
            // from the frame's marker alone.
            marker.reset();
            views.open(made->GetLeftDiagram(), "L");
            views.open(made->GetRightDiagram(), "R");
            // Empties the log, so a test starts from its own first command.
            views.take();
        }
        return made;
    }
    // The Next command of a left view of the diagram.
    void next(CZVDiagramMarker* walking)
    {
        // The view is made on the first call and kept, so repeated calls go on from the current
        // difference. Side 1 is the left.
        if (!leftView) {
            leftView = std::make_unique<CZVGEView>();
            leftView->SetDiagramInfo(1, walking->GetLeftDiagram());
        }
        leftView->OnNextDifference();
    }

    CZVMainFrame* frame = nullptr;
    std::unique_ptr<CZVGEView> leftView;
};

TEST_F(FrameBlinkTest, FourStepsEvery250MsThenSteadyAndTheTimerStops)
{
    CZVDiagramMarker* walking = frameMarker();
    ASSERT_TRUE(walking);
    next(walking);
    EXPECT_TRUE(frame->HasTimer(IDT_ZV_MARKER_BLINK));
    QElapsedTimer clock;
    clock.start();
    std::vector<qint64> at;
    std::vector<std::string> phases;
    while (clock.elapsed() < 5000 && frame->HasTimer(IDT_ZV_MARKER_BLINK)) {
        // Waiting runs the event loop; without it the frame's timer would never fire. The loop
        // ends when the timer stops, or after 5 seconds if it does not.
        QTest::qWait(5);
        // marks() empties the log, so each line is recorded once, with the time it was first seen.
        for (const std::string& line : marks())
            if (line.starts_with("L ")) {
                at.push_back(clock.elapsed());
                phases.push_back(line);
            }
    }
    EXPECT_FALSE(frame->HasTimer(IDT_ZV_MARKER_BLINK));
    // The blink flag B is on, off, on, off: the last step leaves A marked without it, which is the
    // steady state.
    EXPECT_EQ(phases, (std::vector<std::string>{"L mark g:A CBH 0000ff 0", "L mark g:A C-H 0000ff 0",
                                                "L mark g:A CBH 0000ff 0", "L mark g:A C-H 0000ff 0"}));
    // A tick every 250 ms (a busy machine may deliver one late and the next sooner).
    ASSERT_EQ(at.size(), 4u);
    EXPECT_GE(at[0], 200);
    // Three intervals make 750 ms; 600 leaves room for a late first tick.
    EXPECT_GE(at[3] - at[0], 600);
    EXPECT_TRUE(frame->Env().GetBlinkingMarkers().empty());
}

TEST_F(FrameBlinkTest, NoTimerWithBlinkingOff)
{
    // Set before the comparison exists, so it is kept and written by open() inside frameMarker().
    setting("DiagramViews", "BlinkWalkingThroughDiffs", "FALSE");
    CZVDiagramMarker* walking = frameMarker();
    ASSERT_TRUE(walking);
    // Two steps reach boxes A and B, the third runs past the end and causes the one notice
    // expected below.
    for (int step = 0; step < 3; ++step) {
        next(walking);
        EXPECT_FALSE(frame->HasTimer(IDT_ZV_MARKER_BLINK)) << step;
    }
    EXPECT_EQ(presenter.notices, std::vector<std::string>{"There are no more differences in diagrams"});
}

} // namespace
} // namespace markertest

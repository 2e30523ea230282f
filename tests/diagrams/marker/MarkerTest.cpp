// The marker over a compared class diagram: what it marks in which colour, walking with its
// messages, the blink, highlighting, the ignore flag and the coupled views.
#include "tests/diagrams/marker/MarkerFixture.h"

#include "platform/fx/CWaitCursor.h"

namespace markertest {
namespace {

using diagramtest::box;
using diagramtest::fixedId;

// Package Shop with classes A and B and diagram D showing both; the right moves both boxes and,
// with extraBox, adds a box "Target" without element.
ModelVersion movedBoxes(bool extraBox)
{
    // The builder runs once per side with the same names and ids, so the two models differ only in
    // what depends on side.
    return [extraBox](ModelBuilder& b, ModelSide side) {
        ISubsystem* shop = b.package("Shop");
        IClass* a = b.cls(shop, "A");
        IClass* c = b.cls(shop, "B");
        auto* chart = b.make<CGIClassChart>(b.make<IDiagram>(shop, "D"));
        const bool right = side == ModelSide::Right;
        // Both boxes keep their 10 by 10 size and shift by 5 in x and y, from 0,0,10,10 to
        // 5,5,15,15 here. The id is the same on both sides, and the tests expect one item with a
        // left and a right mark rather than two one-sided ones.
        box(b, chart, a, right ? "5,5,15,15" : "0,0,10,10", fixedId(1));
        box(b, chart, c, right ? "25,5,35,15" : "20,0,30,10", fixedId(2));
        // With no element behind it the box needs a name of its own, which is how it appears in
        // the log as g:Target.
        if (extraBox && right) box(b, chart, nullptr, "40,0,50,10", fixedId(3))->setName("Target");
    };
}

TEST_F(MarkerTest, GraphicalOnlyDifferenceWithAndWithoutIgnoring)
{
    // A recorded mark reads: view, item, flags, colour, line style. The flags are C for current, B
    // for blink on and H for highlighted, with a dash where one is off. Colours are 0x00bbggrr, so
    // 0000ff is red. Ignoring turns the moved boxes black, while Target keeps its 408000 mark but
    // no longer counts for the walk.
    struct Case {
        bool ignore;
        bool firstFound;
        std::vector<std::string> marks;
    } cases[] = {
        {false, true, {"L mark g:A --H 0000ff 0", "R mark g:A --H 0000ff 0", "B mark g:A --H 000000 0",
                       "L mark g:B --H 0000ff 0", "R mark g:B --H 0000ff 0", "B mark g:B --H 000000 0",
                       "R mark g:Target --H 408000 0"}},
        {true, false, {"L mark g:A --H 000000 0", "R mark g:A --H 000000 0", "B mark g:A --H 000000 0",
                       "L mark g:B --H 000000 0", "R mark g:B --H 000000 0", "B mark g:B --H 000000 0",
                       "R mark g:Target --H 408000 0"}},
    };
    for (const Case& c : cases) {
        open(movedBoxes(true), true, c.ignore);
        openViews();
        marker->MarkDifferences(false, false);
        EXPECT_EQ(marks(), c.marks) << c.ignore;
        // Emptied so that the notices checked below can only come from the walk.
        presenter.notices.clear();
        EXPECT_EQ(marker->GoToFirstDifference(true), c.firstFound) << c.ignore;
        EXPECT_EQ(presenter.notices, c.firstFound ? std::vector<std::string>{}
                                                  : std::vector<std::string>{"There are no differences in diagrams"});
        if (!c.firstFound) {
            EXPECT_EQ(presenter.lastFlags & QlMB::IconMask, QlMB::IconInformation);
        }
        // gtest sets the fixture up once per test, so each case rebuilds it by hand. The closing
        // SetUp also leaves a complete fixture for gtest's own TearDown after the last case.
        TearDown();
        SetUp();
    }
}

TEST_F(MarkerTest, NextAfterTheLastTellsThenStartsAgain)
{
    // Without blinking the GoTo calls return false even when they move, so this test reads the
    // position from the marks. marks() also empties the log, which is why each check sees only the
    // latest step.
    setting("DiagramViews", "BlinkWalkingThroughDiffs", "FALSE");
    open(movedBoxes(false), false);
    openViews();
    EXPECT_FALSE(marker->GoToNextDifference(true));
    EXPECT_EQ(marks(), (std::vector<std::string>{"L mark g:A C-H 0000ff 0", "R mark g:A C-H 0000ff 0"}));
    EXPECT_FALSE(marker->GoToNextDifference(true));
    EXPECT_EQ(marks(), (std::vector<std::string>{"L mark g:B C-H 0000ff 0", "R mark g:B C-H 0000ff 0"}));
    // The step past B gives the notice, drops the current item and marks nothing; the call after
    // it therefore begins at A again.
    EXPECT_FALSE(marker->GoToNextDifference(true));
    EXPECT_EQ(presenter.notices, std::vector<std::string>{"There are no more differences in diagrams"});
    EXPECT_EQ(marker->GetCurrentItem(), nullptr);
    EXPECT_TRUE(marks().empty());
    EXPECT_FALSE(marker->GoToNextDifference(true));
    EXPECT_EQ(marks(), (std::vector<std::string>{"L mark g:A C-H 0000ff 0", "R mark g:A C-H 0000ff 0"}));
    // There is nothing before A, but with false the marker stays silent: the one notice counted is
    // still the one from passing the end.
    EXPECT_FALSE(marker->GoToPreviousDifference(false));
    EXPECT_EQ(presenter.notices.size(), 1u);
    EXPECT_FALSE(marker->GoToLastDifference(true));
    EXPECT_EQ(marks(), (std::vector<std::string>{"L mark g:B C-H 0000ff 0", "R mark g:B C-H 0000ff 0"}));
    EXPECT_EQ(marker->GetBlinkCounter(), 0);
}

TEST_F(MarkerTest, InterruptedBlinkEndsInItsNormalMark)
{
    open(movedBoxes(false), false);
    openViews();
    ASSERT_TRUE(marker->GoToFirstDifference(true));
    // Starting a blink only loads the counter; no mark is sent until the first BlinkStep.
    EXPECT_EQ(marker->GetBlinkCounter(), 4);
    EXPECT_TRUE(marks().empty());
    EXPECT_FALSE(marker->BlinkStep(true));
    EXPECT_EQ(views.take(), (std::vector<std::string>{"L show", "R show", "L mark g:A CBH 0000ff 0",
                                                      "R mark g:A CBH 0000ff 0", "L refresh", "R refresh"}));
    // Next at once: the first blink ends steady before the new one starts.
    ASSERT_TRUE(marker->GoToNextDifference(true));
    // A gets its steady mark, without the B flag, before the walk leaves it. Without this it would
    // stay in the blink-on state. Box B has no mark yet because its own blink has not stepped.
    EXPECT_EQ(marks(), (std::vector<std::string>{"L mark g:A C-H 0000ff 0", "R mark g:A C-H 0000ff 0"}));
    std::vector<std::string> phases;
    std::vector<bool> over;
    // The four steps run on, off, on, off. Only the last returns true, so a finished blink leaves
    // the steady mark behind.
    for (int step = 0; step < 4; ++step) {
        over.push_back(marker->BlinkStep(false));
        // Both views get the same phases, so the left one is enough.
        for (const std::string& line : marks())
            if (line.starts_with("L ")) phases.push_back(line);
    }
    EXPECT_EQ(phases, (std::vector<std::string>{"L mark g:B CBH 0000ff 0", "L mark g:B C-H 0000ff 0",
                                                "L mark g:B CBH 0000ff 0", "L mark g:B C-H 0000ff 0"}));
    EXPECT_EQ(over, (std::vector<bool>{false, false, false, true}));
}

TEST_F(MarkerTest, HighlightOffKeepsOnlyTheCurrentMark)
{
    setting("DiagramViews", "BlinkWalkingThroughDiffs", "FALSE");
    // The style shows as the last field of the marks below: 2 here, against 0 in the tests that
    // leave this setting alone.
    setting("DiagramViews", "InheritedLineStyle", "Dotted");
    open(movedBoxes(false), false);
    openViews();
    // Switching off clears both views and sends no new marks, as there is no current item yet.
    marker->ToggleHighlight();
    EXPECT_FALSE(marker->IsHighlightOn());
    EXPECT_EQ(views.take(), (std::vector<std::string>{"L show", "R show", "L clear", "R clear", "L refresh",
                                                      "R refresh"}));
    marker->GoToFirstDifference(true);
    // The current item is still marked, but black and without the H flag.
    EXPECT_EQ(marks(), (std::vector<std::string>{"L mark g:A C-- 000000 2", "R mark g:A C-- 000000 2"}));
    marker->ToggleHighlight();
    // Switching on again marks everything: two items on two sides.
    EXPECT_EQ(marks().size(), 4u);
}

TEST_F(MarkerTest, IgnoreFlagDropsTheCurrentItemAndRemarksQuietly)
{
    open(movedBoxes(false), false);
    openViews();
    ASSERT_TRUE(marker->GoToFirstDifference(true));
    // One step leaves the blink half done with its mark on, the state the flag change has to clean
    // up.
    marker->BlinkStep(true);
    views.take();
    marker->SetIgnoreGraphicalDifferences(true);
    // The order matters: the running blink first ends in its steady mark, then the views are
    // cleared, and only then are both items marked again, black and without the C flag. Clearing
    // first would let the late blink mark survive.
    EXPECT_EQ(views.take(), (std::vector<std::string>{"L mark g:A C-H 0000ff 0", "R mark g:A C-H 0000ff 0",
                                                      "L refresh", "R refresh", "L clear", "R clear",
                                                      "L mark g:A --H 000000 0", "R mark g:A --H 000000 0",
                                                      "L mark g:B --H 000000 0", "R mark g:B --H 000000 0",
                                                      "L refresh", "R refresh"}));
    EXPECT_EQ(marker->GetCurrentItem(), nullptr);
    EXPECT_EQ(marker->GetBlinkCounter(), 0);
    // Both differences are purely graphical, so with the flag set the walk has nowhere to go.
    EXPECT_FALSE(marker->GoToFirstDifference(false));
}

// The merge view stands in for one of a graphically merged diagram.
class MergeViewMarker : public CZVDiagramMarker {
public:
    using CZVDiagramMarker::CZVDiagramMarker;
    IZVMarkedView* GetMergeView() override { return merge; }
    // Null until a test sets it; the marker does not own the view.
    IZVMarkedView* merge = nullptr;
};

TEST_F(MarkerTest, SynchronizedScrollingOffAndOnCouplesAgainWithTheMergeView)
{
    open(movedBoxes(false), true);
    openViews();
    std::vector<std::string> log;
    // It writes to the same log as the other views, so its place in the coupling order can be
    // checked. Declared before the marker that points to it, it also outlives that marker.
    RecordingView merge("M", views.log);
    MergeViewMarker coupled(view->GetRootRow(), false);
    coupled.merge = &merge;
    EXPECT_FALSE(coupled.IsSynchronizedScrolling());
    coupled.ToggleSynchronizedScrolling();
    // The first coupling sets the four options once and then adds the views, the merge view last.
    EXPECT_EQ(views.take(), (std::vector<std::string>{"sync zoom on", "sync h on", "sync v on", "sync destroy on",
                                                      "sync add L", "sync add R", "sync add B", "sync add M"}));
    coupled.ToggleSynchronizedScrolling();
    EXPECT_EQ(views.take(), std::vector<std::string>{"sync remove all"});
    coupled.ToggleSynchronizedScrolling();
    // Coupling again only adds the views: the options are not sent a second time because the same
    // synchronizer is reused, as the count of one below confirms.
    EXPECT_EQ(views.take(), (std::vector<std::string>{"sync add L", "sync add R", "sync add B", "sync add M"}));
    EXPECT_EQ(views.synchronizers, 1);
    // Turned on by the setting, the first connection couples at once.
    setting("DiagramViews", "SynchronizedScrolling", "TRUE");
    // The setting must be written before this marker is built, since it already reports scrolling
    // as on before anything is connected.
    CZVDiagramMarker fromSetting(view->GetRootRow(), false);
    EXPECT_TRUE(fromSetting.IsSynchronizedScrolling());
    fromSetting.ConnectViewPortSynchronizer();
    // Four options and the three views L, R and B; this marker has no merge view.
    EXPECT_EQ(views.take().size(), 7u);
}

// Counts whether a wait cursor shows while the marker reads the rows.
class WaitCheckingRow : public GraphicRow {
public:
    using GraphicRow::GraphicRow;
    // Each read is counted by the cursor state at that moment, then passed on to the real row.
    IZVTreeNode* getTreeNode() const override
    {
        (CWaitCursor::IsActive() ? withCursor : withoutCursor)++;
        return GraphicRow::getTreeNode();
    }
    // Static because the factory makes the rows and the test never holds one; they must be reset
    // before each measurement.
    static inline int withCursor = 0;
    static inline int withoutCursor = 0;
};

TEST_F(MarkerTest, CollectsUnderAWaitCursorAndThenAsksItsNodeNotItsRow)
{
    // Installed before the model is opened, so that the rows built for graphical objects are the
    // counting ones.
    IBrNodeFactory::installMaker(IBrNodeFactory::Rule::CGIObjectDouble,
                                 {[](IZVTreeNode* node) { return dynamic_cast<IZVCGIObjectDouble*>(node) != nullptr; },
                                  [](CDBrowserViewModel* v, IZVTreeNode* node) -> std::unique_ptr<IBrNode> {
                                      return std::make_unique<WaitCheckingRow>(v, node);
                                  }});
    open(movedBoxes(false), false);
    // Opening may already have read rows; from here on only the marker's constructor is measured.
    WaitCheckingRow::withCursor = WaitCheckingRow::withoutCursor = 0;
    marker = std::make_unique<CZVDiagramMarker>(view->GetRootRow(), false);
    // Without this check the zero below would also pass if no row had been read at all.
    EXPECT_GT(WaitCheckingRow::withCursor, 0);
    EXPECT_EQ(WaitCheckingRow::withoutCursor, 0);
    EXPECT_FALSE(CWaitCursor::IsActive());
    EXPECT_EQ(marker->GetItems().size(), 2u);
    // Re-rooting deletes the rows; the marker goes on with its node.
    ASSERT_TRUE(view->SetRootNode(comparison->root()));
    openViews();
    EXPECT_TRUE(marker->HasOpenView());
    EXPECT_EQ(marker->GetMergeView(), nullptr);
    marker->MarkDifferences(false, false);
    // Two items on two sides, marked although the rows they were collected from are gone.
    EXPECT_EQ(marks().size(), 4u);
    views.close(marker->GetLeftDiagram());
    views.close(marker->GetRightDiagram());
    // The marker looks at the views' present state, so closing both is enough to change the
    // answer.
    EXPECT_FALSE(marker->HasOpenView());
}

} // namespace
} // namespace markertest

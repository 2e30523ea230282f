// The frame's environment operations that reach other parts: diagram markers and blinking, output
// windows and printing, the compared-units bar, progress bars and undo.
#include "tests/browser/frame/FrameFixture.h"

#include <QAction>
#include <QProgressBar>
#include <QStatusBar>
#include <QToolBar>

#include "gemdi/app/CZeltaVineApp.h"
#include "gemdi/browser/frame/ActualPMeterGUI.h"
#include "gemdi/browser/frame/CStatusLineProgressBar.h"
#include "gemdi/browser/frame/CZVDocListWindow.h"
#include "gemdi/browser/frame/CZVFileNamesBar.h"
#include "gemdi/browser/frame/ZVFrameCommands.h"
#include "gemdi/browser/frame/ZVToolbarPictures.h"
#include "gemdi/browser/frame/ZeltaVineProgressMeterEnterExit.h"
#include "platform/repository/IQLXZeltaVineProgressMeter.h"

#include <QElapsedTimer>
#include <QThread>
#include "gemdi/browser/grid/CSuperGridItemInfo.h"
#include "platform/fx/CCmdUI.h"

namespace frametest {
namespace {

// Markers made through the frame's hooks: every node is rooted at a row of its own.
class MarkerTest : public FrameTest {
protected:
    // The base SetUp resets all hooks, so it has to run before the two marker hooks are set.
    void SetUp() override
    {
        FrameTest::SetUp();
        MakeFrame();
        auto& hooks = CZVMainFrame::GetHooks().diagrams;
        hooks.rootBrowserAt = [this](IZVTreeNode* node, bool& ignore) {
            ignore = ignoreFlag;
            // Gives each node a row address of its own, one byte past the node. It is a token to
            // compare with null or with other rows and must never be dereferenced.
            return rootable ? reinterpret_cast<IBrNode*>(reinterpret_cast<char*>(node) + 1) : nullptr;
        };
        hooks.makeMarker = [this](IBrNode* row, bool ignore) {
            auto marker = std::make_unique<FakeMarker>();
            marker->row = row;
            // ignored keeps every flag the marker is given, in order: the first entry comes from
            // its making, and back() is the latest.
            marker->ignored.push_back(ignore);
            marker->deletions = &deleted;
            // The unique_ptr hands the marker over to its caller, and made keeps only a plain
            // pointer. Once a marker has been dropped, its entry in made must not be read.
            made.push_back(marker.get());
            return marker;
        };
    }
    // Valid for i from 0 to 3. The nodes are addresses only, with no tree node behind them.
    IZVTreeNode* node(int i) { return reinterpret_cast<IZVTreeNode*>(&nodes[i]); }

    long nodes[4] = {};
    bool rootable = true;
    bool ignoreFlag = false;
    // Markers count their deletion here. TearDown destroys the frame while this member still
    // exists, so markers that live to the end can still write to it.
    int deleted = 0;
    std::vector<FakeMarker*> made;
};

TEST_F(MarkerTest, AMarkerIsMadeOnceAndGivenTheNewRowLater)
{
    CZVMainFrameEnv& env = frame->Env();
    ignoreFlag = true;
    auto* first = env.GetDiagramMarker(node(0));
    ASSERT_TRUE(first);
    ASSERT_EQ(made.size(), 1u);
    EXPECT_EQ(made[0]->ignored, std::vector<bool>{true});
    // A marker made afresh would not have this value, so finding 7 again proves that the second
    // request returned the same object.
    made[0]->steps = 7;   // its state
    // Cleared so that the check below can tell whether the second request sets the row again.
    made[0]->row = nullptr;
    EXPECT_EQ(env.GetDiagramMarker(node(0)), first);
    EXPECT_EQ(made.size(), 1u);
    EXPECT_EQ(made[0]->steps, 7);
    EXPECT_NE(made[0]->row, nullptr);
    EXPECT_EQ(env.FindDiagramMarker(node(0)), first);
    EXPECT_EQ(env.FindDiagramMarker(node(1)), nullptr);
    // A node the browser cannot be rooted at has none.
    rootable = false;
    EXPECT_EQ(env.GetDiagramMarker(node(1)), nullptr);
}

TEST_F(MarkerTest, BlinkingListsAMarkerOnceAndTheTimerStopsAfterTheLast)
{
    CZVMainFrameEnv& env = frame->Env();
    auto* a = env.GetDiagramMarker(node(0));
    auto* b = env.GetDiagramMarker(node(1));
    // With 1 and 3 steps the first tick finishes a and leaves b with two to go; the third tick
    // finishes b and with it the timer.
    made[0]->stepsToFinish = 1;
    made[1]->stepsToFinish = 3;
    env.StartBlinking(a);
    EXPECT_TRUE(frame->HasTimer(IDT_ZV_MARKER_BLINK));
    // Starting a marker that already blinks must not list it twice, so the count below is 2 and
    // not 3.
    env.StartBlinking(a);
    env.StartBlinking(b);
    EXPECT_EQ(env.GetBlinkingMarkers().size(), 2u);
    frame->OnTimer(IDT_ZV_MARKER_BLINK);   // a finishes
    EXPECT_EQ(env.GetBlinkingMarkers(), std::vector<IZVDiagramMarker*>{b});
    EXPECT_TRUE(frame->HasTimer(IDT_ZV_MARKER_BLINK));
    frame->OnTimer(IDT_ZV_MARKER_BLINK);
    frame->OnTimer(IDT_ZV_MARKER_BLINK);   // b finishes
    EXPECT_TRUE(env.GetBlinkingMarkers().empty());
    EXPECT_FALSE(frame->HasTimer(IDT_ZV_MARKER_BLINK));
    // An empty list when the timer fires stops it too.
    env.StartBlinking(a);
    // Deletes both markers and leaves the blinking list empty. a, b and the entries of made are
    // invalid from here on; the tick that follows has nothing to advance and must end with the
    // timer stopped.
    env.RemoveAllDiagramMarkers();
    EXPECT_EQ(deleted, 2);
    frame->OnTimer(IDT_ZV_MARKER_BLINK);
    EXPECT_FALSE(frame->HasTimer(IDT_ZV_MARKER_BLINK));
}

TEST_F(MarkerTest, MarkersWithoutAnOpenViewAreDroppedAlsoWhenBlinking)
{
    CZVMainFrameEnv& env = frame->Env();
    env.GetDiagramMarker(node(0));
    auto* b = env.GetDiagramMarker(node(1));
    env.StartBlinking(b);
    made[1]->openView = false;
    // This lookup of another node is what drops the marker whose view has closed: deleted goes to
    // 1, and b also leaves the blinking list, which would otherwise hold a dangling pointer.
    EXPECT_EQ(env.FindDiagramMarker(node(0)), static_cast<IZVDiagramMarker*>(made[0]));
    EXPECT_EQ(deleted, 1);
    EXPECT_EQ(env.GetMarkerCount(), 1u);
    EXPECT_TRUE(env.GetBlinkingMarkers().empty());
    // The ignore flag goes to the markers with an open view.
    env.SetIgnoreOnOpenMarkers(true);
    // Only made[0] may be read here, because the marker behind made[1] has been deleted.
    EXPECT_EQ(made[0]->ignored.back(), true);
}

TEST_F(FrameTest, ShowOutputWindowPrefersAVisibleFloatingBar)
{
    CZVMainFrame& f = MakeFrame();
    ASSERT_EQ(bars.size(), 1u);
    FakeOutputBar* main = bars[0];
    EXPECT_TRUE(main->GetDock()->isHidden());
    // A kind the main bar does not hold makes no floating bar.
    main->kinds = {0, 1};
    // The message returns 0 both when a bar is made and when the kind is not held, so the number
    // of bars has to be checked as well. It returns -1 when the making itself fails.
    EXPECT_EQ(f.SendMessage(WM_ZV_NEW_OUTPUT_BAR, 2), 0);
    EXPECT_EQ(bars.size(), 1u);
    main->kinds = {0, 1, 2};
    // Makes the fixture's hook return null, as if the bar could not be made.
    failNextBar = true;
    EXPECT_EQ(f.SendMessage(WM_ZV_NEW_OUTPUT_BAR, 1), -1);
    failNextBar = false;
    EXPECT_EQ(f.SendMessage(WM_ZV_NEW_OUTPUT_BAR, 1), 0);
    ASSERT_EQ(bars.size(), 2u);
    FakeOutputBar* floating = bars[1];
    EXPECT_TRUE(floating->GetDock()->isFloating());
    EXPECT_EQ(floating->GetDock()->windowTitle(), "Window 1");
    // The preference is for a floating bar that is visible, so the frame and the dock are really
    // shown in this test.
    f.show();
    floating->GetDock()->show();

    // The token names the bar first and the kind second: (1, 1) is kind 1 in the floating bar. The
    // main bar stays hidden and gets no tab activated.
    EXPECT_EQ(f.Env().ShowOutputWindow(enumZVOutpuWindow::MergeActivityLog), windowToken(1, 1));
    EXPECT_TRUE(main->GetDock()->isHidden());
    EXPECT_TRUE(main->activated.empty());
    // A kind the floating bar lacks: the main bar is shown with that tab in front.
    EXPECT_EQ(f.Env().ShowOutputWindow(enumZVOutpuWindow::MergeReport), windowToken(0, 2));
    EXPECT_FALSE(main->GetDock()->isHidden());
    EXPECT_EQ(main->activated, std::vector<int>{2});
    EXPECT_EQ(f.Env().GetOutputWindow(enumZVOutpuWindow::DiffReport), windowToken(0, 0));
    // The bar goes away.
    f.RemoveExtraOutputBar(nullptr);
    f.RemoveExtraOutputBar(floating);
    EXPECT_TRUE(f.GetExtraOutputBars().empty());
    f.hide();
}

TEST_F(FrameTest, PrintActsOnlyWithTheFocusInADockedOutputBar)
{
    CZVMainFrame& f = MakeFrame();
    ASSERT_EQ(f.SendMessage(WM_ZV_NEW_OUTPUT_BAR, 0), 0);
    FakeOutputBar* main = bars[0];
    FakeOutputBar* floating = bars[1];
    struct Case {
        const char* where;
        FakeOutputBar* focusIn;
        bool enabled;
    };
    for (const Case& c : {Case{"nowhere", nullptr, false}, Case{"docked", main, true}, Case{"floating", floating, false}}) {
        SCOPED_TRACE(c.where);
        // At most one bar reports a focused window in each case; in the first case neither does.
        main->focused = c.focusIn == main ? windowToken(0, 1) : nullptr;
        floating->focused = c.focusIn == floating ? windowToken(1, 0) : nullptr;
        main->printed.clear();
        floating->printed.clear();
        EXPECT_EQ(UpdateState(ID_ZV_PRINT_ACTIVE).first, c.enabled);
        EXPECT_EQ(UpdateState(ID_FILE_PRINT_PREVIEW).first, c.enabled);
        // Called directly, so the disabled state of the command does not stop it. The handler has
        // to look at the focus itself and print nothing in the first and last case.
        f.OnPrintActive();
        EXPECT_EQ(main->printed.size(), c.enabled ? 1u : 0u);
        EXPECT_TRUE(floating->printed.empty());
    }
}

TEST_F(FrameTest, TheHighlightButtonGetsItsOwnPictureBack)
{
    CZVMainFrame& f = MakeFrame();
    QAction* button = nullptr;
    for (QAction* a : f.GetMainToolbar()->actions())
        if (a->data().toUInt() == ID_ZV_HIGHLIGHT_DIFFERENCES) button = a;
    ASSERT_TRUE(button);
    // Taken before the picture is changed. Images compare pixel by pixel, which icons and pixmaps
    // do not offer.
    const QImage own = button->icon().pixmap(16, 16).toImage();
    f.Env().SetHighlightButtonState(false);
    EXPECT_NE(button->icon().pixmap(16, 16).toImage(), own);
    f.Env().SetHighlightButtonState(true);
    EXPECT_EQ(button->icon().pixmap(16, 16).toImage(), own);
    EXPECT_TRUE(button->isCheckable());
}

// --- compared units

std::vector<std::string> rowTexts(CSuperGridCtrl& grid)
{
    std::vector<std::string> texts;
    for (int i = 0; i < grid.GetRootCount(); ++i) {
        const CSuperGridItemInfo* info = CSuperGridCtrl::GetData(grid.GetRootItem(i));
        texts.push_back(info->GetItemText() + "|" + info->GetSubItem(1));
    }
    return texts;
}

TEST_F(FrameTest, TheComparedUnitsBarListsEachSide)
{
    CZVMainFrame& f = MakeFrame();
    CZVFileNamesBar* bar = f.GetComparedUnitsBar();
    CSuperGridCtrl& grid = bar->List()->Grid();
    EXPECT_EQ(bar->windowTitle(), "Compared Units");
    EXPECT_EQ(bar->Tabs()->tabText(0), "Compared Units");
    ASSERT_EQ(grid.GetColumnCount(), 2);
    EXPECT_EQ(grid.GetColumnHeading(0), "Alias");
    EXPECT_EQ(grid.GetColumnHeading(1), "Quillane Unit File Name");
    EXPECT_EQ(grid.GetRootCount(), 0);

    struct Case {
        std::vector<std::string> names;
        std::vector<std::string> rows;
    };
    const Case cases[] = {
        {{"Left", "l.zvu", "Right", "r.zvu"}, {"Left|l.zvu", "Right|r.zvu"}},
        {{"Left", "l.zvu", "Right (Empty)", "r.zvu", "Base", "b.zvu"}, {"Left|l.zvu", "Right (Empty)|r.zvu", "Base|b.zvu"}},
        // An incomplete last pair is dropped.
        {{"Left", "l.zvu", "Right"}, {"Left|l.zvu"}},
    };
    for (const Case& c : cases) {
        // Each call replaces the rows of the previous one and adds no columns. In the last case
        // "Right" has no file name after it, so a single row remains.
        f.Env().SetComparedUnitsFileNames(c.names);
        EXPECT_EQ(rowTexts(grid), c.rows);
        EXPECT_EQ(grid.GetColumnCount(), 2);
    }
    // Clearing removes the rows but keeps the columns and their headings.
    EXPECT_EQ(f.Env().ClearComparedUnitsFileNames(), 0);
    EXPECT_EQ(grid.GetRootCount(), 0);
    EXPECT_EQ(grid.GetColumnHeading(0), "Alias");
}

TEST(DocListWidths, TheLastColumnTakesWhatIsLeftWhenThereIsRoom)
{
    struct Case {
        std::vector<int> measured;
        int client;
        std::vector<int> widths;
    };
    // Every column but the last keeps its measured width. The last gets the client width less 4
    // and less the others, if that is more than 50: 400 - 4 - 40 = 356. It may end up narrower
    // than measured, as 95 - 4 - 40 = 51 shows against 90. No columns give no widths.
    const Case cases[] = {
        {{40, 90}, 400, {40, 356}},
        {{40, 90}, 95, {40, 51}},     // 51 left: taken
        {{40, 90}, 94, {40, 90}},     // 50 left: its own width
        {{40, 300}, 60, {40, 300}},
        {{}, 100, {}},
    };
    for (const Case& c : cases) EXPECT_EQ(CZVDocListWindow::FitWidths(c.measured, c.client), c.widths);
}

// --- progress

TEST(StatusLinePercentage, ATotalOfZeroShowsAllAndNothingShowsMore)
{
    struct Case {
        std::uint32_t position, total, percent;
    };
    // The result is rounded down, so 1 of 3 is 33 and 1 of 1000001 is 0. Position 15 of 10 stops
    // at 100, and a total of 0 gives 100 without dividing by it.
    for (const Case& c : {Case{0, 10, 0}, Case{1, 10, 10}, Case{5, 10, 50}, Case{10, 10, 100}, Case{15, 10, 100},
                          Case{0, 0, 100}, Case{7, 0, 100}, Case{1, 3, 33}, Case{1, 1000001, 0}})
        EXPECT_EQ(CStatusLineProgressBar::Percentage(c.position, c.total), c.percent) << c.position << "/" << c.total;
}

TEST_F(FrameTest, ProgressTasksShowInTheStatusLine)
{
    CZVMainFrame& f = MakeFrame();
    f.show();
    ASSERT_EQ(IPMeterGUI::_thePMeterGUI, ActualPMeterGUI::Install());
    IEnvironmentGUIInterface_Classic* gui = IAbsEnvironmentInterface::CurrentEnvironmentGUIInterface();
    ASSERT_TRUE(gui);
    CZVMainFrameEnv& env = f.Env();

    // Nine steps: a total of 10 that shows 10 percent at once.
    ASSERT_TRUE(gui->BeginProgressTask(0, "Loading", 9));
    auto* bar = dynamic_cast<CStatusLineProgressBar*>(env.GetProgressTaskBar());
    ASSERT_TRUE(bar);
    EXPECT_EQ(bar->GetTotal(), 10u);
    EXPECT_EQ(bar->GetShownPercentage(), 10u);
    EXPECT_EQ(bar->GetControlValue(), 10);
    ASSERT_TRUE(bar->GetControl());
    EXPECT_EQ(bar->GetControl()->parentWidget(), f.GetStatusBarWidget());
    EXPECT_TRUE(bar->GetControl()->isVisible());
    // The second task is refused and the first one's bar stays in use, so the steps below still go
    // to it.
    EXPECT_FALSE(gui->BeginProgressTask(0, "Second", 3));   // one at a time
    for (int i = 0; i < 9; ++i) gui->StepProgress(0, 1);
    EXPECT_EQ(bar->GetShownPercentage(), 100u);
    EXPECT_EQ(bar->GetControlValue(), 100);
    gui->EndProgressTask();
    // The bar was deleted with its task, so bar must not be used until it is set again below.
    EXPECT_EQ(env.GetProgressTaskBar(), nullptr);
    EXPECT_EQ(f.GetStatusBarWidget()->findChild<QProgressBar*>(), nullptr);
    gui->EndProgressTask();   // nothing active: nothing happens

    // An unknown count barely moves.
    ASSERT_TRUE(gui->BeginProgressTask(0, "Counting", -1));
    bar = dynamic_cast<CStatusLineProgressBar*>(env.GetProgressTaskBar());
    EXPECT_EQ(bar->GetTotal(), 1000001u);
    gui->StepProgress(0, 5000);
    EXPECT_EQ(bar->GetShownPercentage(), 0u);
    gui->EndProgressTask();

    // Falling back advances the control by one; finishing fills it.
    IPMeterGUI* meter = IPMeterGUI::_thePMeterGUI;
    IStatusLineProgressBar* raw = meter->CreateBar(10, "Saving");
    auto* direct = dynamic_cast<CStatusLineProgressBar*>(raw);
    meter->SetBarPosition(raw, 4);
    EXPECT_EQ(direct->GetControlValue(), 40);
    meter->SetBarPosition(raw, 2);
    EXPECT_EQ(direct->GetShownPercentage(), 20u);
    // The percentage follows the position down to 20, but the control goes from 40 to 41, so the
    // user never sees it move backwards.
    EXPECT_EQ(direct->GetControlValue(), 41);
    meter->SetBarPosition(raw, 4);
    // The control moves by the change in percentage and not to the percentage itself: from 20 to
    // 40 is 20 more, and 41 + 20 = 61.
    EXPECT_EQ(direct->GetControlValue(), 61);
    direct->Finish();
    EXPECT_EQ(direct->GetControlValue(), 100);
    meter->ResetBar(raw);
    EXPECT_EQ(direct->GetShownPercentage(), 0u);
    // raw and direct name the same bar, and both are invalid after this.
    meter->DestroyBar(raw);
    // A total of 0 from a library caller shows 100 percent, never more.
    raw = meter->CreateBar(0, "Empty");
    meter->SetBarPosition(raw, 3);
    EXPECT_EQ(dynamic_cast<CStatusLineProgressBar*>(raw)->GetControlValue(), 100);
    meter->DestroyBar(raw);
    f.hide();
}

TEST_F(FrameTest, DestroyingABarAtFortyPercentFillsItFirst)
{
    CZVMainFrame& f = MakeFrame();
    IPMeterGUI* meter = ActualPMeterGUI::Install();
    IStatusLineProgressBar* raw = meter->CreateBar(10, "Loading");
    QProgressBar* control = dynamic_cast<CStatusLineProgressBar*>(raw)->GetControl();
    ASSERT_TRUE(control);
    std::vector<int> values;
    // The control is gone once DestroyBar returns, so the fill to 100 can be seen only through its
    // signal. The signal is sent on a change of value, so the list holds just the two steps 40 and
    // 100.
    QObject::connect(control, &QProgressBar::valueChanged, [&values](int v) { values.push_back(v); });
    meter->SetBarPosition(raw, 4);
    meter->DestroyBar(raw);
    EXPECT_EQ(values, (std::vector<int>{40, 100}));
    EXPECT_EQ(f.GetStatusBarWidget()->findChild<QProgressBar*>(), nullptr);
}

TEST_F(FrameTest, AComparisonScopeShowsABusyBarRepaintedAtMostEvery100ms)
{
    CZVMainFrame& f = MakeFrame();
    f.show();
    QElapsedTimer clock;
    {
        // The outermost scope owns the bar. The nested one below only raises the depth, and the
        // bar goes when the outer scope ends.
        ZeltaVineProgressMeterEnterExit outer;
        clock.start();
        {
            ZeltaVineProgressMeterEnterExit inner;   // nested: the same bar
            EXPECT_EQ(ZeltaVineProgressMeterEnterExit::Depth(), 2);
            auto* busy = f.GetStatusBarWidget()->findChild<QProgressBar*>("StatusBusyBar");
            ASSERT_TRUE(busy);
            EXPECT_TRUE(busy->isVisible());
            // Ticks about once a millisecond for 350 ms. msleep does not run the event loop, so
            // the repaints counted below come from the ticks themselves.
            while (clock.elapsed() < 350) {
                IQLXZeltaVineProgressMeter::tickDiff(1);
                QThread::msleep(1);
            }
        }
        EXPECT_EQ(ZeltaVineProgressMeterEnterExit::Depth(), 1);
    }
    const int repaints = ZeltaVineProgressMeterEnterExit::Repaints();
    EXPECT_GE(repaints, 2);
    // The limit is one repaint for each full interval plus the first one: at 350 ms and an
    // interval of 100 ms that is 3 + 1 = 4. The clock is read after the scope has ended, so the
    // limit is never too strict.
    EXPECT_LE(repaints, int(clock.elapsed() / ZeltaVineProgressMeterEnterExit::kRepaintMs) + 1);
    EXPECT_EQ(f.GetStatusBarWidget()->findChild<QProgressBar*>("StatusBusyBar"), nullptr);
    EXPECT_EQ(IQLXZeltaVineProgressMeter::installed(), nullptr);
    f.hide();
}

TEST(StatusLineProgressBarAlone, WithoutTheProgramsInterfaceItHasNoControls)
{
    // The test means something only with no frame alive, so it stops here if an earlier test has
    // left one.
    ASSERT_EQ(IZeltaVineEnvInterface::Instance(), nullptr);
    CStatusLineProgressBar bar(10, "Loading");
    bar.SetPosition(5);
    // -1 stands for "no control". The percentage is still worked out from the position: 5 of 10 is
    // 50.
    EXPECT_EQ(bar.GetControlValue(), -1);
    EXPECT_EQ(bar.GetShownPercentage(), 50u);
}

} // namespace
} // namespace frametest

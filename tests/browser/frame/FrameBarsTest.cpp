// The main frame's bars: what shows at start, toggles and what closing writes; the commands'
// update rules; the status texts.
#include "tests/browser/frame/FrameFixture.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QStatusBar>
#include <QTest>
#include <QToolBar>

#include "gemdi/app/CZeltaVineApp.h"
#include "gemdi/browser/frame/CZVFileNamesBar.h"
#include "gemdi/browser/frame/ZVFrameCommands.h"
#include "platform/fx/FxDefs.h"
#include "platform/repository/CAbsTextConvertor.h"
#include "platform/repository/Undoer.h"

namespace frametest {
namespace {

// A widget inside a window that is not on screen is never isVisible(), and most tests here leave
// the frame unshown, so the bar's own hidden flag is read instead. A null widget counts as not
// shown.
bool shown(const QWidget* w) { return w && !w->isHidden(); }

// Reads the command id from each action's data and puts 0 where a separator stands, so one list
// comparison checks both the order of the commands and their grouping.
std::vector<unsigned> buttonIds(const QToolBar* toolbar)
{
    std::vector<unsigned> ids;
    for (QAction* a : toolbar->actions()) ids.push_back(a->isSeparator() ? 0 : a->data().toUInt());
    return ids;
}

TEST_F(FrameTest, BarVisibilityFollowsTheSwitchesUnlessTheyAreIgnored)
{
    struct Case {
        // A null switch means the key is absent from the profile, which is not the same as
        // "FALSE": the status bar and toolbar show when their keys are missing.
        const char* ignore;
        const char* output;
        const char* units;
        const char* status;
        const char* toolbar;
        bool outputShown, unitsShown, statusShown, toolbarShown;
    };
    const Case cases[] = {
        // First start: nothing in the profile.
        {nullptr, nullptr, nullptr, nullptr, nullptr, false, false, true, true},
        {nullptr, "TRUE", "TRUE", "FALSE", "FALSE", true, true, false, false},
        {nullptr, "FALSE", "TRUE", "TRUE", "FALSE", false, true, true, false},
        // Ignored in any letter case: the defaults whatever the switches say.
        {"TRUE", "TRUE", "TRUE", "FALSE", "FALSE", false, false, true, true},
        {"true", "TRUE", "TRUE", "FALSE", "FALSE", false, false, true, true},
        {"True", "TRUE", "TRUE", "FALSE", "FALSE", false, false, true, true},
        {"FALSE", "TRUE", "TRUE", "FALSE", "FALSE", true, true, false, false},
    };
    for (const Case& c : cases) {
        // A std::string must not be built from a null pointer, so an absent switch is traced as
        // "-".
        SCOPED_TRACE(std::string(c.ignore ? c.ignore : "-") + " " + (c.output ? c.output : "-"));
        WriteGeneral("IgnoreBrowserViewSettings", c.ignore);
        WriteGeneral("MenuViewOutputWindow", c.output);
        WriteGeneral("MenuViewComparedUnits", c.units);
        WriteGeneral("MenuViewStatusBar", c.status);
        WriteGeneral("MenuViewToolbar", c.toolbar);
        // The switches are written before this call because the frame takes up its bars'
        // visibility while it loads. MakeFrame also destroys the frame of the previous round and
        // empties bars, so bars[0] is the main output bar of the new frame.
        CZVMainFrame& f = MakeFrame();
        ASSERT_FALSE(bars.empty());
        EXPECT_EQ(shown(bars[0]->GetDock()), c.outputShown);
        EXPECT_EQ(shown(f.GetComparedUnitsBar()), c.unitsShown);
        EXPECT_EQ(shown(f.GetStatusBarWidget()), c.statusShown);
        EXPECT_EQ(shown(f.GetMainToolbar()), c.toolbarShown);
        // The other bars do not follow the switches.
        EXPECT_TRUE(shown(f.GetUndoToolbar()));
        EXPECT_TRUE(shown(f.GetZoomToolbar()));
        EXPECT_FALSE(shown(f.GetStatechartToolbar()));
        EXPECT_FALSE(shown(f.GetActivityToolbar()));
    }
}

TEST_F(FrameTest, TheToolbarsCarryTheirCommandsInOrder)
{
    CZVMainFrame& f = MakeFrame();
    const std::vector<unsigned> main{38914, 0,     38924, 38923, 0,     38013, 38012, 0,     42059,
                                     38902, 38903, 42060, 0,     38904, 38907, 0,     57609, 38944};
    EXPECT_EQ(buttonIds(f.GetMainToolbar()), main);
    EXPECT_EQ(buttonIds(f.GetZoomToolbar()), (std::vector<unsigned>{36790, 36791, 44563, 44545, 44560, 36811, 0, 64310}));
    EXPECT_EQ(buttonIds(f.GetUndoToolbar()), (std::vector<unsigned>{4304, 4305}));
    EXPECT_EQ(f.GetMainToolbar()->windowTitle(), "ZeltaVine");
    EXPECT_EQ(f.GetZoomToolbar()->windowTitle(), "Zoom");
    EXPECT_EQ(f.GetUndoToolbar()->windowTitle(), "Undo");
    for (QAction* a : f.GetMainToolbar()->actions())
        if (a->data().toUInt() == ID_ZV_PRINT_ACTIVE) {
            EXPECT_EQ(a->statusTip(), "Print the active document");
            EXPECT_EQ(a->toolTip(), "Print");
        }
    // Undo first at the top, zoom and main after it.
    EXPECT_EQ(f.toolBarArea(f.GetUndoToolbar()), Qt::TopToolBarArea);
    // The + 1 turns the strict comparison into "at or left of", so the check also holds while both
    // toolbars still have the same x.
    EXPECT_LT(f.GetUndoToolbar()->x(), f.GetZoomToolbar()->x() + 1);
    EXPECT_EQ(f.toolBarArea(f.GetStatechartToolbar()), Qt::LeftToolBarArea);
    // Stops the test before the text of a missing pane is read.
    ASSERT_TRUE(f.GetStatusPane(3));
    EXPECT_EQ(f.GetStatusPane(1)->text(), "Model");
    EXPECT_EQ(f.GetStatusPane(2)->text(), "CAP");
    EXPECT_EQ(f.GetStatusPane(3)->text(), "NUM");
    EXPECT_EQ(CAbsTextConvertor::theConvertor, &CRichTextConvertor::instance());
}

TEST_F(FrameTest, TogglesWriteTheirSwitchAndClosingWritesThreeOfThem)
{
    CZVMainFrame& f = MakeFrame();
    struct Toggle {
        unsigned command;
        const char* key;
        QWidget* bar;
    };
    // The bar pointers belong to the frame made above. They stay valid through the loop because no
    // other frame is made there.
    const Toggle toggles[] = {
        {ID_ZV_VIEW_OUTPUT_WINDOW, "MenuViewOutputWindow", bars[0]->GetDock()},
        {ID_ZV_VIEW_COMPARED_UNITS, "MenuViewComparedUnits", f.GetComparedUnitsBar()},
        {ID_VIEW_TOOLBAR, "MenuViewToolbar", f.GetMainToolbar()},
        {ID_VIEW_STATUS_BAR, "MenuViewStatusBar", f.GetStatusBarWidget()},
    };
    for (const Toggle& t : toggles) {
        SCOPED_TRACE(t.key);
        // The starting state differs from bar to bar, so the expected values are derived from it.
        // The output bar starts hidden: the first command shows it, writes "TRUE" and sets the
        // check to 1, and the second hides it and writes "FALSE". The main toolbar runs through
        // the same steps the other way round.
        const bool before = shown(t.bar);
        f.SendMessage(WM_COMMAND, t.command);
        EXPECT_EQ(shown(t.bar), !before);
        EXPECT_EQ(ReadGeneral(t.key), before ? "FALSE" : "TRUE");
        // The check mark is compared for the other three commands; the status bar is judged by its
        // visibility and its switch alone.
        if (t.command != ID_VIEW_STATUS_BAR) {
            EXPECT_EQ(UpdateState(t.command).second, before ? 0 : 1);
        }
        // The second command brings the bar back to its starting state, so the closing part below
        // begins with output and units hidden and the toolbar shown.
        f.SendMessage(WM_COMMAND, t.command);
        EXPECT_EQ(ReadGeneral(t.key), before ? "TRUE" : "FALSE");
    }
    // Closing writes the output, units and toolbar switches from the bars, never the status bar.
    WriteGeneral("MenuViewOutputWindow", nullptr);
    WriteGeneral("MenuViewComparedUnits", nullptr);
    WriteGeneral("MenuViewToolbar", nullptr);
    WriteGeneral("MenuViewStatusBar", nullptr);
    // Turns the units bar on, so that its expected "TRUE" differs from the "FALSE" of the output
    // bar, which stays hidden.
    f.SendMessage(WM_COMMAND, ID_ZV_VIEW_COMPARED_UNITS);
    f.SendMessage(WM_CLOSE);
    // Without this, DestroyFrame in TearDown would call DestroyWindow on a frame that is already
    // gone. From here on f and the bar pointers in toggles must not be used, so the checks below
    // read only the profile.
    frame = nullptr;   // destroyed by its close
    FxFlushDestroyedWindows();
    EXPECT_EQ(ReadGeneral("MenuViewOutputWindow"), "FALSE");
    EXPECT_EQ(ReadGeneral("MenuViewComparedUnits"), "TRUE");
    EXPECT_EQ(ReadGeneral("MenuViewToolbar"), "TRUE");
    // ReadGeneral gives an empty string for a key that is not there, so this shows that closing
    // left the status bar's switch alone.
    EXPECT_EQ(ReadGeneral("MenuViewStatusBar"), "");
}

TEST_F(FrameTest, CommandStatesFollowTheirRules)
{
    MakeFrame();
    SZVDiagramViewInfo view;
    // The hook returns a default-made view description, which stands for "no diagram view" in the
    // checks below. It captures view by reference, so a case added here can change view and the
    // next update sees it.
    CZVMainFrame::GetHooks().diagrams.viewInfo = [&view](CView*) { return view; };
    // No active view at all: the undo commands stay off.
    Undoer::destroyInstance();
    EXPECT_FALSE(UpdateState(ID_ZV_UNDO).first);
    EXPECT_FALSE(UpdateState(ID_ZV_REDO).first);
    EXPECT_FALSE(UpdateState(ID_ZV_TAKE_FROM_BASE).first);
    EXPECT_FALSE(UpdateState(ID_ZV_SUPPORT_REQUEST).first);
    EXPECT_TRUE(UpdateState(ID_ZV_PREFERENCES).first);
    EXPECT_FALSE(UpdateState(ID_ZV_NEW_DIFF_BROWSER).first);   // no comparison
    EXPECT_TRUE(UpdateState(ID_ZV_IGNORE_GRAPHICAL_DIFFS).first);
    EXPECT_EQ(UpdateState(ID_ZV_IGNORE_GRAPHICAL_DIFFS).second, 0);
    // Without a diagram view the selection commands are the browser's: enabled here.
    EXPECT_TRUE(UpdateState(ID_ZV_BROWSE_FROM_HERE).first);
    EXPECT_TRUE(UpdateState(ID_ZV_REPORT_DIFFERENCES_SELECTED).first);
    EXPECT_FALSE(UpdateState(ID_ZV_VIEW_ALL_SUB_DIAGRAMS).first);
    // Without a merge helper the graphical takes are off.
    EXPECT_FALSE(UpdateState(ID_ZV_TAKE_FROM_LEFT).first);
    EXPECT_FALSE(UpdateState(ID_ZV_TAKE_FROM_RIGHT).first);
    Undoer::destroyInstance();
}

TEST_F(FrameTest, StatusTextsAreCutByCharacters)
{
    CZVMainFrame& f = MakeFrame();
    CZVMainFrameEnv& env = f.Env();
    const std::string ae = "\xC3\xA4";   // two bytes, one character
    auto repeat = [](const std::string& s, int n) {
        std::string r;
        for (int i = 0; i < n; ++i) r += s;
        return r;
    };
    struct Case {
        std::string text;
        std::string pane0;
    };
    // Pane 0 takes up to 127 characters. A text of 128 is cut to 124 and gets three dots, which
    // makes 127 again. The 130 two-byte characters are 260 bytes long, yet 124 whole characters
    // remain, so no character is split in the middle.
    const Case cases[] = {
        {repeat("a", 127), repeat("a", 127)},
        {repeat("a", 128), repeat("a", 124) + "..."},
        {repeat(ae, 127), repeat(ae, 127)},
        {repeat(ae, 130), repeat(ae, 124) + "..."},
        {"", ""},
    };
    for (const Case& c : cases) {
        env.SetStatusText(c.text);
        EXPECT_EQ(f.GetStatusPane(0)->text().toStdString(), c.pane0);
        // The libraries' route gives the same.
        IAbsEnvironmentInterface::CurrentEnvironmentGUIInterface()->SetStatusText(c.text);
        EXPECT_EQ(f.GetStatusPane(0)->text().toStdString(), c.pane0);
    }
    // Pane 1 has the same limit of 127 characters but gets no dots: 200 letters become the first
    // 127.
    env.SetStatusPane1Text(repeat("b", 200));
    EXPECT_EQ(f.GetStatusPane(1)->text().toStdString(), repeat("b", 127));
    env.SetStatusPane1Text(repeat(ae, 200));
    EXPECT_EQ(f.GetStatusPane(1)->text().toStdString(), repeat(ae, 127));
}

TEST_F(FrameTest, TheEnvironmentIsTheFramesWhileItLives)
{
    // Holds only if the tests before this one have destroyed their frames, since the instance is
    // shared by the process.
    EXPECT_EQ(IZeltaVineEnvInterface::Instance(), nullptr);
    CZVMainFrame& f = MakeFrame();
    EXPECT_EQ(IZeltaVineEnvInterface::Instance(), &f.Env());
    EXPECT_TRUE(IAbsEnvironmentInterface::isCurrentEnvironmentType(2));
    EXPECT_FALSE(IAbsEnvironmentInterface::isCurrentEnvironmentType(8));
    EXPECT_EQ(IEnvironmentInterface::Instance()->GetActiveFrame(), nullptr);
    EXPECT_FALSE(IEnvironmentInterface::Instance()->blocksFragmentSimulation());
    // The environment implements several interfaces, and its address seen as one of them can
    // differ from the address of the whole object. The casts make both sides the same kind of
    // pointer.
    EXPECT_EQ(IGEMainFrameInterface::m_instance, static_cast<IGEMainFrameInterface*>(&f.Env()));
    EXPECT_EQ(CVWMainFrmInterface::getHelper(), static_cast<CVWMainFrmInterface*>(&f.Env()));
    EXPECT_EQ(IAbsEnvironmentInterface::CurrentSelectionInterface()->GetMainFrameInterface(),
              static_cast<IGEMainFrameInterface*>(&f.Env()));
    EXPECT_EQ(f.Env().GetCancelState(), "Cancel:FALSE");
    f.Env().SetComparedUnitsFileNames({"Left", "l.zvu", "Right", "r.zvu"});
    // The names are kept as one flat list of alias and file name, so two sides give four strings.
    EXPECT_EQ(f.GetComparedUnitsFileNames().size(), 4u);
    // Called here and not left to TearDown, so that the test can see the shared pointers being
    // cleared. f is invalid afterwards, and TearDown finds frame null and does nothing more.
    DestroyFrame();
    EXPECT_EQ(IZeltaVineEnvInterface::Instance(), nullptr);
    EXPECT_EQ(IGEMainFrameInterface::m_instance, nullptr);
    EXPECT_EQ(CVWMainFrmInterface::getHelper(), nullptr);
}

TEST_F(FrameTest, ViewNamesAreFoundInRegistrationOrder)
{
    CZVMainFrameEnv& env = MakeFrame().Env();
    // Only the addresses of these two serve as keys; their values play no part.
    int diagramA = 0, diagramB = 0;
    CObject left, right;
    env.AddViewName(&diagramA, "left", &left);
    env.AddViewName(&diagramB, "left", &right);
    env.AddViewName(&diagramB, "right", &left);
    EXPECT_EQ(env.LookupViewName(&diagramA, "left"), &left);
    EXPECT_EQ(env.LookupViewName(&diagramB, "right"), &left);
    EXPECT_EQ(env.LookupViewName(&diagramB, "base"), nullptr);
    // left is registered under diagramA and later under diagramB. The earlier registration wins,
    // so the answer changes to diagramB only once the entry of diagramA has really been removed.
    EXPECT_EQ(env.FindKeyOfView(&left), &diagramA);
    env.SetViewNameRemovalSuppressed(true);
    // While removal is suppressed the call has no effect: the next lookup still gives diagramA.
    env.RemoveViewName(&diagramA, "left");
    EXPECT_EQ(env.FindKeyOfView(&left), &diagramA);
    env.SetViewNameRemovalSuppressed(false);
    env.RemoveViewName(&diagramA, "left");
    EXPECT_EQ(env.FindKeyOfView(&left), &diagramB);
    // For diagramB the view right was added before left, and the list keeps that order.
    EXPECT_EQ(env.GetViewListForKey(&diagramB), (std::vector<CObject*>{&right, &left}));
    env.RemoveViewName(&diagramB, "left");
    env.RemoveViewName(&diagramB, "right");
    EXPECT_FALSE(env.HasViewNames());
}

TEST_F(FrameTest, ToolButtonsBelowTheLimitAreMarked)
{
    CZVMainFrame& f = MakeFrame();
    QToolBar* tools = f.GetStatechartToolbar();
    // Gives the buttons ids 1000 to 1081, so a button's index is its id less 1000. This holds
    // because the statechart toolbar has no buttons of its own before the loop.
    for (unsigned i = 0; i < 82; ++i) tools->addAction(QString::number(i))->setData(1000 + i);
    CZVMainFrameEnv& env = f.Env();
    env.SetCurrentDrawingToolbar(tools);
    // Marks index 0 by hand, to show that selecting id 1005 marks index 5 and also takes away the
    // earlier mark.
    env.set_current_states(0, true);
    env.set_current_ID(1005);
    env.SelectCurrentToolButton(nullptr);
    EXPECT_TRUE(env.get_current_states(5));
    EXPECT_FALSE(env.get_current_states(0));
    env.set_current_ID(1080);   // index 80: beyond the limit
    // Marked by hand again, this time to show the opposite: for index 80 the selection marks
    // nothing and leaves the mark at 0 in place.
    env.set_current_states(0, true);
    env.SelectCurrentToolButton(nullptr);
    EXPECT_FALSE(env.get_current_states(80));
    EXPECT_TRUE(env.get_current_states(0));
    env.ClearToolButtonStates(nullptr);
    EXPECT_FALSE(env.get_current_states(0));
    EXPECT_FALSE(env.get_current_states(5));
}

TEST_F(FrameTest, TheCliOptionsHelpItemShowsOnlyWithItsSwitch)
{
    // Reads the member frame at each call, so the same lambda serves the second frame made below.
    auto helpItems = [this] {
        QMenu* help = frame->GetMenuBarPopup(2);
        EXPECT_TRUE(help);
        QStringList texts;
        // A fatal assertion cannot be used in a lambda that returns a value, so a missing menu is
        // reported above and gives an empty list here.
        if (!help) return texts;
        // The menu is never opened in the test. Sending the signal by hand runs whatever the frame
        // does just before the menu shows, and only then are the texts read.
        emit help->aboutToShow();
        for (QAction* a : help->actions()) texts << a->text();
        return texts;
    };
    MakeFrame();
    EXPECT_FALSE(helpItems().contains("ZeltaVine CLI Options help"));
    EXPECT_TRUE(helpItems().contains("&Help Contents"));
    WriteGeneral("MenuShowCliOptionsHelp", "TRUE");
    // A new frame is made after the switch is written, so the item is tested for a frame that
    // starts with the switch on.
    MakeFrame();
    EXPECT_TRUE(helpItems().contains("ZeltaVine CLI Options help"));
    // SetUp does not clear this key, so the test removes it itself; the tests of the suite share
    // one profile.
    WriteGeneral("MenuShowCliOptionsHelp", nullptr);
    // Start-up sends the command for the help option: it runs.
    std::vector<std::string> topics;
    // The hook can be set after the frame is made because it is looked up when the command runs.
    // Comparing the whole list also proves that the topic is asked for exactly once.
    CZVMainFrame::GetHooks().showHelpTopic = [&topics](const std::string& context, const std::string& topic) {
        topics.push_back(context + "/" + topic);
    };
    frame->SendMessage(WM_COMMAND, ID_ZV_CLI_OPTIONS_HELP);
    EXPECT_EQ(topics, std::vector<std::string>{"Concurrent/104491"});
}

TEST_F(FrameTest, TheHelpRepeatFlagComesBackWithItsTimer)
{
    CZVMainFrame& f = MakeFrame();
    EXPECT_TRUE(f.GetHelpRepeat());
    f.StartHelpRepeatTimer();
    EXPECT_FALSE(f.GetHelpRepeat());
    EXPECT_TRUE(f.HasTimer(IDT_ZV_HELP_REPEAT));
    // Calling the handler directly tests its effect without waiting: the flag is back and the
    // timer is gone.
    f.OnTimer(IDT_ZV_HELP_REPEAT);
    EXPECT_TRUE(f.GetHelpRepeat());
    EXPECT_FALSE(f.HasTimer(IDT_ZV_HELP_REPEAT));
    // The real timer runs out after the repeat time.
    f.StartHelpRepeatTimer();
    // qWait keeps the event loop running, which the timer needs in order to fire. The first wait
    // ends 500 ms before the repeat time and the second 300 ms after it, so the timer may be up to
    // about 300 ms late before the last check fails.
    QTest::qWait(kHelpRepeatMs - 500);
    EXPECT_FALSE(f.GetHelpRepeat());
    QTest::qWait(800);
    EXPECT_TRUE(f.GetHelpRepeat());
}

} // namespace
} // namespace frametest

// The program as main assembles and starts it, on the shop example with no QLROOT: the first window,
// the commands of its menus and toolbars (triggered as the user triggers them), help, and the hooks
// the assembly installs.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QMouseEvent>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QGuiApplication>
#include <QHeaderView>
#include <QImage>
#include <QKeyEvent>
#include <QMenu>
#include <QScreen>
#include <QStatusBar>
#include <QTest>
#include <QToolBar>
#include <QUrl>

#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "gemdi/app/CBrowserDoc.h"
#include "gemdi/app/CSplashWnd.h"
#include "gemdi/app/CZeltaVineApp.h"
#include "gemdi/browser/CDBrowserView.h"
#include "gemdi/browser/CZVMainFrame.h"
#include "gemdi/browser/IZeltaVineEnvInterface.h"
#include "gemdi/browser/grid/CSuperGridCtrl.h"
#include "gemdi/browser/frame/ZeltaVineProgressMeterEnterExit.h"
#include "gemdi/browser/outputwnd/CZVDockOutputWindow.h"
#include "gemdi/browser/outputwnd/CZVRichEditCtrl.h"
#include "gemdi/browser/rows/CDBTreeCtrlWrapper.h"
#include "gemdi/browser/rows/CDBrowserViewModel.h"
#include "gemdi/browser/rows/IBrNode.h"
#include "gemdi/browser/view/CDBTreeView.h"
#include "gemdi/diagrams/views/CZVGEView.h"
#include "platform/fx/CFrameWnd.h"
#include "platform/fx/CMenu.h"
#include "platform/repository/DBDocumentFacade.h"
#include "platform/repository/INObject.h"
#include "platform/fx/CMDIChildWnd.h"
#include "platform/graphics/CGIChart.h"
#include "platform/repository/IProject.h"
#include "gemdi/res/ZVMenus.h"
#include "gemdi/res/ZVStringTable.h"
#include "platform/fx/CCmdTarget.h"
#include "platform/fx/CCmdUI.h"
#include "platform/util/QlPaths.h"
#include "tests/app/AppTestSession.h"
#include "tests/app/help/HelpRecorder.h"

namespace {

// Ends in a slash, so the file names below are appended directly.
const std::string kShop = ZV_EXAMPLES "/shop/";

// The whole suite shares one running program, so a test inherits what the earlier ones left
// behind. The order in the source matters: LongStepsShowTheProgressMeter starts the merge,
// TheDecisionReportStopsAtDiagramNodes relies on it, and the last test closes the document. A new
// test that needs the state before the merge belongs above those, and one that changes widths,
// bars or windows should put them back.
class AssembledProgram : public ::testing::Test {
protected:
    // Starts the program once with a three-way comparison: base, left and right. QLHELPROOT is
    // cleared first, so a value from the caller's environment cannot decide where help is found.
    static void SetUpTestSuite()
    {
        ::unsetenv("QLHELPROOT");
        s_dir = std::make_unique<UtilTestDir>();
        apptest::startApplication({}, *s_dir, s_presenter, {},
                                  {"-recursive", "-base", kShop + "base/Shop.zvp", kShop + "left/Shop.zvp",
                                   kShop + "right/Shop.zvp"});
        // Copied now because the presenter goes on collecting messages while the tests run.
        s_startMessages = s_presenter.messages;
        QTest::qWait(50);
    }
    static void TearDownTestSuite()
    {
        // The program is stopped before its scratch folder is deleted, since it was started with
        // that folder.
        apptest::stopApplication();
        s_dir.reset();
    }
    // Dereferences the cast without a check, so it may be called only while the main window exists
    // and is a CZVMainFrame.
    static CZVMainFrame& frame() { return *dynamic_cast<CZVMainFrame*>(theApp.m_pMainWnd); }
    // Gives the first browser view whose tree is visible on screen, or null when there is no
    // document or no such view. Callers assert the result before using it.
    static CDBrowserView* shownBrowser()
    {
        CBrowserDoc* doc = apptest::firstBrowserDoc();
        if (!doc) return nullptr;
        for (CView* view : doc->GetViews())
            if (auto* browser = dynamic_cast<CDBrowserView*>(view); browser && browser->Tree()->isVisible()) return browser;
        return nullptr;
    }
    // The menu bar's actions with a command, each after its menu was updated as for a click.
    static std::vector<QAction*> menuActions()
    {
        std::vector<QAction*> actions;
        // Menus are asked for by index until one comes back null. Only their direct entries are
        // collected: a submenu's own actions are not searched.
        for (int i = 0; QMenu* menu = frame().GetMenuBarPopup(i); ++i) {
            // Sent by hand because no menu is opened here; it is the signal Qt emits before a menu
            // shows, and it brings texts, checks and enabled states up to date.
            emit menu->aboutToShow();
            for (QAction* a : menu->actions())
                if (!a->isSeparator() && a->data().toUInt() != 0) actions.push_back(a);
        }
        return actions;
    }
    // Refreshes all the menus on the way, so calling it again after a command gives the action
    // with its new state. The first match wins; null means that the command is not in a menu at
    // present.
    static QAction* menuAction(unsigned id)
    {
        for (QAction* a : menuActions())
            if (a->data().toUInt() == id) return a;
        return nullptr;
    }
    // A string resource holds the prompt, then a newline, then the tooltip: "Saves the file\nSave"
    // gives "Save". Without a newline the whole string serves as both.
    static std::string tooltipOf(unsigned id)
    {
        const std::string prompt(ZVStringTable::get(id));
        const auto newline = prompt.find('\n');
        return newline == std::string::npos ? prompt : prompt.substr(newline + 1);
    }
    // Pixels of the area darker than the given grey (the background is white).
    static IDObject* elementNamed(IDObject* owner, const std::string& name)
    {
        // Searches depth first, the owner before its children, so the first match on the way down
        // wins when a name occurs twice. The owner itself must not be null.
        if (auto* named = dynamic_cast<INObject*>(owner); named && named->getName() == name) return owner;
        for (const auto& child : owner->aggregates())
            if (IDObject* found = elementNamed(child.get(), name)) return found;
        return nullptr;
    }
    // Grey runs from 0 for black to 255 for white, and a pixel counts when it is below the limit.
    // QRect's bottom and right are the last row and column inside the area, hence the <= in the
    // loops. Points outside the image are skipped, so a cell that is partly cut off can still be
    // measured.
    static int darkPixels(const QImage& image, const QRect& area, int below = 110)
    {
        int count = 0;
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                if (image.rect().contains(x, y) && qGray(image.pixel(x, y)) < below) ++count;
        return count;
    }

    static inline std::unique_ptr<UtilTestDir> s_dir;
    static inline RecordingPresenter s_presenter;
    static inline std::vector<std::string> s_startMessages;
};

TEST_F(AssembledProgram, StartsWithoutABoxAndFindsTheInstalledHelpSet)
{
    // The start must not have reported a fallback to another root; other messages are let through,
    // and each failure prints its text.
    for (const std::string& m : s_startMessages) {
        EXPECT_EQ(m.find("alternative QLRoot"), std::string::npos) << m;
    }
    EXPECT_TRUE(std::filesystem::is_regular_file(qlGetRoot() + "/help.map")) << qlGetRoot();
    EXPECT_TRUE(frame().isVisible());
}

TEST_F(AssembledProgram, TheFirstWindowShowsTheRootsChildrenAndTheDifferenceColumn)
{
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    // The window should take 80 percent of the usable screen, so 1920 pixels give 1536. The
    // tolerance of 2 absorbs rounding.
    EXPECT_NEAR(frame().width(), screen.width() * 0.8, 2);
    EXPECT_NEAR(frame().height(), screen.height() * 0.8, 2);
    frame().resize(1000, 700);   // the picture's size, as a user would widen the window
    QTest::qWait(50);
    CDBrowserView* browser = shownBrowser();
    ASSERT_TRUE(browser);
    CSuperGridCtrl& grid = browser->Model().Grid();
    ASSERT_GT(grid.GetRootCount(), 0);
    CSuperGridTreeItem* root = grid.GetRootItem(0);
    // The next listed item after the root is its first child when the root is expanded. That is
    // how this test learns that the children are listed.
    CSuperGridTreeItem* child = grid.GetNextListedItem(root);
    ASSERT_TRUE(child) << "the root's children are listed";
    CDBTreeView* tree = browser->Tree();
    // Column 0 holds the name and column 1 the difference mark. Both rectangles are measured after
    // the resize, because the layout depends on the window's width.
    const QRect childCell = tree->CellRect(child, 0);
    const QRect diffCell = tree->CellRect(child, 1);
    EXPECT_GE(diffCell.width(), CDBTreeCtrlWrapper::kImageColumnWidth);
    EXPECT_LE(diffCell.right(), tree->viewport()->width()) << "the difference column lies inside the pane";

    const QImage shot = frame().grab().toImage();
    // The picture is kept as a file too, so a failure in the pixel counts below can be looked at.
    ASSERT_TRUE(shot.save(QString::fromUtf8(ZV_SHOT_DIR) + "/first-window.png"));
    // CellRect answers in the coordinates of the tree's viewport while the picture covers the
    // whole frame; adding this origin turns one into the other.
    const QPoint origin = tree->viewport()->mapTo(&frame(), QPoint(0, 0));
    // The child's name is drawn, and the difference column of its row carries a mark.
    EXPECT_GT(darkPixels(shot, childCell.translated(origin)), 20);
    int marked = 0;
    for (CSuperGridTreeItem* row = child; row; row = grid.GetNextListedItem(row)) {
        // Two pixels are cut from each edge so that lines or neighbours at the border do not pass
        // for a mark. The limit of 200 instead of 110 lets lighter colours count as well.
        const QRect cell = tree->CellRect(row, 1).translated(origin).adjusted(2, 2, -2, -2);
        if (darkPixels(shot, cell, 200) > 0) ++marked;
    }
    // One marked row is enough, since rows without a difference may have an empty cell.
    EXPECT_GT(marked, 0);
}

TEST_F(AssembledProgram, EveryCommandOfTheMenusIsThereWithATextAPromptAndAHandler)
{
    // The expected commands are written as plain numbers on purpose of the check: a changed
    // constant in the program then shows up here as a missing id.
    const std::set<unsigned> placed{
        57601, 38914, 38920, 38919, 38927, 38915, 57665, 4304,  4305,  38924, 38923, 38917, 38918, 38925, 38926,
        59392, 59393, 38945, 38936, 38941, 38942, 38896, 38897, 38898, 38928, 38929, 42057, 38930, 38916, 42059,
        38902, 38903, 42060, 38904, 38907, 38937, 38939, 28020, 28019, 28001, 28002, 28003, 28004, 57667, 57664};
    std::set<unsigned> seen;
    for (QAction* a : menuActions()) {
        const unsigned id = a->data().toUInt();
        SCOPED_TRACE(std::to_string(id) + " " + a->text().toStdString());
        // Noted before the early exit below, so every listed id enters the set.
        seen.insert(id);
        EXPECT_FALSE(a->text().isEmpty());
        // Recent-file entries need a text but are excused from the handler and prompt checks.
        if (id >= ZVCmd::FileMru1 && id <= ZVCmd::FileMruLast) continue;
        // Probe asks whether someone on the command route would handle the id, without performing
        // the command.
        EXPECT_TRUE(frame().OnCmdMsg(id, FxCmd::Probe)) << "a handler";
        // The range from ReportHtml to ReportRtf is excused from having a prompt.
        if (id < ZVCmd::ReportHtml || id > ZVCmd::ReportRtf) {
            EXPECT_FALSE(a->statusTip().isEmpty()) << "a prompt";
        }
    }
    // Merge Back and Display Graphical Info leave the menu while their update rules say so.
    const std::set<unsigned> removable{ZVCmd::MergeBack, ZVCmd::DisplayGraphicalInfo};
    for (unsigned id : placed) {
        // Two separate questions: whether the menu table defines the command, and whether the
        // running menu shows it. The removable ones have to pass only the first.
        EXPECT_TRUE(ZVMenus::findItem(ZVMenus::ComparisonDocument, id)) << id << " is in no menu";
        if (!removable.count(id)) {
            EXPECT_TRUE(seen.count(id)) << id << " is not shown";
        }
    }
}

TEST_F(AssembledProgram, MenuStatesFollowTheirUpdateRules)
{
    struct Case {
        unsigned id;
        bool enabled;
    };
    // Before Start merge, with the browser active and no diagram view.
    const Case cases[] = {{ZVCmd::StartMerge, true},     {ZVCmd::SaveMerge, false}, {ZVCmd::TakeFromLeft, false},
                          {ZVCmd::AllFromLeft, false},   {ZVCmd::Undo, false},      {ZVCmd::Redo, false},
                          {ZVCmd::ViewStatusBar, true},  {ZVCmd::Preferences, true}, {ZVCmd::ReportDecisionsAll, false}};
    for (const Case& c : cases) {
        // Looked up afresh for each case, which also updates the menus again.
        QAction* a = menuAction(c.id);
        ASSERT_TRUE(a) << c.id;
        EXPECT_EQ(a->isEnabled(), c.enabled) << c.id;
    }
    // View > Status Bar shows its check and follows the bar, triggered as the user clicks it.
    QAction* status = menuAction(ZVCmd::ViewStatusBar);
    ASSERT_TRUE(status);
    EXPECT_TRUE(status->isCheckable() && status->isChecked());
    status->trigger();
    QTest::qWait(20);
    // isHidden tells whether the bar itself was hidden, independent of whether its parent window
    // is on screen.
    EXPECT_TRUE(frame().GetStatusBarWidget()->isHidden());
    // The check mark is recomputed when the menu is about to show, so the action is fetched again
    // before it is read.
    status = menuAction(ZVCmd::ViewStatusBar);
    EXPECT_FALSE(status->isChecked());
    // The second trigger proves the way back and also leaves the bar shown for the tests that
    // follow.
    status->trigger();
    QTest::qWait(20);
    EXPECT_FALSE(frame().GetStatusBarWidget()->isHidden());
    EXPECT_TRUE(menuAction(ZVCmd::ViewStatusBar)->isChecked());
}

// The right-click menu of a row: every command of the row has a text, a prompt and a handler on the way
// the frame routes it; the element's entries around them are enabled exactly when a handler exists.
TEST_F(AssembledProgram, TheRowMenuCommandsHaveTextsAndHandlers)
{
    CDBrowserView* browser = shownBrowser();
    ASSERT_TRUE(browser);
    CSuperGridCtrl& grid = browser->Model().Grid();
    // The row just below the first root, taken as a sample of an ordinary comparison row.
    CSuperGridTreeItem* row = grid.GetNextListedItem(grid.GetRootItem(0));
    ASSERT_TRUE(row);
    grid.SelectTreeItem(row);
    CDBTreeView* tree = browser->Tree();
    QWidget* top = tree->window();
    // The click goes to the top-level window, so the cell's centre is converted from viewport to
    // window coordinates. Sending it to the window handle lets Qt find the widget under the
    // pointer, as with a real click.
    const QPoint at = tree->viewport()->mapTo(top, tree->CellRect(row, 0).center());
    QTest::mouseClick(top->windowHandle(), Qt::RightButton, {}, at);
    QMenu* menu = tree->LastMenu();
    ASSERT_TRUE(menu);
    // A second menu built from the row alone serves as the reference for which entries of the
    // shown menu are the row's own.
    CMenu rowMenu;
    CDBTreeCtrlWrapper::GetRow(row)->buildContextMenu(rowMenu);
    int commands = 0;
    for (QAction* a : menu->actions()) {
        if (a->isSeparator() || a->menu()) continue;
        const unsigned id = a->data().toUInt();
        SCOPED_TRACE(std::to_string(id) + " " + a->text().toStdString());
        EXPECT_FALSE(a->text().isEmpty());
        // A negative index means the row did not add this entry. Such an entry may be disabled,
        // but its enabled state has to agree with whether a handler answers the probe.
        if (rowMenu.FindItem(id) < 0) {
            EXPECT_EQ(a->isEnabled(), frame().OnCmdMsg(id, FxCmd::Probe));
            continue;
        }
        ++commands;
        EXPECT_TRUE(frame().OnCmdMsg(id, FxCmd::Probe)) << "a handler";
        EXPECT_FALSE(a->statusTip().isEmpty()) << "a prompt";
    }
    // Guards against passing on a menu in which the loop found hardly any row commands.
    EXPECT_GE(commands, 4);
    // An open popup would receive the mouse and key input of later tests.
    menu->close();
}

// The difference column widened by the user keeps its width in the grid.
TEST_F(AssembledProgram, TheDifferenceColumnCanBeWidened)
{
    CDBrowserView* browser = shownBrowser();
    ASSERT_TRUE(browser);
    CSuperGridCtrl& grid = browser->Model().Grid();
    QHeaderView* header = browser->Tree()->header();
    const int before = header->sectionSize(1);
    // The last pixel inside the section is where the header offers its resize grip. A section at
    // 200 that is 50 wide gives 249.
    const QPoint edge(header->sectionViewportPosition(1) + before - 1, header->height() / 2);
    QTest::mousePress(header->viewport(), Qt::LeftButton, {}, edge);
    // The move is built by hand so that it carries the pressed left button; the header gives up a
    // drag when a move arrives with no button down.
    QMouseEvent move(QEvent::MouseMove, QPointF(edge + QPoint(40, 0)), header->viewport()->mapToGlobal(QPointF(edge + QPoint(40, 0))),
                     Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(header->viewport(), &move);
    QTest::mouseRelease(header->viewport(), Qt::LeftButton, {}, edge + QPoint(40, 0));
    EXPECT_EQ(header->sectionSize(1), before + 40);
    // The header and the grid each report a width, and the drag has to reach both.
    EXPECT_EQ(grid.GetColumnWidth(1), before + 40);
    // Laid out again (as when a column comes or goes), it stays.
    grid.SetColumnWidth(0, grid.GetColumnWidth(0));
    EXPECT_EQ(header->sectionSize(1), before + 40);
    // Gives later tests the original column back.
    header->resizeSection(1, before);
}

TEST_F(AssembledProgram, EveryToolbarButtonHasItsTooltipAndPrompt)
{
    int buttons = 0;
    for (QToolBar* bar : {frame().GetMainToolbar(), frame().GetZoomToolbar(), frame().GetUndoToolbar()})
        for (QAction* a : bar->actions()) {
            if (a->isSeparator()) continue;
            ++buttons;
            const unsigned id = a->data().toUInt();
            SCOPED_TRACE(id);
            bool number = false;
            // The conversion succeeds only when the whole tooltip is a number, which would mean
            // that a bare command id is shown in place of a text.
            a->toolTip().toUInt(&number);
            EXPECT_FALSE(number) << a->toolTip().toStdString();
            EXPECT_EQ(a->toolTip().toStdString(), tooltipOf(id));
            EXPECT_FALSE(a->statusTip().isEmpty());
        }
    // The total over the three toolbars, separators left out, so that a lost or additional button
    // is noticed even if the remaining ones are fine.
    EXPECT_EQ(buttons, 22);
}

TEST_F(AssembledProgram, HelpContentsOpensAPageOfTheInstalledHelpSet)
{
    // Has to exist before the first help request, because the pages checked below are those it has
    // recorded.
    HelpRecorder help;
    QAction* contents = menuAction(ZVCmd::HelpFinder);
    ASSERT_TRUE(contents);
    contents->trigger();
    QTest::qWait(20);
    // F1 on the main window asks for its own topic.
    CSplashWnd::HideSplashScreen();   // it takes the first key press
    QKeyEvent f1(QEvent::KeyPress, Qt::Key_F1, Qt::NoModifier);
    // The key event is handed straight to the application's message filter, with the main frame as
    // its target, so the result does not depend on which widget has the focus.
    EXPECT_TRUE(theApp.PreTranslateMessage(&frame(), &f1));
    // One page from the menu command and one from F1. Asserted before the loop, which would pass
    // on an empty list.
    ASSERT_EQ(help.pages.size(), 2u);
    for (const std::string& address : help.pages) {
        // The recorded address is a file URL; it is turned into a local path before the disk is
        // asked.
        const QString page = QUrl(QString::fromStdString(address)).toLocalFile();
        EXPECT_TRUE(std::filesystem::is_regular_file(page.toStdString())) << address;
    }
    EXPECT_TRUE(s_presenter.messages.empty() ||
                s_presenter.messages.back().find("path to the help files") == std::string::npos);
}

// The repository's refresh request with its views flag, performed by the next flush: the diagram
// views of the comparison draw their charts again.
TEST_F(AssembledProgram, AFlushRefreshesTheDiagramViews)
{
    CBrowserDoc* doc = apptest::firstBrowserDoc();
    ASSERT_TRUE(doc);
    IDObject* checkout = elementNamed(doc->GetManager().getLeftProject(), "Checkout");
    ASSERT_TRUE(checkout);
    // Side 1 is the left one, matching the project from which the element was taken.
    CZVGEView* view = CZVGEView::OpenDiagramView(checkout, doc, 1, true);
    ASSERT_TRUE(view);
    QTest::qWait(20);
    const QList<QGraphicsItem*> before = view->GetGraphicsView()->scene()->items();
    ASSERT_FALSE(before.isEmpty());
    DBDocumentFacade* facade = DBDocumentFacade::getDocument();
    // The document is itself the facade that receives the refresh request, so the request below
    // reaches the comparison that owns the view.
    ASSERT_EQ(facade, doc);
    facade->requestModelRefresh(nullptr, 0, nullptr, true);
    // The request alone is only noted; the drawing is expected here, and the scene is read
    // straight afterwards without running the event loop.
    facade->flushModelRefresh();
    const QList<QGraphicsItem*> after = view->GetGraphicsView()->scene()->items();
    EXPECT_EQ(after.size(), before.size());
    // Only the addresses are compared. The old items may be gone by now, so nothing in the earlier
    // list may be dereferenced. An equal count with a different first item means the same picture
    // made of new items.
    EXPECT_NE(after.front(), before.front()) << "the scene was built again";
    view->GetParentFrame()->DestroyWindow();
    // Completes the destruction now, so that the next test does not meet a view on its way out.
    FxFlushDestroyedWindows();
}

// A click that changes the selection in a diagram view reaches the main frame: the view's side
// becomes the current project.
TEST_F(AssembledProgram, ASelectionInADiagramViewMakesItsProjectCurrent)
{
    CBrowserDoc* doc = apptest::firstBrowserDoc();
    ASSERT_TRUE(doc);
    CZeltaVineManager& manager = doc->GetManager();
    // Both sides are tried, since a single one could pass by luck if that project happened to be
    // current already.
    for (int side : {1, 2}) {
        IProject* project = side == 1 ? manager.getLeftProject() : manager.getRightProject();
        IDObject* checkout = elementNamed(project, "Checkout");
        ASSERT_TRUE(checkout);
        CZVGEView* view = CZVGEView::OpenDiagramView(checkout, doc, ZVDiagramViewSide(side), true);
        ASSERT_TRUE(view);
        frame().MDIActivate(dynamic_cast<CMDIChildWnd*>(view->GetParentFrame()));
        QTest::qWait(20);
        CGIChart* chart = getChartOf(checkout);
        ASSERT_TRUE(chart);
        const std::vector<CGIObject*> items = chart->GetElementList();
        ASSERT_FALSE(items.empty());
        // Cleared after the view was activated and just before the selection, so only the
        // selection change can account for the project found below.
        CurrentProject::setProject(nullptr);
        view->SelectGIObjects({items.front()});
        EXPECT_EQ(CurrentWorkspace::GetActiveProject(), project) << "side " << side;
        view->GetParentFrame()->DestroyWindow();
        FxFlushDestroyedWindows();
    }
}

// Start merge, the difference report and the rows a click on a row's button inserts each open the
// main window's progress meter.
TEST_F(AssembledProgram, LongStepsShowTheProgressMeter)
{
    // A running total of meters opened. Each step is compared with the value read just before it,
    // so it does not matter what earlier tests have opened.
    int opened = ZeltaVineProgressMeterEnterExit::Opened();
    QAction* report = menuAction(ZVCmd::ReportDifferencesAll);
    ASSERT_TRUE(report && report->isEnabled());
    report->trigger();
    QTest::qWait(20);
    EXPECT_GT(ZeltaVineProgressMeterEnterExit::Opened(), opened) << "Report All Differences";
    // Depth returns to 0 only when each meter that was entered has also been left.
    EXPECT_EQ(ZeltaVineProgressMeterEnterExit::Depth(), 0);

    // Expanding the rows below the root inserts the rows of their children.
    CDBrowserView* browser = shownBrowser();
    ASSERT_TRUE(browser);
    CSuperGridCtrl& grid = browser->Model().Grid();
    opened = ZeltaVineProgressMeterEnterExit::Opened();
    // The next item is asked for after the action on the current one, so rows just inserted below
    // it are visited too and the walk goes down into the tree.
    for (CSuperGridTreeItem* item = grid.GetNextListedItem(grid.GetRootItem(0)); item; item = grid.GetNextListedItem(item))
        grid.DoItemAction(1, item);
    EXPECT_GT(ZeltaVineProgressMeterEnterExit::Opened(), opened) << "rows inserted";

    opened = ZeltaVineProgressMeterEnterExit::Opened();
    QAction* start = menuAction(ZVCmd::StartMerge);
    ASSERT_TRUE(start && start->isEnabled());
    // The merge stays started for the tests that follow; nothing here undoes it.
    start->trigger();
    QTest::qWait(50);
    EXPECT_GT(ZeltaVineProgressMeterEnterExit::Opened(), opened) << "Start merge";
    EXPECT_EQ(ZeltaVineProgressMeterEnterExit::Depth(), 0);
}

// Report All Merge Decisions, chosen from the Reports menu after Start merge: the report names the
// diagrams but stops there (their states, transitions and roles are the diagram rows' own).
TEST_F(AssembledProgram, TheDecisionReportStopsAtDiagramNodes)
{
    // Start merge is disabled once a merge is running. This fails when the test is run alone,
    // because the merge comes from the test before.
    ASSERT_FALSE(menuAction(ZVCmd::StartMerge)->isEnabled()) << "the merge has started";
    auto* report = dynamic_cast<CZVDockOutputWindow*>(
        IZeltaVineEnvInterface::Instance()->GetOutputWindow(enumZVOutpuWindow::MergeReport));
    ASSERT_TRUE(report);
    // Emptied first, so the searches below see this report's text and nothing older.
    report->Clear();
    QAction* all = menuAction(ZVCmd::ReportDecisionsAll);
    ASSERT_TRUE(all && all->isEnabled());
    all->trigger();
    QTest::qWait(50);
    const std::string text = report->RichEdit()->toPlainText().toStdString();
    // The two diagram names have to be present, which also proves that a report was written; the
    // absent names below would otherwise be missing from an empty text as well.
    EXPECT_NE(text.find("StateChart OrderStates"), std::string::npos) << text;
    EXPECT_NE(text.find("MSC Checkout"), std::string::npos) << text;
    EXPECT_EQ(text.find("Transition evReserve"), std::string::npos) << text;
    EXPECT_EQ(text.find("ClassifierRole buyer"), std::string::npos) << text;
}

// Last: it closes the comparison.
TEST_F(AssembledProgram, ClosingTheComparisonClearsTheOutputWindows)
{
    IZeltaVineEnvInterface* env = IZeltaVineEnvInterface::Instance();
    ASSERT_TRUE(env);
    auto* report = dynamic_cast<CZVDockOutputWindow*>(env->GetOutputWindow(enumZVOutpuWindow::DiffReport));
    ASSERT_TRUE(report);
    // Puts something in the window first, so that the length of 0 at the end proves a clearing.
    report->Append("a line of the report", 0);
    EXPECT_GT(report->TextLength(), 0u);
    CBrowserDoc* doc = apptest::firstBrowserDoc();
    ASSERT_TRUE(doc);
    doc->OnCloseDocument();
    // The output window is still there after the document has closed, and only its text is gone.
    EXPECT_EQ(report->TextLength(), 0u);
}

} // namespace

// The program's main window on the example models, started as from the command line: the bars it
// shows, View > Compared Units File Names, Ignore Graphical Differences after Start merge, the
// status-line bar while a generated comparison loads, a screenshot, and closing.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QImage>
#include <QMenu>
#include <QPixmap>
#include <QProgressBar>
#include <QStatusBar>
#include <QTest>
#include <QToolBar>

#include <filesystem>

#include "bench/ModelCache.h"
#include "gemdi/app/CBrowserDoc.h"
#include "gemdi/app/CZVAppProfileService.h"
#include "gemdi/app/CZeltaVineApp.h"
#include "gemdi/app/CZeltaVineParams.h"
#include "gemdi/browser/CDBChildFrame.h"
#include "gemdi/browser/CDBrowserView.h"
#include "gemdi/browser/CZVMainFrame.h"
#include "gemdi/browser/attrgrid/CDBModelessDialogWrapper.h"
#include "gemdi/browser/attrgrid/CMainZVDialogView.h"
#include "gemdi/browser/attrgrid/CZVCtrl.h"
#include "gemdi/browser/attrgrid/CZVCtrlView.h"
#include "gemdi/browser/attrgrid/CZVDialog.h"
#include "gemdi/browser/frame/CZVDocListWindow.h"
#include "gemdi/browser/frame/CZVFileNamesBar.h"
#include "gemdi/browser/frame/ZVFrameCommands.h"
#include "gemdi/browser/grid/CSuperGridItemInfo.h"
#include "gemdi/browser/grid/CSuperGridView.h"
#include "gemdi/browser/grid/SuperGridColour.h"
#include "gemdi/browser/rows/CDBTreeCtrlWrapper.h"
#include "gemdi/browser/rows/CDBrowserViewModel.h"
#include "gemdi/browser/view/CDBTreeView.h"
#include "gemdi/nodes/ZVElementKindNodes.h"
#include "platform/fx/CCmdUI.h"
#include "platform/fx/CDocTemplate.h"
#include "platform/graphics/GraphicsMetaclasses.h"
#include "platform/repository/CAbsTextConvertor.h"
#include "platform/util/QlNotify.h"
#include "platform/util/QlTempDir.h"
#include "gemdi/engine/manager/ZVEngineUtils.h"
#include "platform/fx/FxSystemColors.h"
#include "tests/app/AppTestDoubles.h"
#include "tests/app/AppTestSession.h"
#include "tests/platform/fx/FxTestApp.h"
#include "tests/platform/util/UtilTestDir.h"

namespace {

// Ends in a slash so that folder and file can be appended directly, as in kShop + "left/Shop.zvp";
// ZV_EXAMPLES must be a string literal for the adjacent literals to join.
const std::string kShop = ZV_EXAMPLES "/shop/";

// Follows the status line's progress controls: their values as they change and whether they went.
class ProgressWatcher : public QObject {
public:
    explicit ProgressWatcher(QStatusBar* status) : m_status(status) { status->installEventFilter(this); }
    ~ProgressWatcher() override
    {
        // The QPointer reads null once the status bar is deleted, so the watcher may outlive it.
        if (m_status) m_status->removeEventFilter(this);
    }
    // Shared between the watcher and the slots connected to the control, so a record stays valid
    // after the control is gone and after bars is cleared.
    struct Bar {
        std::vector<int> values;
        bool destroyed = false;
    };
    std::vector<std::shared_ptr<Bar>> bars;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // ChildPolished is used because at ChildAdded the child may still be under construction,
        // when the cast to QProgressBar fails and the object name is not yet set. m_seen keeps a
        // control that is polished again from being connected twice.
        if (watched == m_status && event->type() == QEvent::ChildPolished)
            if (auto* control = qobject_cast<QProgressBar*>(static_cast<QChildEvent*>(event)->child());
                control && control->objectName() == "StatusProgressBar" && !m_seen.contains(control)) {
                m_seen.insert(control);
                auto bar = std::make_shared<Bar>();
                bars.push_back(bar);
                // valueChanged fires only when the value really changes, so setting the same value
                // twice adds one entry, and values set before the polish event are missing. The
                // lambda holds its own reference to the record and stays connected until the
                // control is deleted.
                QObject::connect(control, &QProgressBar::valueChanged, [bar](int v) { bar->values.push_back(v); });
                QObject::connect(control, &QObject::destroyed, [bar] { bar->destroyed = true; });
            }
        // The watcher only looks on; returning true would keep the event from the status bar.
        return false;
    }

private:
    QPointer<QStatusBar> m_status;
    QSet<QObject*> m_seen;
};

// One running program serves the whole suite, so what a test leaves behind is there for the next.
// The tests rely on their order in the file: the first needs the docks as start-up left them, the
// last closes the main window.
class FrameProgram : public ::testing::Test {
protected:
    // The environment, profile folder, temp root, presenter and hook are set before InitInstance,
    // so start-up already runs with them. With a profile folder inside the new scratch folder
    // there is no saved layout, which the first-start test needs.
    static void SetUpTestSuite()
    {
        fxTestApplication();
        apptest::assembleProgram();
        ::setenv("QLROOT", kShop.c_str(), 1);
        IAppProfileService::SetProfileFolder(s_dir->file("config"));
        qlSetTempRootForTests(s_dir->path());
        qlSetMessagePresenter(&s_presenter);
        CZVMainFrame::GetHooks().revokeApplicationObject = [] { ++s_revoked; };
        const std::string base = kShop + "base/Shop.zvp", left = kShop + "left/Shop.zvp", right = kShop + "right/Shop.zvp";
        // The count passed below must match this array: program name, option, base, left and right
        // make 5. The strings above own the characters and live until InitInstance has returned.
        const char* argv[] = {"zeltavine", "-base", base.c_str(), left.c_str(), right.c_str()};
        theApp.SetArguments(5, argv);
        ASSERT_TRUE(theApp.InitInstance());
        // Set a second time so that the recording presenter is in force after start-up, even if
        // InitInstance put in another.
        qlSetMessagePresenter(&s_presenter);
        frame().resize(1000, 700);
    }
    // The order matters: documents close while their main window still exists, the window is
    // destroyed and pending destructions flushed before the object is deleted, and ExitInstance
    // runs with m_pMainWnd already null. The scratch folder goes last, after the profile folder
    // and temp root no longer point into it.
    static void TearDownTestSuite()
    {
        theApp.CloseAllDocuments(true);
        if (theApp.m_pMainWnd) theApp.m_pMainWnd->DestroyWindow();
        FxFlushDestroyedWindows();
        delete theApp.m_pMainWnd;
        theApp.m_pMainWnd = nullptr;
        FxFlushDestroyedWindows();
        theApp.ExitInstance();
        CZVMainFrame::GetHooks() = {};
        apptest::g_automation.reset();
        qlResetNotifyForTests();
        IAppProfileService::SetProfileFolder({});
        qlSetTempRootForTests({});
        delete s_dir;
        s_dir = nullptr;
    }
    static CZVMainFrame& frame() { return *dynamic_cast<CZVMainFrame*>(theApp.m_pMainWnd); }
    static CBrowserDoc* document() { return apptest::firstBrowserDoc(); }
    // Walks the popups by index until GetMenuBarPopup gives null. Titles are compared with their
    // ampersand, so callers pass "&View".
    static QMenu* popup(const QString& title)
    {
        for (int i = 0; QMenu* menu = frame().GetMenuBarPopup(i); ++i)
            if (menu->title() == title) return menu;
        return nullptr;
    }
    // Emits aboutToShow first, as opening the menu would, so that handlers filling or updating it
    // run before the item is looked up. If two items share the text, the last one is triggered.
    // The assertions return from this helper only, and the calling test goes on.
    static void clickMenu(const QString& title, const QString& item)
    {
        QMenu* menu = popup(title);
        ASSERT_TRUE(menu) << title.toStdString();
        emit menu->aboutToShow();
        QAction* found = nullptr;
        for (QAction* a : menu->actions())
            if (a->text() == item) found = a;
        ASSERT_TRUE(found) << item.toStdString();
        found->trigger();
        QTest::qWait(20);
    }
    static std::pair<bool, int> updateState(unsigned id)
    {
        CCmdUI ui(id);
        ui.DoUpdate(frame(), true);
        return {ui.IsEnabled(), ui.GetCheck()};
    }

    static inline UtilTestDir* s_dir = new UtilTestDir;
    static inline RecordingPresenter s_presenter;
    static inline int s_revoked = 0;
};

TEST_F(FrameProgram, AFirstStartShowsTheToolbarAndStatusBarAndHidesTheDocks)
{
    CZVMainFrame& f = frame();
    ASSERT_TRUE(document());
    EXPECT_TRUE(f.isVisible());
    EXPECT_TRUE(f.GetMainToolbar()->isVisible());
    EXPECT_TRUE(f.GetStatusBarWidget()->isVisible());
    EXPECT_FALSE(f.GetComparedUnitsBar()->isVisible());
    if (IZVOutputBar* output = f.GetOutputBar()) {
        EXPECT_FALSE(output->GetDock()->isVisible());
    }
    EXPECT_EQ(CAbsTextConvertor::theConvertor, &CRichTextConvertor::instance());
}

TEST_F(FrameProgram, ViewComparedUnitsShowsTheThreeSides)
{
    CZVMainFrame& f = frame();
    clickMenu("&View", "Compared &Units File Names");
    ASSERT_TRUE(f.GetComparedUnitsBar()->isVisible());
    CSuperGridCtrl& grid = f.GetComparedUnitsBar()->List()->Grid();
    ASSERT_EQ(grid.GetRootCount(), 3);
    const std::vector<std::string> files{kShop + "left/Shop.zvp", kShop + "right/Shop.zvp", kShop + "base/Shop.zvp"};
    for (int i = 0; i < 3; ++i) {
        const CSuperGridItemInfo* info = CSuperGridCtrl::GetData(grid.GetRootItem(i));
        EXPECT_FALSE(info->GetItemText().empty());
        // All three files have the same name, so only the folder in the path tells the sides
        // apart: row 0 must contain left, row 1 right and row 2 base.
        EXPECT_EQ(std::filesystem::path(info->GetSubItem(1)).filename(), "Shop.zvp");
        EXPECT_NE(info->GetSubItem(1).find(i == 0 ? "left" : i == 1 ? "right" : "base"), std::string::npos)
            << info->GetSubItem(1);
    }
    emit popup("&View")->aboutToShow();
    EXPECT_EQ(updateState(ID_ZV_VIEW_COMPARED_UNITS).second, 1);
}

TEST_F(FrameProgram, IgnoreGraphicalDifferencesIsDisabledOnceTheMergeHasStarted)
{
    CBrowserDoc* doc = document();
    ASSERT_TRUE(doc);
    EXPECT_TRUE(updateState(ID_ZV_NEW_DIFF_BROWSER).first);
    EXPECT_TRUE(updateState(ID_ZV_IGNORE_GRAPHICAL_DIFFS).first);
    // The command is sent twice, so the option ends as it began. If it starts off, the first send
    // turns it on and the check mark reads 1, and the second turns it off again.
    const bool before = doc->GetIgnoreGraphDiffs();
    frame().SendMessage(WM_COMMAND, ID_ZV_IGNORE_GRAPHICAL_DIFFS);
    EXPECT_NE(doc->GetIgnoreGraphDiffs(), before);
    EXPECT_EQ(updateState(ID_ZV_IGNORE_GRAPHICAL_DIFFS).second, doc->GetIgnoreGraphDiffs() ? 1 : 0);
    frame().SendMessage(WM_COMMAND, ID_ZV_IGNORE_GRAPHICAL_DIFFS);
    // Loading and comparing leave the merge unmodified; Start merge marks it.
    auto* child = dynamic_cast<CDBChildFrame*>(frame().MDIGetActive());
    ASSERT_TRUE(child);
    EXPECT_EQ(child->GetWindowText(), "Project Shop");
    {
        SilenceMessageObject quiet(1);
        doc->OnStartMerge();
    }
    EXPECT_FALSE(updateState(ID_ZV_IGNORE_GRAPHICAL_DIFFS).first);
    QTest::qWait(20);
    EXPECT_EQ(child->GetWindowText(), "Project Shop *");
}

TEST_F(FrameProgram, AScreenshotWithTheDocksShowsToolbarButtonsAndUnitRows)
{
    CZVMainFrame& f = frame();
    f.GetComparedUnitsBar()->show();
    if (IZVOutputBar* output = f.GetOutputBar()) output->GetDock()->show();
    QTest::qWait(50);
    // Shown side by side, the bars share the bottom row as the frame gave them: each the same share of
    // the width, the row as high as the output bar.
    if (IZVOutputBar* output = f.GetOutputBar()) {
        QDockWidget* dock = output->GetDock();
        EXPECT_NEAR(dock->width(), f.GetComparedUnitsBar()->width(), f.width() / 20);
        EXPECT_NEAR(dock->height(), 150, 10);
    }
    const QImage shot = f.grab().toImage();
    ASSERT_FALSE(shot.isNull());
    const std::string file = std::string(ZV_BUILD_DIR) + "/frame-screenshot.png";
    ASSERT_TRUE(shot.save(QString::fromStdString(file)));
    const QColor background = f.palette().color(QPalette::Window);
    // Pixels of a widget's area that differ from the window background.
    auto drawn = [&](QWidget* w, QRect inside) {
        // Frame coordinates serve directly as pixel coordinates of the picture, which assumes a
        // device pixel ratio of 1.
        const QRect area(w->mapTo(&f, inside.topLeft()), inside.size());
        int count = 0;
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                if (shot.rect().contains(x, y) && QColor(shot.pixel(x, y)) != background) ++count;
        return count;
    };
    // Every toolbar button shows its picture.
    for (QAction* a : f.GetMainToolbar()->actions()) {
        if (a->isSeparator()) continue;
        QWidget* button = f.GetMainToolbar()->widgetForAction(a);
        ASSERT_TRUE(button);
        // Looks at the middle 10 by 10 pixels only, away from the button's frame: a 24-pixel
        // button is sampled from 24 / 2 - 5 = 7 to 16. More than 20 of the 100 pixels must differ
        // from the background.
        EXPECT_GT(drawn(button, QRect(button->width() / 2 - 5, button->height() / 2 - 5, 10, 10)), 20)
            << a->data().toUInt();
    }
    // The compared-units rows carry text.
    CSuperGridView* list = f.GetComparedUnitsBar()->List()->View();
    CSuperGridCtrl& grid = f.GetComparedUnitsBar()->List()->Grid();
    for (int i = 0; i < grid.GetRootCount(); ++i) {
        const QRect cell = list->CellRect(grid.GetRootItem(i), 1);
        ASSERT_FALSE(cell.isEmpty()) << i;
        const QRect inViewport(cell.topLeft(), cell.size());
        // CellRect is relative to the viewport, so the cell has to be mapped from there and not
        // from the view, whose frame or header would shift it.
        const QPoint origin = list->viewport()->mapTo(&f, inViewport.topLeft());
        int dark = 0;
        for (int y = origin.y(); y < origin.y() + cell.height(); ++y)
            for (int x = origin.x(); x < origin.x() + cell.width(); ++x)
                if (shot.rect().contains(x, y) && qGray(shot.pixel(x, y)) < 128) ++dark;
        EXPECT_GT(dark, 15) << "row " << i;
    }
    // The browser tab: an unselected row's "Diff" cell on the column's blend of button face and window,
    // and the "Diff" cell of the attribute pane on the pane's blend colour.
    auto* child = dynamic_cast<CDBChildFrame*>(f.MDIGetActive());
    ASSERT_TRUE(child && child->GetBrowserView());
    CDBTreeView& tree = *child->GetBrowserView()->Tree();
    CDBTreeCtrlWrapper& rows = child->GetBrowserView()->Model().Grid();
    ASSERT_EQ(rows.GetColumnHeading(1), "Diff");
    unsigned diffBackground = 0;
    ASSERT_TRUE(rows.GetColumnBackground(1, diffBackground));
    // The blend of the system colours button face and window of the GUI layer's table.
    EXPECT_EQ(diffBackground, blendColors(TranslateColor(0x8000000F), TranslateColor(0x80000005), 1, 2));
    CSuperGridTreeItem* root = rows.GetRootItem(0);
    ASSERT_TRUE(root && root->GetChildCount() > 0);
    // A selected row may be painted in the selection colour, which would hide the column's own
    // background.
    ASSERT_NE(rows.GetSelectedItem(), root->GetChild(0));
    const QRect rowDiff = tree.CellRect(root->GetChild(0), 1);
    ASSERT_FALSE(rowDiff.isEmpty());
    EXPECT_EQ(shot.pixel(tree.viewport()->mapTo(&f, rowDiff.topLeft() + QPoint(1, 1))),
              FromColourRef(diffBackground).rgb());
    auto* dialog = dynamic_cast<CZVDialog*>(child->GetAttributePane()->GetCurrentDialog());
    ASSERT_TRUE(dialog);
    CZVCtrl& ctrl = *dialog->Ctrl();
    ASSERT_GE(ctrl.DiffColumn(), 0);
    ASSERT_GT(ctrl.RowCount(), 0);
    const QRect paneDiff = dialog->View()->CellRect(ctrl.GetRootItem(0), ctrl.DiffColumn());
    ASSERT_FALSE(paneDiff.isEmpty());
    EXPECT_EQ(shot.pixel(dialog->View()->viewport()->mapTo(&f, paneDiff.topLeft() + QPoint(1, 1))),
              FromColourRef(ctrl.BlendColour()).rgb());
}

// Opens the generated comparison, with or without the nested units read at once; the status line's
// bars while it opens.
void openGenerated(UtilTestDir& dir, bool withDescendants, ProgressWatcher& watcher)
{
    ModelGenOptions options;
    options.elements = 100000;
    const GeneratedModels models = ensureGeneratedModels(dir.file("models"), options);
    CZeltaVineParams params;
    params.m_leftPath = models.left;
    params.m_rightPath = models.right;
    params.m_basePath = models.base;
    params.m_baseAware = true;
    params.m_withDescendants = withDescendants;
    ASSERT_TRUE(params.WriteParamFile());
    SilenceMessageObject quiet(1);
    // The earlier documents close and their windows are flushed before the records are cleared, so
    // that watcher.bars holds only bars from the opening below. The silence above also covers this
    // close.
    theApp.CloseAllDocuments(true);
    FxFlushDestroyedWindows();
    watcher.bars.clear();
    ASSERT_TRUE(theApp.OpenDocumentFile(params.GetParamFilePath().c_str()));
}

// Each bar must only rise, end at 100 and be deleted. Values such as 0, 40, 100 pass the rising
// check; 0, 40, 30 fail at the third.
void expectRisingBarsThatEnd(const ProgressWatcher& watcher, QStatusBar* status)
{
    ASSERT_GE(watcher.bars.size(), 1u);
    bool moved = false;
    for (const auto& bar : watcher.bars) {
        ASSERT_FALSE(bar->values.empty());
        // One bar with at least four values is enough to show movement; another may jump to 100 in
        // one or two steps.
        moved |= bar->values.size() > 3;
        for (std::size_t i = 1; i < bar->values.size(); ++i) EXPECT_GT(bar->values[i], bar->values[i - 1]);
        EXPECT_EQ(bar->values.back(), 100);
        EXPECT_TRUE(bar->destroyed);
    }
    EXPECT_TRUE(moved);
    EXPECT_EQ(status->findChild<QProgressBar*>("StatusProgressBar"), nullptr);
}

TEST_F(FrameProgram, AGeneratedComparisonMovesTheStatusLineBarToTheEnd)
{
    ProgressWatcher watcher(frame().GetStatusBarWidget());
    // Left, right and base load together, in one bar (one each when they load one after the other).
    openGenerated(*s_dir, true, watcher);
    expectRisingBarsThatEnd(watcher, frame().GetStatusBarWidget());
    // Without the nested units, each project's listed stubs step its bar.
    openGenerated(*s_dir, false, watcher);
    expectRisingBarsThatEnd(watcher, frame().GetStatusBarWidget());
}

// Last: it closes the main window.
TEST_F(FrameProgram, ZClosingRevokesTheApplicationObjectOnlyWhenEveryDocumentAgrees)
{
    CBrowserDoc* doc = document();
    ASSERT_TRUE(doc);
    // Marks the merge as modified here, so the question comes up whichever tests ran before.
    doc->GetManager().setMergeModified(true);
    s_presenter.messages.clear();
    // Cancel must leave everything in place: the frame, the document, the convertor and the
    // revocation count of 0.
    s_presenter.askAnswer = QlMB::IdCancel;
    frame().SendMessage(WM_CLOSE);
    ASSERT_EQ(s_presenter.messages.size(), 1u);
    EXPECT_EQ(s_presenter.messages[0], "Do you want to save merge result?");
    EXPECT_FALSE(frame().IsDestroying());
    EXPECT_EQ(s_revoked, 0);
    EXPECT_EQ(CAbsTextConvertor::theConvertor, &CRichTextConvertor::instance());
    EXPECT_EQ(document(), doc);

    // No drops the result and lets the close go through: the hook runs once, the convertor is
    // cleared and no document is left.
    s_presenter.askAnswer = QlMB::IdNo;
    frame().SendMessage(WM_CLOSE);
    EXPECT_TRUE(frame().IsDestroying());
    EXPECT_EQ(s_revoked, 1);
    EXPECT_EQ(CAbsTextConvertor::theConvertor, nullptr);
    EXPECT_EQ(document(), nullptr);
    s_presenter.askAnswer = QlMB::IdOK;
}

} // namespace

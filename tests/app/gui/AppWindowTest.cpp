// The application with its main frame, driven as a user drives it: File > Compare with the
// select-files dialog scripted, Help > About, the idle-time view refresh.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QMenu>
#include <QTest>
#include <QTimer>

#include <filesystem>
#include <fstream>
#include <map>

#include "gemdi/app/CBrowserDoc.h"
#include "gemdi/app/CZVAppProfileService.h"
#include "gemdi/app/CZeltaVineApp.h"
#include "gemdi/app/CZeltaVineParams.h"
#include "gemdi/browser/CDBrowserView.h"
#include "gemdi/browser/CZVMainFrame.h"
#include "gemdi/browser/dialogs/COpenFilesDialog.h"
#include "gemdi/engine/manager/CZeltaVineManager.h"
#include "gemdi/nodes/ZVElementKindNodes.h"
#include "platform/fx/CDocTemplate.h"
#include "platform/fx/CMDIChildWnd.h"
#include "platform/fx/CMenu.h"
#include "platform/fx/CRecentFileList.h"
#include "gemdi/engine/manager/ZVManagerMode.h"
#include "gemdi/engine/text/CZVTextMergeTool.h"
#include "gemdi/engine/tree/ZVTreeBuildPhases.h"
#include "platform/graphics/GraphicsMetaclasses.h"
#include "platform/repository/CAbsTextConvertor.h"
#include "platform/gui/CAboutDlg.h"
#include "platform/util/QlNotify.h"
#include "platform/util/QlTempDir.h"
#include "tests/app/AppTestDoubles.h"
#include "tests/app/AppTestSession.h"
#include "tests/platform/fx/FxTestApp.h"
#include "tests/platform/util/UtilTestDir.h"

namespace {

// Ends in a slash, so a relative file name can be appended as it is.
const std::string kShop = ZV_EXAMPLES "/shop/";

// Answers with the files it is given; counts how often it was shown.
class ScriptedSelectFiles : public IZVSelectFilesDialog {
public:
    // The counter is held by reference because the factory makes a new dialog for each compare,
    // and the count has to outlive them.
    ScriptedSelectFiles(SZVSelectedFiles files, int& shown) : m_files(std::move(files)), m_shown(shown) {}
    bool DoModal(SZVSelectedFiles& files) override
    {
        ++m_shown;
        // Together with the result true this stands for a user who chose the files and pressed OK.
        files = m_files;
        return true;
    }

private:
    SZVSelectedFiles m_files;
    int& m_shown;
};

// Each test starts without open documents and with the select-files dialog replaced by a script.
// theApp is one object for all the tests, so profile entries, the presenter's answer and static
// test switches outlast a test that does not put them back.
class AppWindow : public apptest::Session {
protected:
    void SetUp() override
    {
        s_presenter.messages.clear();
        theApp.CloseAllDocuments(true);
        FxFlushDestroyedWindows();
        // The factory holds this fixture object, so each test has to install its own. files is
        // read when a dialog is made, not here, so a test may change it before it clicks.
        theApp.SetSelectFilesDialogFactory([this] {
            return std::make_unique<ScriptedSelectFiles>(files, shown);
        });
    }

    // Needs the main window to be a CZVMainFrame, since the result of the cast is dereferenced
    // unchecked.
    CZVMainFrame& frame() { return *dynamic_cast<CZVMainFrame*>(theApp.m_pMainWnd); }
    std::vector<CDocument*> documents()
    {
        std::vector<CDocument*> all;
        for (CDocTemplate* t : theApp.GetDocTemplates())
            for (CDocument* d : t->GetDocuments()) all.push_back(d);
        return all;
    }
    // The menu item of the main frame's menu bar by its text, triggered as a click does.
    void clickMenu(int popup, const QString& text)
    {
        // Popups count from 0: File is 0 and Help is 2.
        QMenu* menu = frame().GetMenuBarPopup(popup);
        ASSERT_TRUE(menu);
        // The update of the items hangs on this signal, so it has to come before the search;
        // otherwise texts and enabled states could be out of date.
        emit menu->aboutToShow();
        // The text has to match exactly, with the & of the mnemonic. If two items have the same
        // text, the last one is taken.
        QAction* found = nullptr;
        for (QAction* a : menu->actions())
            if (a->text() == text) found = a;
        ASSERT_TRUE(found) << text.toStdString();
        // Qt ignores the trigger of a disabled action, so a click on a greyed item shows up only
        // as a missing effect in the test.
        found->trigger();
        // Runs the event loop for a moment, so that work the command has posted is done before the
        // test looks at the result.
        QTest::qWait(20);
    }

    SZVSelectedFiles files{kShop + "left/Shop.zvp", kShop + "right/Shop.zvp", {}, true, false};
    int shown = 0;
};

// Goes the whole way from the menu click through the scripted dialog to the document, its manager
// and its child window.
TEST_F(AppWindow, FileCompareOpensTheChosenComparisonInAMaximisedTab)
{
    clickMenu(0, "&Compare...");
    EXPECT_EQ(shown, 1);
    ASSERT_EQ(documents().size(), 1u) << ::testing::PrintToString(s_presenter.messages);
    auto* doc = dynamic_cast<CBrowserDoc*>(documents()[0]);
    ASSERT_TRUE(doc);
    EXPECT_TRUE(doc->GetManager().getRoot());
    // Opening a comparison has to make its manager the global one.
    EXPECT_EQ(CZeltaVineManager::getGlobal(), &doc->GetManager());
    EXPECT_EQ(frame().GetComparedUnitsFileNames().size(), 4u);
    CMDIChildWnd* child = frame().MDIGetActive();
    ASSERT_TRUE(child);
    EXPECT_TRUE(child->isMaximized());
    EXPECT_TRUE(CBrowserDoc::GetMainBrowserView(false));
    ASSERT_TRUE(theApp.GetRecentFileList());
    EXPECT_EQ(theApp.GetRecentFileList()->GetSize(), 4u);
}

TEST_F(AppWindow, FileCompareWithPathsTypedIntoTheSelectFilesDialogOpensThem)
{
    // Replaces the script that SetUp installed; the SetUp of the next test puts a script back.
    theApp.SetSelectFilesDialogFactory(&CZVSelectFilesDialog::Create);
    // Once the real dialog is up: the paths typed into its edits, then OK clicked. Whatever stays
    // open afterwards is rejected, so no dialog can block the test.
    bool typed = false;
    // The modal dialog keeps clickMenu from returning, so the test cannot act on it in sequence.
    // The timer fires within the dialog's own event loop and does the typing from there.
    QTimer driver;
    driver.setInterval(20);
    QObject::connect(&driver, &QTimer::timeout, [&] {
        // Null on the ticks before the dialog is up, and for any other modal window.
        auto* dialog = qobject_cast<COpenFilesDialog*>(QApplication::activeModalWidget());
        if (!dialog) return;
        if (typed) {
            dialog->reject();
            return;
        }
        // Set before the controls are looked up. If one is missing, the handler returns early and
        // the next tick rejects the dialog, so the test fails on the missing document instead of
        // hanging.
        typed = true;
        auto* left = qobject_cast<QLineEdit*>(dialog->Control(COpenFilesDialog::IDC_LEFT));
        auto* right = qobject_cast<QLineEdit*>(dialog->Control(COpenFilesDialog::IDC_RIGHT));
        auto* nested = qobject_cast<QCheckBox*>(dialog->Control(COpenFilesDialog::IDC_NESTED));
        // 1 is the customary id of the OK button.
        auto* ok = qobject_cast<QPushButton*>(dialog->Control(1));
        if (!left || !right || !nested || !ok) return;
        QTest::keyClicks(left, QString::fromStdString(kShop + "left/Shop.zvp"));
        QTest::keyClicks(right, QString::fromStdString(kShop + "right/Shop.zvp"));
        QTest::mouseClick(nested, Qt::LeftButton);   // only the project files, its units as stubs
        QTest::mouseClick(ok, Qt::LeftButton);
    });
    driver.start();
    clickMenu(0, "&Compare...");
    driver.stop();
    EXPECT_TRUE(typed);
    ASSERT_EQ(documents().size(), 1u) << ::testing::PrintToString(s_presenter.messages);
    auto* doc = dynamic_cast<CBrowserDoc*>(documents()[0]);
    ASSERT_TRUE(doc && doc->GetManager().getRoot());
    const std::vector<std::string>& names = frame().GetComparedUnitsFileNames();
    // The list may hold further names, so the two typed paths are looked up instead of comparing
    // the whole list.
    EXPECT_NE(std::find(names.begin(), names.end(), kShop + "left/Shop.zvp"), names.end())
        << ::testing::PrintToString(names);
    EXPECT_NE(std::find(names.begin(), names.end(), kShop + "right/Shop.zvp"), names.end());
    EXPECT_TRUE(s_presenter.messages.empty()) << ::testing::PrintToString(s_presenter.messages);
}

// Runs through both answers to the question about the unsaved merge: Cancel has to leave the first
// document in place, No has to let the new comparison replace it.
TEST_F(AppWindow, ASecondCompareAsksTheOpenDocumentAndARefusalKeepsIt)
{
    clickMenu(0, "&Compare...");
    ASSERT_EQ(documents().size(), 1u);
    CDocument* first = documents()[0];
    // An unsaved merge is what closing asks about.
    dynamic_cast<CBrowserDoc*>(first)->GetManager().setMergeModified(true);

    s_presenter.askAnswer = QlMB::IdCancel;
    clickMenu(0, "&Compare...");
    // The dialog was shown again, so the refusal concerns the closing of the open document, not
    // the choice of files.
    EXPECT_EQ(shown, 2);
    ASSERT_EQ(s_presenter.messages.size(), 1u);
    EXPECT_EQ(s_presenter.messages[0], "Do you want to save merge result?");
    ASSERT_EQ(documents().size(), 1u);
    EXPECT_EQ(documents()[0], first);

    s_presenter.askAnswer = QlMB::IdNo;
    clickMenu(0, "&Compare...");
    FxFlushDestroyedWindows();
    // Comparing pointers would prove nothing here, because a new document may get the address of
    // the destroyed one. The flag tells them apart: it was set on the first document and is clear
    // on a fresh one.
    ASSERT_EQ(documents().size(), 1u);
    // A new document in place of the first.
    EXPECT_FALSE(dynamic_cast<CBrowserDoc*>(documents()[0])->GetManager().isMergeModified());
    // SetUp clears only the messages, so the answer has to be put back for the tests that follow.
    s_presenter.askAnswer = QlMB::IdOK;
}

TEST_F(AppWindow, AFailedOpenLeavesTheOpenComparisonCurrent)
{
    clickMenu(0, "&Compare...");
    ASSERT_EQ(documents().size(), 1u);
    auto* open = dynamic_cast<CBrowserDoc*>(documents()[0]);
    CZeltaVineParams failing;
    // The left file exists and the right one does not, so the parameter file itself is readable
    // and the opening fails on what it names.
    failing.m_leftPath = kShop + "left/Shop.zvp";
    failing.m_rightPath = s_dir->file("missing.zvp");
    ASSERT_TRUE(failing.WriteParamFile());
    EXPECT_FALSE(theApp.OpenDocumentFile(failing.GetParamFilePath().c_str()));
    FxFlushDestroyedWindows();
    EXPECT_EQ(documents().size(), 1u);
    // A successful opening makes the new document's manager the global one, so a failed one must
    // leave the earlier manager there, not a pointer to the document that was given up.
    EXPECT_EQ(CZeltaVineManager::getGlobal(), &open->GetManager());
    EXPECT_EQ(GetCurrentBrowserDoc(), open);
}

TEST_F(AppWindow, HelpAboutOpensAndCloses)
{
    bool seen = false;
    // The About box is modal and holds up clickMenu until it closes, so the timer has to accept it
    // from within its event loop. Ticks without an About box do nothing.
    QTimer closer;
    QObject::connect(&closer, &QTimer::timeout, [&] {
        if (auto* about = dynamic_cast<CAboutDlg*>(QApplication::activeModalWidget())) {
            seen = about->isVisible();
            about->accept();
        }
    });
    closer.start(10);
    clickMenu(2, "&About ZeltaVine...");  // File, View, Help
    // Leaves time for the closing to finish before the check that no modal window remains.
    QTest::qWait(50);
    EXPECT_TRUE(seen);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

TEST_F(AppWindow, IdleRefreshFollowsRefreshLevelAndLeavesTheActiveComparisonCurrent)
{
    // A level and whether the idle call refreshes the views at it. Blanks around the 0 do not
    // matter, and an empty entry counts as switched on.
    struct Case {
        const char* level;
        bool refreshed;
    };
    for (const Case& c : {Case{" 0 ", false}, Case{"0", false}, Case{"1", true}, Case{"", true}}) {
        SCOPED_TRACE(std::string("'") + c.level + "'");
        theApp.CloseAllDocuments(true);
        FxFlushDestroyedWindows();
        theApp.WriteProfileString("General", "RefreshLevel", c.level);
        // Comes after the write and before the first OnIdle, so that the idle call goes by the
        // level of this round.
        theApp.ResetIdleSettingForTests();

        // Two comparisons; the second is active while the first is refreshed.
        CZeltaVineParams first, second;
        // Both share the left side and differ in the right one, which makes them two separate
        // comparisons.
        first.m_leftPath = second.m_leftPath = kShop + "left/Shop.zvp";
        first.m_rightPath = kShop + "right/Shop.zvp";
        second.m_rightPath = kShop + "base/Shop.zvp";
        ASSERT_TRUE(first.WriteParamFile() && second.WriteParamFile());
        auto* a = dynamic_cast<CBrowserDoc*>(theApp.OpenDocumentFile(first.GetParamFilePath().c_str()));
        auto* b = dynamic_cast<CBrowserDoc*>(theApp.OpenDocumentFile(second.GetParamFilePath().c_str()));
        ASSERT_TRUE(a && b);
        b->ActivateManager();
        // Adds up the update counts of the browser views only; other views of the document are
        // passed over. A higher sum after the idle call shows that the document was refreshed.
        auto views = [](CBrowserDoc* doc) {
            int updates = 0;
            for (CView* v : doc->GetViews())
                if (auto* view = dynamic_cast<CDBrowserView*>(v)) updates += view->GetUpdateCount();
            return updates;
        };
        const int before = views(a);
        a->requestModelRefresh(nullptr, 0, nullptr, false);
        b->requestModelRefresh(nullptr, 0, nullptr, false);  // the first request wins
        theApp.OnIdle(0);
        EXPECT_EQ(views(a) > before, c.refreshed);
        // With the refresh switched off the request is not dropped but stays pending.
        EXPECT_EQ(theApp.IsViewsUpdatePending(), !c.refreshed);
        // Must hold in both cases: refreshing the views of a may not leave its manager behind as
        // the global one.
        EXPECT_EQ(CZeltaVineManager::getGlobal(), &b->GetManager());
        theApp.OnIdle(0);
    }
    // The profile entry outlasts the test, so it is removed from the way of later tests together
    // with the setting read from it.
    theApp.WriteProfileString("General", "RefreshLevel", nullptr);
    theApp.ResetIdleSettingForTests();
}

} // namespace

namespace {

// The texts of a popup's items after its update ("-" a separator).
QStringList menuTexts(QMenu* menu)
{
    // The popup is never opened here, so its update is set off by hand, as in clickMenu.
    emit menu->aboutToShow();
    QStringList texts;
    for (QAction* a : menu->actions()) texts << (a->isSeparator() ? QString("-") : a->text());
    return texts;
}

// Reads the same popup before and after the merge starts. Its items change with each update, so
// the actions are fetched anew each time and not kept.
TEST_F(AppWindow, TheFileMenuOfAComparisonFollowsTheMerge)
{
    clickMenu(0, "&Compare...");
    ASSERT_EQ(documents().size(), 1u);
    auto* doc = dynamic_cast<CBrowserDoc*>(documents()[0]);
    ASSERT_TRUE(doc);
    QMenu* file = frame().GetMenuBarPopup(0);
    ASSERT_TRUE(file);
    // No merge-back run: Merge back goes; Save merge as waits for the merge.
    QStringList texts = menuTexts(file);
    EXPECT_FALSE(texts.contains("Merge &Back")) << texts.join('|').toStdString();
    ASSERT_TRUE(texts.contains("Save Merge &As..."));
    // The item was found above, so its enabled state is sure to be checked in this loop.
    for (QAction* a : file->actions()) {
        if (a->text() == "Save Merge &As...") {
            EXPECT_FALSE(a->isEnabled());
        }
        if (a->text() == "Start &Merge") {
            EXPECT_TRUE(a->isEnabled());
        }
    }

    // A merge file name known: "&Save" in its place, File Compare and the recent files gone, no two
    // separators touching.
    doc->GetManager().setMergeFileName(s_dir->file("merged/Shop.zvp"));
    // The menu goes by both the merge file name and the running merge, so the second reading comes
    // after this call.
    doc->OnStartMerge();
    texts = menuTexts(file);
    EXPECT_TRUE(texts.contains("&Save")) << texts.join('|').toStdString();
    EXPECT_FALSE(texts.contains("Save Merge &As..."));
    EXPECT_FALSE(texts.contains("&Compare...\tCtrl+O"));
    // Starts at 1 because each item is compared with the one before it.
    for (int i = 1; i < texts.size(); ++i) EXPECT_FALSE(texts[i] == "-" && texts[i - 1] == "-") << i;
    for (QAction* a : file->actions()) {
        if (a->text() == "&Save") {
            EXPECT_TRUE(a->isEnabled());
        }
        if (a->text() == "Start &Merge") {
            EXPECT_FALSE(a->isEnabled());
        }
    }
}

// Seven items go in: two separators, a, three separators, b. Four remain: separator, a, separator,
// b. So a is at index 1 and b at index 3, and a single separator at the top is kept.
TEST(RemoveDoubleSeparators, AdjacentSeparatorsCollapseToOne)
{
    CMenu menu;
    menu.AppendSeparator();
    menu.AppendSeparator();
    menu.AppendItem(1, "a");
    menu.AppendSeparator();
    menu.AppendSeparator();
    menu.AppendSeparator();
    menu.AppendItem(2, "b");
    CBrowserDoc::RemoveDoubleSeparators(menu);
    ASSERT_EQ(menu.GetMenuItemCount(), 4);
    EXPECT_EQ(menu.GetMenuItemID(1), 1u);
    EXPECT_EQ(menu.GetMenuItemID(3), 2u);
}

TEST_F(AppWindow, ATextMergeProgramThatCannotStartEndsTheBatchMergeWith127)
{
    // Texts changed on both sides go to a text-merge program that does not exist.
    CAbsTextConvertor::theConvertor = &CRichTextConvertor::instance();
    // The last tool error is static, so one left by an earlier merge would otherwise be taken for
    // the result of this one.
    CZVTextMergeTool::clearLastToolError();
    theApp.WriteProfileString("TextZeltaVine", "BaseAwareTextZeltaVineEnabled", "TRUE");
    theApp.WriteProfileString("TextZeltaVine", "BaseAwareAutoMergeableAttributes", "All");
    // Nothing creates this file in the test directory, so starting it has to fail. The $ words are
    // placeholders in the configured command.
    theApp.WriteProfileString("TextZeltaVine", "BaseAwareAutoMergeInvocation",
                              s_dir->file("no-such-tool") + " $source1 $source2 $sourceBase $output");
    CZeltaVineParams params;
    params.m_merge = true;
    params.m_autoMergeLeft = true;
    params.m_withDescendants = true;
    params.m_baseAware = true;
    // Left and right describe Order differently.
    const std::string sides = ZV_EXAMPLES "/../tests/fixtures/cases/changed_both_conflict/";
    params.m_basePath = sides + "base/Model.zvp";
    params.m_leftPath = sides + "left/Model.zvp";
    params.m_rightPath = sides + "right/Model.zvp";
    params.m_outPath = s_dir->file("merged/Model.zvp");
    // The application gets the address of a local variable, so it is taken back as soon as the
    // opening is over.
    theApp.SetCurrentCommandLine(&params);
    CBrowserDoc* doc = theApp.OpenComparisonFromCommandLine(params);
    theApp.SetCurrentCommandLine(nullptr);
    ASSERT_TRUE(doc);
    ASSERT_TRUE(doc->IsBatchRun());
    // The tool's error is handed in and becomes the exit code. 127 is also what a shell returns
    // for a command it cannot find.
    const int code = CZeltaVineApp::BatchExitCode(doc, params, CZVTextMergeTool::getLastToolError());
    EXPECT_EQ(code, 127);
    // Besides the exit code, no merge may count as started and no output file may exist.
    EXPECT_FALSE(doc->GetManager().testStateFlags(ZVManagerFlag::MergeStarted));
    EXPECT_FALSE(std::filesystem::exists(params.m_outPath));
    // These entries outlast the test, and a later base-aware merge could otherwise be sent to the
    // missing program.
    for (const char* key : {"BaseAwareTextZeltaVineEnabled", "BaseAwareAutoMergeableAttributes", "BaseAwareAutoMergeInvocation"})
        theApp.WriteProfileString("TextZeltaVine", key, "");
    CAbsTextConvertor::theConvertor = nullptr;
    CZVTextMergeTool::clearLastToolError();
}

// Every comparison opens with its whole tree built on the pool's threads (the root's status asks
// every node); a batch merge so built writes what one thread writes.
TEST_F(AppWindow, ComparisonsOpenWithTheWholeTreeBuiltOnThePool)
{
    // A static switch, set before the first opening because the tree is built during it, and set
    // back further down.
    ZVTreeBuildPhases::setEveryTreeForTests(true);
    ::setenv("ZV_THREADS", "4", 1);
    clickMenu(0, "&Compare...");
    ASSERT_EQ(documents().size(), 1u);
    // Hides the fixture's counter of the same name for the rest of the test.
    auto* shown = dynamic_cast<CBrowserDoc*>(documents()[0]);
    ASSERT_TRUE(shown);
    EXPECT_TRUE(shown->GetManager().isWholeTreeBuilt());
    // The figures belong to the latest build, so they are read before another comparison is
    // opened.
    EXPECT_GT(ZVTreeBuildPhases::lastFigures().builtOnPool, 0u);

    // The units a batch merge writes, by name, without their save stamps.
    auto merge = [&](const char* threads, const std::string& folder) {
        ::setenv("ZV_THREADS", threads, 1);
        CZeltaVineParams params;
        params.m_merge = true;
        params.m_autoMergeLeft = true;
        params.m_withDescendants = true;
        params.m_baseAware = true;
        params.m_basePath = kShop + "base/Shop.zvp";
        params.m_leftPath = kShop + "left/Shop.zvp";
        params.m_rightPath = kShop + "right/Shop.zvp";
        // Each run gets a folder of its own, so the listing below cannot pick up files of the
        // other run.
        params.m_outPath = s_dir->file(folder + "/Shop.zvp");
        theApp.SetCurrentCommandLine(&params);
        CBrowserDoc* doc = theApp.OpenComparisonFromCommandLine(params);
        theApp.SetCurrentCommandLine(nullptr);
        std::map<std::string, std::string> units;
        // An ASSERT would not compile here, since it returns without a value and the lambda
        // returns a map. So the check is an EXPECT, followed by a return of the empty map.
        EXPECT_TRUE(doc);
        if (!doc) return units;
        EXPECT_TRUE(doc->GetManager().isWholeTreeBuilt());
        EXPECT_EQ(CZeltaVineApp::BatchExitCode(doc, params, 0), 0);
        for (const auto& entry : std::filesystem::directory_iterator(s_dir->file(folder))) {
            std::ifstream in(entry.path());
            std::string text;
            // The two runs save at different moments, so lines with a modifiedTime are left out;
            // all other lines have to agree.
            for (std::string line; std::getline(in, line);)
                if (line.find("modifiedTime") == std::string::npos) text += line + "\n";
            // Keyed by the bare file name, because the folders of the two runs differ.
            units[entry.path().filename().string()] = text;
        }
        return units;
    };
    const auto onPool = merge("4", "merged-4");
    // Copied before the second merge replaces the figures.
    const ZVTreeBuildPhases::Figures pool = ZVTreeBuildPhases::lastFigures();
    const auto onOne = merge("1", "merged-1");
    const ZVTreeBuildPhases::Figures one = ZVTreeBuildPhases::lastFigures();
    ::unsetenv("ZV_THREADS");
    ZVTreeBuildPhases::setEveryTreeForTests(false);
    // With four threads the pool has built some of the nodes, with one thread none; the equal node
    // counts show that both runs built a tree of the same size.
    EXPECT_GT(pool.builtOnPool, 0u);
    EXPECT_EQ(one.builtOnPool, 0u);
    EXPECT_EQ(pool.nodes, one.nodes);
    // Two empty maps would compare equal, so this keeps the next check from passing on nothing.
    EXPECT_FALSE(onPool.empty());
    EXPECT_EQ(onPool, onOne);
}

} // namespace

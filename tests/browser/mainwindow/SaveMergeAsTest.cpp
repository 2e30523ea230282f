// File > Save Merge As... in the program on a copy of the shop example, three ways: the decisions
// are verified before the target is asked for, an input model is never offered or taken as the
// target without a question, and a save that fails says so on the status line and in the log.
#include <gtest/gtest.h>

#include <filesystem>
#include <algorithm>

#include <QEvent>
#include <QLabel>

#include "gemdi/app/CZeltaVineResultSaveRegular.h"
#include "gemdi/browser/frame/ZVFrameCommands.h"
#include "gemdi/browser/outputwnd/CZVDockOutputWindow.h"
#include "gemdi/browser/outputwnd/CZVRichEditCtrl.h"
#include "gemdi/browser/rows/ZVBrowserCommands.h"
#include "gemdi/engine/manager/CZeltaVineGUIManager.h"
#include "gemdi/engine/manager/ZVManagerMode.h"
#include "gemdi/res/ZVMenus.h"
#include "platform/fx/CWaitCursor.h"
#include "tests/browser/mainwindow/MainWindowFixture.h"

namespace {

namespace fs = std::filesystem;
using mainwindowtest::menuAction;
// Must end in a slash: the suite set-up appends the side directly, so "/shop/" + "base" names the
// folder to copy. ZV_EXAMPLES has to be a string literal for the two parts to join.
const std::string kShop = ZV_EXAMPLES "/shop/";

// The arguments of one call to the target chooser, in the order they arrive. A test joins dir and
// file to get the path the dialog would have offered.
struct ChooserCall {
    std::string dir, file, extension;
};

// Starts the program once for the suite, so the document and the state of its merge carry over
// from test to test. In place of the file dialog, SetUp installs a chooser that records each
// request in calls and replies from answers. A test queues its paths, runs saveMergeAs and then
// looks at calls, the presenter's messages, the status line, the log and the disk.
class SaveMergeAs : public programtest::ProgramTest {
protected:
    // The models are copied before the program starts because its command line names the copies. A
    // save that did overwrite an input would then change only the test folder, not the example.
    static void SetUpTestSuite()
    {
        // A recursive copy makes the side's own folder but not a missing parent, so models has to
        // exist first.
        fs::create_directories(s_dir->file("models"));
        for (const char* side : {"base", "left", "right"})
            fs::copy(kShop + side, s_dir->file(std::string("models/") + side), fs::copy_options::recursive);
        startProgram(kShop, {"-recursive", "-base", model("base"), model("left"), model("right")});
    }
    void SetUp() override
    {
        s_presenter.messages.clear();
        calls.clear();
        answers.clear();
        // The chooser captures this fixture object, which lives for one test only; TearDown
        // therefore has to take it out again. Tests that need another chooser replace it after
        // SetUp.
        CZeltaVineResultSaveRegular::SetTargetChooser(
            [this](const std::string& dir, const std::string& file, const std::string& extension) {
                calls.push_back({dir, file, extension});
                // With no answer left, a default choice is returned. This ends a save that keeps
                // asking for another target, and the request is still counted because it was
                // recorded first.
                if (answers.empty()) return SZVTargetChoice{};
                SZVTargetChoice answer{answers.front(), 1};
                answers.erase(answers.begin());
                return answer;
            });
    }
    void TearDown() override
    {
        CZeltaVineResultSaveRegular::SetTargetChooser({});
        // Puts back the answer that tests change to No or Yes, so the next test does not inherit
        // it.
        s_presenter.askAnswer = QlMB::IdOK;
    }
    static std::string model(const char* side) { return s_dir->file(std::string("models/") + side + "/Shop.zvp"); }
    static std::string folder(const char* side) { return s_dir->file(std::string("models/") + side); }
    // Brings the shared document to a decided merge whichever test runs first: the merge is
    // started only if an earlier test has not done so. The root is selected before the command is
    // sent, so a selection left by another test plays no part.
    static void startMergeTakingAllFromLeft()
    {
        CZeltaVineGUIManager& manager = document()->GetManager();
        if (!manager.testStateFlags(ZVManagerFlag::MergeStarted)) frame().SendMessage(WM_COMMAND, ZVCmd::StartMerge);
        CDBrowserViewModel& browser = CBrowserDoc::GetMainBrowserView(true)->Model();
        browser.RevealAndSelect(manager.getRoot());
        browser.OnCommand(ID_ZV_ALL_FROM_LEFT);
    }
    // Goes through the real menu action, so its being enabled is tested too. A failed ASSERT
    // leaves only this helper, not the calling test, which then goes on to its own checks.
    static void saveMergeAs()
    {
        QAction* action = menuAction(frame(), "&File", "Save Merge &As...");
        ASSERT_TRUE(action);
        ASSERT_TRUE(action->isEnabled());
        action->trigger();
        // Lets the event loop run briefly so that posted events and repaints are handled before
        // the caller looks at the results.
        QTest::qWait(20);
    }
    static std::string statusLine() { return frame().GetStatusPane(0)->text().toStdString(); }
    // Reads the text control, not the window's stored text. Without a bar or a window of the
    // expected type it returns an empty string, so a search in it fails the test instead of
    // crashing.
    static std::string mergeLog()
    {
        IZVOutputBar* bar = frame().GetOutputBar();
        auto* log = bar ? dynamic_cast<CZVDockOutputWindow*>(bar->GetOutputWindow(enumZVOutpuWindow::MergeActivityLog))
                        : nullptr;
        return log ? log->RichEdit()->toPlainText().toStdString() : std::string();
    }
    // Compares the files themselves, so two spellings of one path count as the same. The
    // error_code form does not throw, and a path that does not exist yet gives false.
    static bool sameFile(const std::string& a, const std::string& b)
    {
        std::error_code error;
        return fs::equivalent(a, b, error);
    }

    std::vector<ChooserCall> calls;
    // Used from the front, one for each request.
    std::vector<std::string> answers;
};

TEST_F(SaveMergeAs, UndecidedElementsAreNamedBeforeTheTargetIsAskedFor)
{
    CZeltaVineGUIManager& manager = document()->GetManager();
    if (!manager.testStateFlags(ZVManagerFlag::MergeStarted)) {
        s_presenter.oneTimeAnswer = QlOneTime::No;   // no trivial differences taken: all undecided
        frame().SendMessage(WM_COMMAND, ZVCmd::StartMerge);
        s_presenter.oneTimeAnswer = QlOneTime::Yes;
    }
    // Starting the merge may have left messages; without this the count of one below would not be
    // about the save alone.
    s_presenter.messages.clear();
    s_presenter.askAnswer = QlMB::IdNo;
    // This answer must stay unused after No. It is still queued when the save is repeated with
    // Yes, and the dialog takes it then.
    answers = {s_dir->file("undecided/Shop.zvp")};
    saveMergeAs();
    EXPECT_TRUE(calls.empty()) << "no dialog after No";
    ASSERT_EQ(s_presenter.messages.size(), 1u) << ::testing::PrintToString(s_presenter.messages);
    const std::string& question = s_presenter.messages[0];
    EXPECT_NE(question.find("still undecided"), std::string::npos) << question;
    EXPECT_NE(question.find("Order"), std::string::npos) << question;
    EXPECT_FALSE(fs::exists(s_dir->file("undecided")));
    EXPECT_NE(statusLine().find("not saved"), std::string::npos) << statusLine();

    // Yes goes on to the dialog, which offers no input's folder for the merged project either.
    s_presenter.askAnswer = QlMB::IdYes;
    saveMergeAs();
    // No call was made after No, so the single one recorded belongs to the second save.
    ASSERT_EQ(calls.size(), 1u);
    for (const char* side : {"base", "left", "right"}) EXPECT_FALSE(sameFile(calls[0].dir, folder(side))) << calls[0].dir;
}

TEST_F(SaveMergeAs, AnInputModelIsNeitherOfferedNorTakenWithoutAQuestion)
{
    startMergeTakingAllFromLeft();
    const std::string before = UtilTestDir::read(model("left"));
    s_presenter.askAnswer = QlMB::IdNo;
    // Only one answer is queued. Declining the question about it leads to a second request, which
    // finds the queue empty and ends the save; hence the two calls expected at the end.
    answers = {model("left")};
    saveMergeAs();
    ASSERT_GE(calls.size(), 1u);
    const fs::path offered = fs::path(calls[0].dir) / calls[0].file;
    for (const char* side : {"base", "left", "right"}) {
        EXPECT_FALSE(sameFile(offered.string(), model(side))) << offered;
        EXPECT_FALSE(sameFile(calls[0].dir, folder(side))) << "a project's units would land beside the input's";
    }
    // The left model chosen: asked, declined, nothing written.
    bool asked = false;
    // Any message naming the left model's path will do, since others may have been shown as well.
    for (const std::string& m : s_presenter.messages) asked |= m.find(model("left")) != std::string::npos;
    EXPECT_TRUE(asked) << ::testing::PrintToString(s_presenter.messages);
    EXPECT_EQ(UtilTestDir::read(model("left")), before);
    EXPECT_EQ(calls.size(), 2u) << "asked for another target" << ::testing::PrintToString(s_presenter.messages);
}

TEST_F(SaveMergeAs, AFailedSaveSaysSoOnTheStatusLineAndInTheLog)
{
    startMergeTakingAllFromLeft();
    // A folder that cannot be made: below a plain file.
    UtilTestDir::write(s_dir->file("plain"), "x");
    answers = {s_dir->file("plain/merged/Shop.zvp")};
    saveMergeAs();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(statusLine().find("Done."), std::string::npos) << statusLine();
    EXPECT_NE(statusLine().find("not saved"), std::string::npos) << statusLine();
    EXPECT_NE(mergeLog().find("not saved"), std::string::npos) << mergeLog();
    // The failed save must leave the merge marked as modified, or the user's decisions would pass
    // for saved.
    EXPECT_TRUE(document()->GetManager().isMergeModified());
}

TEST_F(SaveMergeAs, ASaveThatWorksEndsWithDone)
{
    startMergeTakingAllFromLeft();
    answers = {s_dir->file("merged/Shop.zvp")};
    saveMergeAs();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_TRUE(fs::exists(s_dir->file("merged/Shop.zvp")));
    EXPECT_NE(statusLine().find("Done."), std::string::npos) << statusLine();
    // The log has to give the full path written, not just report success.
    EXPECT_NE(mergeLog().find(s_dir->file("merged/Shop.zvp")), std::string::npos) << mergeLog();
}

// Records each text the status pane shows, with whether the wait cursor shows meanwhile.
class PaneWatch : public QObject {
public:
    // Takes the text at paint time, so a text replaced before it was painted is not recorded.
    // Repaints of an unchanged text add nothing: A, A, B gives two entries, each with the cursor
    // state at its first paint. Returning false lets the label paint as usual.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            if (auto* pane = qobject_cast<QLabel*>(watched); pane && (shown.empty() || shown.back().first != pane->text().toStdString()))
                shown.emplace_back(pane->text().toStdString(), CWaitCursor::IsActive());
        return false;
    }
    std::vector<std::pair<std::string, bool>> shown;
};

TEST_F(SaveMergeAs, TheWaitCursorShowsWhileTheResultIsMadeNotWhileTheUserChooses)
{
    startMergeTakingAllFromLeft();
    // Starts as true so that the test also fails if the chooser is never called.
    bool waitingWhileChoosing = true;
    CZeltaVineResultSaveRegular::SetTargetChooser([&](const std::string&, const std::string&, const std::string&) {
        waitingWhileChoosing = CWaitCursor::IsActive();
        return SZVTargetChoice{s_dir->file("waited/Shop.zvp"), 1};
    });
    PaneWatch watch;
    QLabel* pane = frame().GetStatusPane(0);
    // A hidden label gets no paint events, and the watch would stay empty.
    ASSERT_TRUE(pane && pane->isVisible());
    pane->installEventFilter(&watch);
    saveMergeAs();
    pane->removeEventFilter(&watch);
    EXPECT_FALSE(waitingWhileChoosing);
    EXPECT_FALSE(CWaitCursor::IsActive());
    EXPECT_TRUE(fs::exists(s_dir->file("waited/Shop.zvp")));
    // From "Verifying..." to the "Done." of the prepared result.
    const auto verifying = std::find(watch.shown.begin(), watch.shown.end(), std::pair<std::string, bool>("Verifying...", true));
    // Must stop the test here: with nothing found, the loop would check nothing and back() could
    // be called on an empty list.
    ASSERT_NE(verifying, watch.shown.end()) << ::testing::PrintToString(watch.shown);
    for (auto it = verifying; it != watch.shown.end(); ++it) EXPECT_TRUE(it->second) << it->first;
    EXPECT_EQ(watch.shown.back().first, "Done.");
}

} // namespace

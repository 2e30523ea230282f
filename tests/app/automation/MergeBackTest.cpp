// Merge back against a small fake modelling application on the test's session bus: the call and
// the handed-over file, the log entry and exit code on success, an error reply, a peer that goes
// without answering, no peer, and a folder that cannot be made (no call).
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDeadlineTimer>
#include <QFile>
#include <QProcess>
#include <QThread>

#include <filesystem>
#include <sstream>

#include "gemdi/app/CZeltaVineResultSave2Quillane.h"
#include "gemdi/engine/manager/CZeltaVineGUIManager.h"
#include "gemdi/engine/tree/IZVTreeNode.h"
#include "platform/util/QlTempDir.h"
#include "tests/app/automation/AutomationFixture.h"
#include "tests/app/automation/BusProgram.h"

namespace {

bool peerRunning()
{
    const QDBusReply<bool> owned = QDBusConnection::sessionBus().interface()->isServiceRegistered("org.quillane.Modeller");
    return owned.isValid() && owned.value();
}

// Reached through a function so that the log callback, which captures nothing, can append to it.
// The list is shared by the tests, hence the clearing in SetUp.
std::vector<IZVTreeNode*>& logged()
{
    static std::vector<IZVTreeNode*> roots;
    return roots;
}

// The private temporary folder of the whole suite: the run folder made in it is kept per process.
UtilTestDir& suiteDir()
{
    static UtilTestDir dir;
    return dir;
}

class MergeBack : public AutomationFixture {
protected:
    void SetUp() override
    {
        // The Qt application object has to exist before the bus is used.
        BusProgram::Application();
        AutomationFixture::SetUp();
        qlSetTempRootForTests(suiteDir().path());
        logged().clear();
        CZeltaVineResultSave2Quillane::SetMergeBackLog([](IZVTreeNode* root) { logged().push_back(root); });
    }
    void TearDown() override
    {
        if (peer.state() != QProcess::NotRunning) {
            peer.terminate();
            peer.waitForFinished();
        }
        // The bus may drop the name a little after the process has ended. Waiting here keeps the
        // next test from taking the old peer for its own.
        QDeadlineTimer deadline(5000);
        while (peerRunning() && !deadline.hasExpired()) QThread::msleep(20);
        CZeltaVineResultSave2Quillane::SetMergeBackLog(nullptr);
        // Undoes the change of a test that points the temporary root elsewhere.
        qlSetTempRootForTests(suiteDir().path());
        AutomationFixture::TearDown();
    }
    void startPeer(const QString& mode)
    {
        peer.start(QString::fromUtf8(ZV_FAKE_MODELLER), {mode, QString::fromStdString(record())});
        // The fake takes its name after registering its object, so once the name is there a merge
        // back can be received.
        QDeadlineTimer deadline(10000);
        while (!peerRunning() && !deadline.hasExpired()) QThread::msleep(20);
        ASSERT_TRUE(peerRunning());
    }
    // The merge decided all from the right, then merged back.
    bool mergeBackAllRight()
    {
        presenter.oneTimeAnswer = QlOneTime::No;   // no automatic decisions: the side is taken as it is
        doc->OnStartMerge();
        // The decisions need the merge started above, and the save below hands over their result.
        doc->GetManager().getRoot()->decideRecursively(enumZVMergeSide::TakeRight, false);
        return doc->GetManager().saveMergeResult();
    }
    std::string record() const { return dir.file("record.txt"); }
    std::vector<std::string> recordLines() const
    {
        std::vector<std::string> lines;
        std::istringstream in(UtilTestDir::read(record()));
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        return lines;
    }

    QProcess peer;
};

TEST_F(MergeBack, AnAcceptedMergeBackHandsOverTheTakenSideAsItIs)
{
    startPeer("ok");
    ASSERT_TRUE(openComparison(true)) << ::testing::PrintToString(presenter.messages);
    ASSERT_TRUE(doc->GetManager().isMergeBackSession());
    ASSERT_TRUE(mergeBackAllRight()) << ::testing::PrintToString(presenter.messages);
    const std::vector<std::string> lines = recordLines();
    ASSERT_GE(lines.size(), 4u);
    const std::filesystem::path handed(lines[0]);
    EXPECT_EQ(handed.filename(), "Model.zvp");
    // A folder of its own in the private temporary folder.
    EXPECT_EQ(handed.parent_path().parent_path(), std::filesystem::path(qlGetTempDir()));
    // A search from the end limited to position 0 can match only at the start, so this tests for
    // the prefix.
    EXPECT_EQ(handed.parent_path().filename().string().rfind("_tmp", 0), 0u) << handed;
    EXPECT_EQ(lines[1], "true");
    EXPECT_EQ(lines[2], "origin-7");
    EXPECT_EQ(lines[3], "1");
    const std::string content = UtilTestDir::read(record());
    const std::string right = UtilTestDir::read(std::string(ZV_FIXTURES) + "/automation/right/Model.zvp");
    // The file's content ends the record, so the tail as long as the right file must equal it.
    // With a record of 500 bytes and a file of 400, the comparison starts at 100. The min keeps
    // the unsigned subtraction from wrapping when the record is shorter.
    EXPECT_EQ(content.substr(content.size() - std::min(content.size(), right.size())), right);
    // Exactly one log entry is expected, for the root of the merged tree.
    EXPECT_EQ(logged(), std::vector<IZVTreeNode*>{doc->GetManager().getRoot()});
    EXPECT_EQ(environment.exitCode, 0);
    EXPECT_FALSE(doc->GetManager().isMergeModified());
}

TEST_F(MergeBack, TwoMergeBacksGetTwoFolders)
{
    startPeer("ok");
    ASSERT_TRUE(openComparison(true)) << ::testing::PrintToString(presenter.messages);
    ASSERT_TRUE(mergeBackAllRight());
    // Copied before the second save, because the fake overwrites its record with each call.
    const std::string first = recordLines().at(0);
    ASSERT_TRUE(doc->GetManager().saveMergeResult());
    EXPECT_NE(recordLines().at(0), first);
    // The second merge back must leave the folder and file of the first in place.
    EXPECT_TRUE(std::filesystem::exists(first));
}

TEST_F(MergeBack, ARefusalOrAPeerThatGoesTellsWhyAndTheMergeStaysModified)
{
    struct Case {
        const char* mode;
        const char* reason;
    };
    // Each turn starts a peer of its own and opens a new document, so messages and log entries are
    // cleared to keep the outcomes apart.
    for (const Case& c : {Case{"error", "The user refused the merge."}, Case{"vanish", ""}}) {
        SCOPED_TRACE(c.mode);
        presenter.messages.clear();
        logged().clear();
        startPeer(c.mode);
        ASSERT_TRUE(openComparison(true)) << ::testing::PrintToString(presenter.messages);
        EXPECT_FALSE(mergeBackAllRight());
        ASSERT_FALSE(presenter.messages.empty());
        EXPECT_EQ(presenter.messages.back().rfind("Could not connect to Quillane application.", 0), 0u)
            << presenter.messages.back();
        EXPECT_NE(presenter.messages.back().find(c.reason), std::string::npos) << presenter.messages.back();
        EXPECT_TRUE(logged().empty());
        // A failed merge back leaves the decisions marked as unsaved, unlike the accepted one,
        // which clears the mark.
        EXPECT_TRUE(doc->GetManager().isMergeModified());
        // The vanishing peer ends by itself, while the refusing one keeps running and is
        // terminated. The process object must be idle before the next turn starts it again.
        peer.waitForFinished(1000);
        peer.terminate();
        peer.waitForFinished();
        doc.reset();
    }
}

TEST_F(MergeBack, NoPeerAndNoFolderMakeNoCall)
{
    ASSERT_TRUE(openComparison(true)) << ::testing::PrintToString(presenter.messages);
    EXPECT_FALSE(mergeBackAllRight());
    EXPECT_EQ(presenter.messages.back(), "Could not connect to Quillane application.");

    startPeer("ok");
    // A file where the private temporary folder should be made.
    qlSetTempRootForTests(dir.file("record.txt") + "/below");
    presenter.messages.clear();
    // Saves again without deciding anew, since the failed attempt above left the decisions in the
    // document.
    EXPECT_FALSE(doc->GetManager().saveMergeResult());
    // The fake writes its record whenever MergeBack arrives, so a missing record shows that no
    // call was made.
    EXPECT_FALSE(std::filesystem::exists(record()));
    ASSERT_FALSE(presenter.messages.empty());
    // The message must differ from the one for a missing peer, because here a peer is running and
    // the folder is what fails.
    EXPECT_EQ(presenter.messages.back().find("Could not connect"), std::string::npos);
    EXPECT_TRUE(doc->GetManager().isMergeModified());
}

} // namespace

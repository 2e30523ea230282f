// The batch invocation log: its text byte for byte, and the guard that writes it when start-up ends.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "gemdi/app/CZVAppProfileService.h"
#include "gemdi/app/CZeltaVineParams.h"
#include "gemdi/app/ZVBatchLogGuard.h"
#include "platform/util/IAppProfileService.h"
#include "platform/util/LogTrace.h"
#include "platform/util/QlNotify.h"
#include "platform/util/QlTempDir.h"
#include "tests/platform/util/UtilTestDir.h"

namespace {

// Checks ZVBatchLogGuard in two steps: BuildText is compared with literal texts first, and the
// guard tests then use BuildText to state what a log file must hold. A guard works by scope:
// making it switches the message handling, and the end of its block writes the log, so the files
// are read after the closing brace. The fixture redirects process-wide state (profile folder and
// service, temporary root, notify state, log name) before a test and resets it afterwards, which
// keeps one test's settings out of the next.
CZeltaVineParams compareOf(const std::string& left, const std::string& right)
{
    CZeltaVineParams p;
    p.m_compare = true;
    p.m_leftPath = left;
    p.m_rightPath = right;
    return p;
}

TEST(BatchLogText, EdgeCasesByteForByte)
{
    CZeltaVineParams equal = compareOf("/m/l.zvpkg", "/m/r.zvpkg");
    // A package name follows its path in parentheses with no blank between, as in /m/l.zvpkg(Left
    // Pkg); equal has no names, so its paths stand alone.
    CZeltaVineParams named = compareOf("/m/l.zvpkg", "/m/r.zvpkg");
    named.m_leftFName = "Left Pkg";
    named.m_rightFName = "Right Pkg";
    CZeltaVineParams merge;
    merge.m_merge = true;
    merge.m_leftPath = "/m/l.zvp";
    merge.m_rightPath = "/m/r.zvp";
    merge.m_basePath = "/m/b.zvp";
    merge.m_baseFName = "B";
    merge.m_outPath = "/out/m.zvp";
    merge.m_withDescendants = true;
    CZeltaVineParams none = compareOf("/a", "/b");
    // With neither m_compare nor m_merge set, the text has no Command line, yet its result is
    // worded as for a merge.
    none.m_compare = false;

    struct Case {
        const CZeltaVineParams* params;
        int exitCode;
        const char* errors;
        const char* text;
    };
    // The wording depends on command and exit code together: 1 means "Units are different" for a
    // compare but conflicting differences for a merge, while 127 for the compare and 3 for the
    // merge both read as failed. The errors block appears only in the case that passes an error
    // text.
    const std::vector<Case> cases{
        {&equal, 0, "",
         "ZeltaVine Invocation:\nCommand: COMPARE\nLeft:    /m/l.zvpkg\nRight:   /m/r.zvpkg\nWithout Descendants\n\n"
         "Comparison Result: Units have no difference\nZeltaVine Exit Code: 0\n"},
        {&named, 1, "",
         "ZeltaVine Invocation:\nCommand: COMPARE\nLeft:    /m/l.zvpkg(Left Pkg)\nRight:   /m/r.zvpkg(Right Pkg)\n"
         "Without Descendants\n\nComparison Result: Units are different\nZeltaVine Exit Code: 1\n"},
        {&equal, 127, "tool failed",
         "ZeltaVine Invocation:\nCommand: COMPARE\nLeft:    /m/l.zvpkg\nRight:   /m/r.zvpkg\nWithout Descendants\n\n"
         "Comparison Result: Failed due to errors\n\nZeltaVine Errors:\ntool failed\n\n\nZeltaVine Exit Code: 127\n"},
        {&merge, 3, "",
         "ZeltaVine Invocation:\nCommand: MERGE\nLeft:    /m/l.zvp\nRight:   /m/r.zvp\nBase:    /m/b.zvp(B)\n"
         "Out:     /out/m.zvp\nWith Descendants\n\nMerging Result: Failed due to errors\nZeltaVine Exit Code: 3\n"},
        {&none, 1, "", "ZeltaVine Invocation:\nLeft:    /a\nRight:   /b\nWithout Descendants\n\n"
                       "Merging Result: Units cannot be merged automatically (There are conflicting differences)\n"
                       "ZeltaVine Exit Code: 1\n"},
    };
    for (const Case& c : cases) {
        const std::string text = ZVBatchLogGuard::BuildText(*c.params, c.exitCode, c.errors);
        EXPECT_EQ(text, c.text);
    }
    // The layout is pinned by the table, so the merge results for 0 and 1 are only searched for.
    // The line breaks at both ends make the match a whole line.
    EXPECT_NE(ZVBatchLogGuard::BuildText(merge, 0, "").find("\nMerging Result: Units are merged automatically\n"),
              std::string::npos);
    EXPECT_NE(ZVBatchLogGuard::BuildText(merge, 1, "").find(
                  "\nMerging Result: Units cannot be merged automatically (There are conflicting differences)\n"),
              std::string::npos);
}

class BatchLogGuard : public ::testing::Test {
protected:
    void SetUp() override
    {
        IAppProfileService::SetProfileFolder(dir.file("profile"));
        CZVAppProfileService::ResetFallbackStateForTests();
        profile.InitProfileName("ZeltaVine", "zeltavine");
        IAppProfileService::SetProcessService(&profile);
        qlSetTempRootForTests(dir.path());
        qlResetNotifyForTests();
        logName().clear();
    }
    // Runs before the members are destroyed, so the process-wide service pointer is cleared while
    // profile still exists.
    void TearDown() override
    {
        qlResetNotifyForTests();
        logName().clear();
        qlSetTempRootForTests({});
        IAppProfileService::SetProcessService(nullptr);
        IAppProfileService::SetProfileFolder({});
    }
    // Computed on each call because the temporary root is set only in SetUp. This is the log's
    // place when the profile names no other.
    std::string defaultLog() const { return qlGetTempDir() + "/ZeltaVine.log"; }

    UtilTestDir dir;
    CZVAppProfileService profile;
};

TEST_F(BatchLogGuard, ABatchRunLogsOnlyItsOwnSilencedMessagesAndReplacesTheLog)
{
    notifyUser("from an earlier run", 2);   // collected before the guard: not this run's
    UtilTestDir::write(defaultLog(), "old log text that must go\n");
    const CZeltaVineParams params = compareOf("/l", "/r");
    int exitCode = 1;
    {
        // The guard collects the two messages in order; the expected error text joins them with
        // one line break and has none at the end.
        ZVBatchLogGuard guard(params, &exitCode);
        EXPECT_TRUE(qlIsNotifyUserSilenced());
        notifyUser("first problem", 2);
        notifyUser("second problem", 2);
    }
    EXPECT_EQ(UtilTestDir::read(defaultLog()),
              ZVBatchLogGuard::BuildText(params, 1, "first problem\nsecond problem"));
}

TEST_F(BatchLogGuard, TheProfileNamesTheLogAndTheExitCodeIsTheOneAtTheEnd)
{
    // The blanks around the path are deliberate: the log is expected at the trimmed name.
    profile.WriteProfileString("General", "ZeltaVineLogFile", "  " + dir.file("named.log") + " ");
    CZeltaVineParams params = compareOf("/l", "/r");
    params.m_compare = false;
    params.m_merge = true;
    int exitCode = 1;
    {
        // The guard gets the address of exitCode, so the change from 1 to 3 inside the scope must
        // show in the log.
        ZVBatchLogGuard guard(params, &exitCode);
        exitCode = 3;
    }
    EXPECT_EQ(UtilTestDir::read(dir.file("named.log")), ZVBatchLogGuard::BuildText(params, 3, ""));
}

TEST_F(BatchLogGuard, ANotificationFileTakesTheMessagesAndTheLogNameComesBack)
{
    logName() = dir.file("before.log");
    CZeltaVineParams params = compareOf("/l", "/r");
    params.m_notiFile = dir.file("noti.txt");
    int exitCode = 0;
    {
        ZVBatchLogGuard guard(params, &exitCode);
        EXPECT_EQ(logName(), params.m_notiFile);
        notifyUser("told the caller", 2);
    }
    EXPECT_EQ(logName(), dir.file("before.log"));
    EXPECT_EQ(UtilTestDir::read(params.m_notiFile), "told the caller\n");
    // The message went to the notification file, so the batch log is expected with an empty error
    // text.
    EXPECT_EQ(UtilTestDir::read(defaultLog()), ZVBatchLogGuard::BuildText(params, 0, ""));
}

TEST_F(BatchLogGuard, AnInteractiveRunWritesNoLogAndSilencesNothing)
{
    profile.WriteProfileString("General", "ZeltaVineLogFile", dir.file("named.log"));
    // The first pass sets m_xmerge and the second sets no mode at all. The cast gives both list
    // entries one type, which the loop needs to deduce its element type.
    for (auto mode : {&CZeltaVineParams::m_xmerge, static_cast<bool CZeltaVineParams::*>(nullptr)}) {
        CZeltaVineParams params = compareOf("/l", "/r");
        params.m_compare = false;
        if (mode) params.*mode = true;
        int exitCode = 1;
        { ZVBatchLogGuard guard(params, &exitCode); }
        EXPECT_FALSE(qlIsNotifyUserSilenced());
    }
    // The profile names this file, so a log written by either pass would have appeared here.
    EXPECT_FALSE(std::filesystem::exists(dir.file("named.log")));
}

} // namespace

// The output windows' model side: mirroring between the windows of a kind, the log files, line
// ends and the overflow rule, with windows that keep their text in memory.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include "gemdi/browser/output/CZVMemoryOutputWindow.h"
#include "gemdi/browser/output/ZVOutputWindowRegistry.h"
#include "platform/util/QlNotify.h"
#include "tests/platform/util/UtilTestDir.h"

namespace {
constexpr auto kDiff = enumZVOutpuWindow::DiffReport;
constexpr auto kLog = enumZVOutpuWindow::MergeActivityLog;
} // namespace

// The registry and the collected messages are shared by the whole process, so both are reset
// before and after each test. The windows are locals of the test bodies and are therefore gone by
// the time TearDown runs. Each test has its own folder for log files.
class OutputRegistry : public ::testing::Test {
protected:
    void SetUp() override
    {
        qlResetNotifyForTests();
        ZVOutputWindowRegistry::ResetForTests();
    }
    void TearDown() override
    {
        ZVOutputWindowRegistry::ResetForTests();
        qlResetNotifyForTests();
    }
    UtilTestDir dir;
};

TEST_F(OutputRegistry, ALineFeedIsALineInTheWindowAndTheLogGetsTheTextOnce)
{
    // Made first, so this is the window the registry returns for the kind, as the last check
    // shows, although the text is appended through the second one.
    CZVMemoryOutputWindow main(kDiff);
    CZVMemoryOutputWindow copy(kDiff);
    CZVMemoryOutputWindow other(kLog);
    const std::string log = dir.file("d.txt");
    main.SetLogFile(log);
    copy.Append("a\nb", 0x0000FF);
    ASSERT_EQ(main.Pieces().size(), 1u);
    // The stored piece has the two-character line end, while Text() gives back a plain line feed
    // and the log file gets the text as it was appended.
    EXPECT_EQ(main.Pieces()[0].text, "a\r\nb");
    EXPECT_EQ(main.Pieces()[0].colour, 0x0000FFu);
    EXPECT_EQ(copy.Text(), "a\nb");
    EXPECT_EQ(other.TextLength(), 0u);
    EXPECT_EQ(UtilTestDir::read(log), "a\nb");
    EXPECT_EQ(ZVOutputWindowRegistry::GetOutputWindow(kDiff), &main);
}

TEST_F(OutputRegistry, ANewWindowStartsWithItsFirstPeersTextAndClearLeavesTheLog)
{
    CZVMemoryOutputWindow main(kDiff);
    const std::string log = dir.file("d.txt");
    main.SetLogFile(log);
    main.Append("one\n", 0xFF0000);
    CZVMemoryOutputWindow late(kDiff);
    EXPECT_EQ(late.Text(), "one\n");
    EXPECT_EQ(late.Pieces()[0].colour, 0xFF0000u);
    // Clearing any window of a kind clears its peers; here the later window empties the first.
    late.Clear();
    EXPECT_EQ(main.TextLength(), 0u);
    EXPECT_EQ(UtilTestDir::read(log), "one\n");
}

TEST_F(OutputRegistry, AnEmptyPathStopsLogging)
{
    CZVMemoryOutputWindow main(kDiff);
    const std::string log = dir.file("d.txt");
    main.SetLogFile(log);
    main.Append("kept", 0);
    main.SetLogFile("");
    main.Append(" dropped", 0);
    EXPECT_EQ(UtilTestDir::read(log), "kept");
    EXPECT_EQ(main.Text(), "kept dropped");
}

TEST(OutputText, LineEndsBecomeCarriageReturnLineFeed)
{
    // Only a line feed without a carriage return before it gains one: an existing pair is not
    // doubled, and a lone carriage return stays as it is.
    EXPECT_EQ(ZVOutputKinds::normalizeLineEnds("a\nb\r\nc\rd\n\n"), "a\r\nb\r\nc\rd\r\n\r\n");
    EXPECT_EQ(ZVOutputKinds::normalizeLineEnds("\r"), "\r");
}

TEST_F(OutputRegistry, OverflowEmptiesTheWindowButThePeersAndTheLogGetTheText)
{
    // The limit is 8. The first 5 characters fit; 4 more would make 9, so the window is emptied
    // and shows the notice, without the text that overflowed it.
    CZVMemoryOutputWindow small(kDiff, 8);
    CZVMemoryOutputWindow large(kDiff);
    const std::string log = dir.file("d.txt");
    small.SetLogFile(log);
    small.Append("12345", 0);
    small.Append("6789", 0);
    EXPECT_EQ(small.Text(), "\nOutput window overflow\rResetting buffer.");
    EXPECT_EQ(large.Text(), "123456789");
    EXPECT_EQ(UtilTestDir::read(log), "123456789");
}

TEST_F(OutputRegistry, ALogFileThatCannotBeCreatedIsRedInTheWindowAndTold)
{
    CZVMemoryOutputWindow main(kDiff);
    silenceTheNotifyUser();
    // Creating a log file does not create its folders, so the open fails.
    const std::string bad = dir.file("missing/folder/d.txt");
    main.SetLogFile(bad);
    EXPECT_EQ(main.Text(), "Failed to create log file " + bad + "\n");
    EXPECT_EQ(main.Pieces()[0].colour, 0x0000FFu);
    ASSERT_EQ(qlCollectedMessages().size(), 1u);
    EXPECT_NE(qlCollectedMessages()[0].find(bad), std::string::npos);
    EXPECT_NE(qlCollectedMessages()[0].find("No such file"), std::string::npos);
    // After the failure no path is kept for the kind.
    EXPECT_EQ(ZVOutputWindowRegistry::GetLogFile(kDiff), "");
}

TEST_F(OutputRegistry, CommandLineFilesAreEmptiedOnceForTheRun)
{
    CZVMemoryOutputWindow diff(kDiff);
    CZVMemoryOutputWindow mergeLog(kLog);
    CZVMemoryOutputWindow report(enumZVOutpuWindow::MergeReport);
    const std::string shared = dir.file("shared.txt");
    UtilTestDir::write(shared, "an earlier run\n");
    // The same file for the difference report and the merge log: emptied once, then both append.
    ZVOutputWindowRegistry::AttachCommandLineFiles(shared, "", shared);
    diff.Append("diff\n", 0);
    mergeLog.Append("log\n", 0);
    report.Append("not logged", 0);
    EXPECT_EQ(UtilTestDir::read(shared), "diff\nlog\n");
    EXPECT_EQ(ZVOutputWindowRegistry::GetLogFile(enumZVOutpuWindow::MergeReport), "");
    // Attached again in the same run: kept.
    ZVOutputWindowRegistry::AttachCommandLineFiles(shared, "", "");
    EXPECT_EQ(UtilTestDir::read(shared), "diff\nlog\n");
}

TEST_F(OutputRegistry, AWriteThatFailsIsToldOncePerFile)
{
    CZVMemoryOutputWindow main(kDiff);
    silenceTheNotifyUser();
    // On Linux this device opens normally but refuses each write for lack of space, so the failure
    // comes from writing and not from creating the file.
    main.SetLogFile("/dev/full");
    main.Append("first", 0);
    main.Append("second", 0);
    // Two writes failed, yet only the first is told; the window keeps both texts.
    ASSERT_EQ(qlCollectedMessages().size(), 1u);
    EXPECT_EQ(qlCollectedMessages()[0], "Failed to write log file /dev/full: No space left on device");
    EXPECT_EQ(main.Text(), "firstsecond");
}

/*
 * Runs real programs through QlProcessRunner::run and checks what comes back: whether the program
 * started, its exit code, its signal and whether time ran out. Arguments go in as a list and
 * options carry the working directory, time limit and output file. Where the result alone can't
 * show an effect, a shell script leaves a file in a temporary folder and the test reads it.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "platform/util/QlProcessRunner.h"
#include "tests/platform/util/UtilTestDir.h"

namespace {

TEST(ProcessRunner, ExitCodes)
{
    // A program ended by a signal reports 128 plus its number as exit code, and the number
    // separately: the shell sends itself TERM, 15, giving 143 and 15.
    struct Case {
        std::vector<std::string> args;
        int exitCode;
        int signal;
    } cases[] = {{{"true"}, 0, 0},
                 {{"false"}, 1, 0},
                 {{"/bin/sh", "-c", "exit 42"}, 42, 0},
                 {{"/bin/sh", "-c", "kill -TERM $$"}, 128 + 15, 15}};
    for (const Case& c : cases) {
        QlProcessResult r = QlProcessRunner::run(c.args);
        EXPECT_TRUE(r.started) << c.args.back();
        EXPECT_FALSE(r.timedOut);
        EXPECT_EQ(r.exitCode, c.exitCode) << c.args.back();
        EXPECT_EQ(r.signal, c.signal);
    }
}

TEST(ProcessRunner, ArgumentsArePassedVerbatim)
{
    UtilTestDir dir;
    const std::string tricky = "two words \"double\" 'single' $HOME `id` ; | > *";
    // After the script, "sh" becomes $0, the tricky text $1, the empty string $2 and the file $3.
    // Were the empty argument dropped, the file name would move to $2 and the redirection would
    // have no target.
    QlProcessResult r = QlProcessRunner::run(
        {"/bin/sh", "-c", "printf '%s|%s' \"$1\" \"$2\" > \"$3\"", "sh", tricky, "", dir.file("out")});
    ASSERT_TRUE(r.started);
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(UtilTestDir::read(dir.file("out")), tricky + "|");
}

TEST(ProcessRunner, WorkingDirectory)
{
    UtilTestDir dir;
    QlProcessOptions options;
    options.workingDirectory = dir.path();
    QlProcessResult r = QlProcessRunner::run({"/bin/sh", "-c", "pwd > here"}, options);
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(UtilTestDir::read(dir.file("here")), dir.path() + "\n");
}

TEST(ProcessRunner, TimeLimitKillsTheProgramAndItsChildren)
{
    UtilTestDir dir;
    QlProcessOptions options;
    options.timeoutSeconds = 1;
    auto start = std::chrono::steady_clock::now();
    // The shell starts a child that would write the file after 3 seconds.
    QlProcessResult r = QlProcessRunner::run(
        {"/bin/sh", "-c", "(sleep 3; echo late > \"$1\") & wait", "sh", dir.file("late")}, options);
    auto elapsed = std::chrono::steady_clock::now() - start;
    EXPECT_TRUE(r.started);
    EXPECT_TRUE(r.timedOut);
    EXPECT_EQ(r.signal, 9);
    // Below the child's 3 seconds, so the run can't have waited for it to finish.
    EXPECT_LT(elapsed, std::chrono::milliseconds(2500));
    EXPECT_GE(elapsed, std::chrono::milliseconds(900));

    QlProcessResult quick = QlProcessRunner::run({"/bin/sh", "-c", "exit 3"}, options);
    EXPECT_FALSE(quick.timedOut);
    EXPECT_EQ(quick.exitCode, 3);

    // Added to the 900 ms or more already spent, this passes the 3 seconds, so a surviving child
    // would have written its file by now.
    std::this_thread::sleep_for(std::chrono::milliseconds(2700));
    EXPECT_FALSE(std::filesystem::exists(dir.file("late")));
}

TEST(ProcessRunner, MissingProgramIsNotStarted)
{
    QlProcessResult r = QlProcessRunner::run({"/nonexistent/zv-no-such-program"});
    EXPECT_FALSE(r.started);
    EXPECT_FALSE(r.error.empty());
    // An empty argument list names no program and also counts as not started.
    EXPECT_FALSE(QlProcessRunner::run({}).started);
}

} // namespace

TEST(ProcessRunnerOutput, GoesToTheNamedFileEmptiedFirst)
{
    UtilTestDir dir;
    {
        QlProcessOptions options;
        options.standardOutput = dir.file("out");
        ASSERT_EQ(QlProcessRunner::run({"printf", "a longer text"}, options).exitCode, 0);
        // The second text is shorter on purpose: written over the first without emptying the file,
        // it would leave "shortger text".
        ASSERT_EQ(QlProcessRunner::run({"printf", "short"}, options).exitCode, 0);
    }
    EXPECT_EQ(UtilTestDir::read(dir.file("out")), "short");
}

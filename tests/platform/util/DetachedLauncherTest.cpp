/*
 * Checks that a program started through the detached launcher runs on its own: without inherited
 * descriptors, in its own session, not waited for, and reaped once it ends. As start returns while
 * the child is still running, the children write their findings to a file and the tests poll for
 * it. Each file is renamed into place when complete, so its existence means it can be read in
 * full.
 */
#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <thread>

#include "platform/util/QlDetachedLauncher.h"
#include "platform/util/QlProcessRunner.h"
#include "tests/platform/util/UtilTestDir.h"

namespace {

// Lists the targets of the shell's open descriptors and its first argument into $2, complete only
// once renamed into place.
constexpr const char* kListDescriptors =
    "{ printf 'arg:%s\\n' \"$1\"; for f in /proc/$$/fd/*; do readlink \"$f\"; done; true; } > \"$2.part\" && "
    "mv \"$2.part\" \"$2\"";

// Polls every 10 milliseconds and checks the condition before the clock, so something already done
// succeeds at once. Returns false when the limit has passed.
bool waitFor(const std::function<bool()>& done, std::chrono::milliseconds limit = std::chrono::seconds(10))
{
    const auto end = std::chrono::steady_clock::now() + limit;
    while (!done()) {
        if (std::chrono::steady_clock::now() > end) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return true;
}

TEST(DetachedLauncher, ChildSeesNoInheritedDescriptorAndTheArgumentsVerbatim)
{
    UtilTestDir dir;
    const std::string marker = dir.file("leak-marker");
    const int leaked = ::open(marker.c_str(), O_CREAT | O_WRONLY, 0600);   // inheritable on purpose
    // Below 3 are the standard streams, which would not serve as a sign of a leak.
    ASSERT_GE(leaked, 3);
    // Quotes, a variable, separators and a wildcard: a shell that parsed this text would split or
    // expand it.
    const std::string tricky = "two words \"q\" $HOME ; | *";

    // The plain runner passes the descriptor on, so the listing does show an inherited one.
    QlProcessRunner::run({"/bin/sh", "-c", kListDescriptors, "sh", tricky, dir.file("inherited")});
    EXPECT_NE(UtilTestDir::read(dir.file("inherited")).find(marker), std::string::npos);

    const QlLaunchResult r = QlDetachedLauncher::start({"/bin/sh", "-c", kListDescriptors, "sh", tricky, dir.file("out")});
    ::close(leaked);
    ASSERT_TRUE(r.started) << r.error;
    EXPECT_GT(r.pid, 0);
    ASSERT_TRUE(waitFor([&] { return std::filesystem::exists(dir.file("out")); }));
    const std::string listing = UtilTestDir::read(dir.file("out"));
    EXPECT_EQ(listing.find(marker), std::string::npos) << listing;
    // rfind with position 0 can match at the start alone, so this asks whether the listing begins
    // with the argument.
    EXPECT_EQ(listing.rfind("arg:" + tricky + "\n", 0), 0u) << listing;
}

TEST(DetachedLauncher, IsNotWaitedForAndLeavesNoZombie)
{
    const auto before = std::chrono::steady_clock::now();
    const QlLaunchResult r = QlDetachedLauncher::start({"sleep", "0.5"});
    ASSERT_TRUE(r.started) << r.error;
    // The child sleeps 500 milliseconds, so returning in under 400 means start did not wait for it
    // to end.
    EXPECT_LT(std::chrono::steady_clock::now() - before, std::chrono::milliseconds(400));
    // A zombie keeps its /proc entry until it is reaped.
    const std::string proc = "/proc/" + std::to_string(r.pid);
    EXPECT_TRUE(std::filesystem::exists(proc));
    // The entry goes away only if the ended child is reaped, so a zombie would let this run into
    // the time limit.
    EXPECT_TRUE(waitFor([&] { return !std::filesystem::exists(proc); }));
}

TEST(DetachedLauncher, RunsInASessionOfItsOwn)
{
    UtilTestDir dir;
    const QlLaunchResult r = QlDetachedLauncher::start(
        {"/bin/sh", "-c", "ps -o sid= -p $$ > \"$1.part\" && mv \"$1.part\" \"$1\"", "sh", dir.file("sid")});
    ASSERT_TRUE(r.started) << r.error;
    ASSERT_TRUE(waitFor([&] { return std::filesystem::exists(dir.file("sid")); }));
    // A session has the process id of its leader as its id, so equal numbers mean the child leads
    // a new session.
    EXPECT_EQ(std::stol(UtilTestDir::read(dir.file("sid"))), long(r.pid));
}

TEST(DetachedLauncher, AMissingProgramIsNamedInTheError)
{
    // The failure to run the program reaches the caller, with the path and the system's reason in
    // the text.
    const QlLaunchResult r = QlDetachedLauncher::start({"/nonexistent/zv-no-such-generator", "-x"});
    EXPECT_FALSE(r.started);
    EXPECT_NE(r.error.find("/nonexistent/zv-no-such-generator"), std::string::npos) << r.error;
    EXPECT_NE(r.error.find("No such file"), std::string::npos) << r.error;
    EXPECT_FALSE(QlDetachedLauncher::start({}).started);
}

} // namespace

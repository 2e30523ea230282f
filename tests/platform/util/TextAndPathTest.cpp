/*
 * Covers small helpers that other code leans on: splitting and expanding paths, locating the
 * program, splitting and joining lists, basic file operations, the silent log and the
 * out-of-memory handler. Most tests compare a call's result with a fixed answer; those for files
 * and the log also look at the disk in a temporary folder. Environment variables and the new
 * handler belong to the whole process, so the tests that change HOME or the handler put them back
 * or clear them.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "platform/util/QlFiles.h"
#include "platform/util/QlPaths.h"
#include "platform/util/QlStringList.h"
#include "tests/platform/util/UtilTestDir.h"

namespace {

TEST(Paths, SplitIntoDirFileAndExtension)
{
    // The extension is what follows the last dot of the file name, without the dot. A leading dot
    // starts a hidden name, not an extension, and dots in the folder don't count. For "/top.cls"
    // the folder stays "/".
    struct Case {
        const char* path;
        const char* dir;
        const char* file;
        const char* ext;
    } cases[] = {{"/models/a/Unit.sbs", "/models/a", "Unit.sbs", "sbs"},
                 {"Unit.tar.gz", "", "Unit.tar.gz", "gz"},
                 {"/top.cls", "/", "top.cls", "cls"},
                 {"dir/noext", "dir", "noext", ""},
                 {"dir/.hidden", "dir", ".hidden", ""},
                 {"dir.d/file", "dir.d", "file", ""},
                 {"dir/", "dir", "", ""},
                 {"", "", "", ""}};
    for (const Case& c : cases) {
        // Filled beforehand so that parts which should be empty must really be cleared.
        std::string dir = "x", file = "x", ext = "x";
        ParseToDirFileNameAndExtension(c.path, dir, file, ext);
        EXPECT_EQ(dir, c.dir) << c.path;
        EXPECT_EQ(file, c.file) << c.path;
        EXPECT_EQ(ext, c.ext) << c.path;
    }
}

TEST(Paths, ExpandLogicalPath)
{
    ::setenv("ZV_TEST_ROOT", "/opt/ql", 1);
    ::unsetenv("ZV_TEST_UNSET");
    const char* home = std::getenv("HOME");
    // Copied, because the setenv call below may invalidate the text getenv returned. The pointer
    // afterwards only tells whether HOME was set.
    std::string savedHome = home ? home : "";
    ::setenv("HOME", "/home/tester", 1);
    // Braces mark where a name ends: "${ZV_TEST_ROOT}x" expands the variable and keeps the x.
    // Unset variables, an unclosed brace and a "$" without a name stay as typed, and "~" counts
    // only at the start.
    struct Case {
        const char* in;
        const char* out;
    } cases[] = {{"$ZV_TEST_ROOT/Share", "/opt/ql/Share"},
                 {"${ZV_TEST_ROOT}x/y", "/opt/qlx/y"},
                 {"$ZV_TEST_UNSET/a", "$ZV_TEST_UNSET/a"},
                 {"${ZV_TEST_ROOT", "${ZV_TEST_ROOT"},
                 {"cost$", "cost$"},
                 {"a$-b", "a$-b"},
                 {"~/logs/zv.log", "/home/tester/logs/zv.log"},
                 {"/a/~/b", "/a/~/b"}};
    for (const Case& c : cases) EXPECT_EQ(expandLogicalPath(c.in), c.out) << c.in;
    if (home) ::setenv("HOME", savedHome.c_str(), 1);
    else ::unsetenv("HOME");
}

TEST(Paths, RootsComeFromTheEnvironment)
{
    ::setenv("QLROOT", "/opt/quillane//", 1);
    EXPECT_EQ(qlGetRoot(), "/opt/quillane");
    ::unsetenv("QLROOT");
    // A test runs from the build folder: the root is the source tree's resources, with the help map.
    EXPECT_TRUE(std::filesystem::is_regular_file(qlGetRoot() + "/help.map")) << qlGetRoot();
    EXPECT_FALSE(getExecutableFolder().empty());
    // On Linux /proc/self/exe links to the running program, which gives an independent answer to
    // compare with.
    EXPECT_EQ(getExecutableFolder() + "/" + getExecutableName(), std::filesystem::canonical("/proc/self/exe").string());
}

TEST(StringList, SplitAndJoin)
{
    EXPECT_EQ(qlConvertStringToStringList(" a , b;c ;; ,d", ",;"), (QlStringList{"a", "b", "c", "d"}));
    EXPECT_EQ(qlConvertStringToStringList("", ",;"), QlStringList{});
    // Blanks survive here, but the empty piece between the two line breaks is still dropped.
    EXPECT_EQ(qlConvertStringToStringListWithoutTrim("x \n y\n\nz ", "\n"), (QlStringList{"x ", " y", "z "}));
    EXPECT_EQ(qlConvertStringListToString({"Class", "Actor"}, ","), "Class,Actor");
    EXPECT_EQ(qlConvertStringListToString({}, ","), "");
    EXPECT_EQ(qlFindInStringList({"a", "b"}, "b"), 1u);
}

TEST(Files, ExistRenameDeleteAndCreateFolders)
{
    UtilTestDir dir;
    std::string a = dir.file("a.txt"), b = dir.file("b.txt");
    UtilTestDir::write(a, "");
    EXPECT_TRUE(qlFileExist(a));
    EXPECT_FALSE(qlFileExistsAndNonEmpty(a));
    EXPECT_FALSE(qlFileExistsAndNonEmpty(dir.path()));
    UtilTestDir::write(a, "x");
    EXPECT_TRUE(qlFileExistsAndNonEmpty(a));
    UtilTestDir::write(b, "old");
    // The target exists already and is replaced.
    EXPECT_TRUE(qlFileRename(a, b));
    EXPECT_FALSE(qlFileExist(a));
    EXPECT_EQ(UtilTestDir::read(b), "x");
    std::string error;
    // The source is gone after the first rename, so this fails and fills in the error text.
    EXPECT_FALSE(qlFileRename(a, b, &error));
    EXPECT_FALSE(error.empty());
    EXPECT_TRUE(qlDeleteFile(b));
    EXPECT_FALSE(qlDeleteFile(b));
    EXPECT_FALSE(qlDeleteFile(dir.path()));

    EXPECT_TRUE(qlCheckDirectoryAndCreate(dir.file("x/y/z"), error));
    EXPECT_TRUE(error.empty());
    EXPECT_TRUE(std::filesystem::is_directory(dir.file("x/y/z")));
    // A folder that already exists counts as success.
    EXPECT_TRUE(qlCheckDirectoryAndCreate(dir.file("x/y/z"), error));
    UtilTestDir::write(dir.file("blocker"), "f");
    // A plain file stands where a parent folder is needed, so nothing can be created beneath it.
    EXPECT_FALSE(qlCheckDirectoryAndCreate(dir.file("blocker/sub"), error));
    EXPECT_FALSE(error.empty());
}

} // namespace

#include <new>

#include "platform/util/LogTrace.h"
#include "platform/util/QlMemory.h"

namespace {

TEST(SilentLog, ReplacesTheFileAndFailsForAMissingFolder)
{
    UtilTestDir dir;
    std::string file = dir.file("batch.log");
    ASSERT_NE(startSilentLog(file), 0);
    write2Log("first run\n");
    endLog();
    ASSERT_NE(startSilentLog(file), 0);
    // Two calls make one line: write2Log adds no line break of its own.
    write2Log("second ");
    write2Log("run\n");
    endLog();
    EXPECT_EQ(UtilTestDir::read(file), "second run\n");
    EXPECT_EQ(startSilentLog(dir.file("missing/batch.log")), 0);
    // With no log open, writing and ending must still be harmless calls.
    write2Log("goes nowhere");
    endLog();
}

TEST(MemoryDepletion, ReserveFirstThenBadAlloc)
{
    qlInstallMemoryDepletionHandler();
    EXPECT_EQ(std::get_new_handler(), &handle_program_memory_depletion);
    // operator new retries the allocation whenever its handler returns, so a return means "try
    // again". The first call may return; the second must throw, or a failing allocation would loop
    // forever.
    EXPECT_NO_THROW(handle_program_memory_depletion());
    EXPECT_THROW(handle_program_memory_depletion(), std::bad_alloc);
    // The handler is process-wide and already past its one quiet return, so later tests must not
    // inherit it.
    std::set_new_handler(nullptr);
}

} // namespace

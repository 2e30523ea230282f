/*
 * Checks the byte count of the files below a folder, which stops at a limit given by the caller,
 * and the size of a single file. A missing folder, a folder asked for as a file and a dangling
 * link each count as 0.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/util/QlFolderBytes.h"
#include "tests/platform/util/UtilTestDir.h"

namespace fs = std::filesystem;

TEST(QlFolderBytes, CountsTheFilesBelowAFolderOnlyAsFarAsNeeded)
{
    UtilTestDir dir;
    ASSERT_FALSE(dir.path().empty());
    fs::create_directories(dir.file("sub/deeper"));
    UtilTestDir::write(dir.file("a.txt"), std::string(100, 'a'));
    UtilTestDir::write(dir.file("sub/b.txt"), std::string(250, 'b'));
    UtilTestDir::write(dir.file("sub/deeper/c.txt"), std::string(50, 'c'));
    std::error_code ec;
    // The error code overload doesn't throw where links can't be made.
    fs::create_symlink(dir.file("nowhere"), dir.file("dangling"), ec);

    // All files give 100 + 250 + 50 = 400 and the subfolder 250 + 50 = 300. With a limit of 120
    // the result is exactly 120, not the size reached.
    const struct {
        const char* what;
        std::string folder;
        std::uint64_t enough;
        std::uint64_t expected;
    } cases[] = {
        {"all of it", dir.path(), 1 << 20, 400},
        {"capped", dir.path(), 120, 120},
        {"a subfolder", dir.file("sub"), 1 << 20, 300},
        {"missing", dir.file("missing"), 1 << 20, 0},
        {"a file, not a folder", dir.file("a.txt"), 1 << 20, 0},
    };
    for (const auto& c : cases) EXPECT_EQ(QlFolderBytes::count(c.folder, c.enough), c.expected) << c.what;

    EXPECT_EQ(QlFolderBytes::fileBytes(dir.file("sub/b.txt")), 250u);
    EXPECT_EQ(QlFolderBytes::fileBytes(dir.file("sub")), 0u);
    EXPECT_EQ(QlFolderBytes::fileBytes(dir.file("dangling")), 0u);
}

TEST(QlFolderBytes, AFolderOfVeryManyEntriesCountsAsEnough)
{
    UtilTestDir dir;
    ASSERT_FALSE(dir.path().empty());
    // Creates one entry more than the limit. All are empty, so the 1000 can't come from their
    // sizes.
    for (std::uint64_t i = 0; i <= QlFolderBytes::kMaxEntries; ++i) UtilTestDir::write(dir.file(std::to_string(i)), "");
    EXPECT_EQ(QlFolderBytes::count(dir.path(), 1000), 1000u);
}

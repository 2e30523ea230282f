/*
 * Checks that the program's temporary folder, named after the effective user id, ends up as a real
 * directory open to its owner alone, whatever already stands at that path. The fixture redirects
 * the process-wide temp root to a fresh folder before each test and resets it afterwards. Tests
 * prepare the path, call qlGetTempDir or qlMakeTempFile, and inspect the result on disk.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <set>

#include "platform/util/QlTempDir.h"
#include "tests/platform/util/UtilTestDir.h"

namespace {

class TempDirTest : public ::testing::Test {
protected:
    void SetUp() override { qlSetTempRootForTests(root.path()); }
    void TearDown() override { qlSetTempRootForTests({}); }

    std::string expected() const { return root.file("quillane-" + std::to_string(::geteuid())); }
    static mode_t modeOf(const std::string& p)
    {
        // lstat describes a link itself, where stat would follow it and report the target's type
        // and rights.
        struct stat st {};
        EXPECT_EQ(::lstat(p.c_str(), &st), 0) << p;
        return st.st_mode;
    }

    UtilTestDir root;
};

TEST_F(TempDirTest, CreatedOwnerOnly)
{
    std::string dir = qlGetTempDir();
    EXPECT_EQ(dir, expected());
    mode_t mode = modeOf(dir);
    EXPECT_TRUE(S_ISDIR(mode));
    EXPECT_EQ(mode & 0777, 0700u);
    EXPECT_EQ(qlGetTempDir(), dir);
}

TEST_F(TempDirTest, OpenRightsAreTakenAway)
{
    ASSERT_EQ(::mkdir(expected().c_str(), 0777), 0);
    // mkdir's mode is cut down by the umask; chmod sets the full 0777 the test needs.
    ASSERT_EQ(::chmod(expected().c_str(), 0777), 0);
    EXPECT_EQ(qlGetTempDir(), expected());
    EXPECT_EQ(modeOf(expected()) & 0777, 0700u);
}

TEST_F(TempDirTest, PlantedLinkOrFileIsNotUsed)
{
    UtilTestDir elsewhere;
    ASSERT_EQ(::symlink(elsewhere.path().c_str(), expected().c_str()), 0);
    std::string dir = qlGetTempDir();
    ASSERT_FALSE(dir.empty());
    EXPECT_NE(dir, expected());
    // With the usual name taken, the folder is that name plus "-" and a suffix.
    EXPECT_EQ(dir.rfind(expected() + "-", 0), 0u) << dir;
    EXPECT_EQ(modeOf(dir) & 0777, 0700u);
    EXPECT_TRUE(S_ISDIR(modeOf(dir)));
    // Nothing may have been created through the link.
    EXPECT_TRUE(std::filesystem::is_empty(elsewhere.path()));

    qlSetTempRootForTests(root.path());
    ::unlink(expected().c_str());
    UtilTestDir::write(expected(), "not a folder");
    dir = qlGetTempDir();
    EXPECT_NE(dir, expected());
    EXPECT_TRUE(S_ISDIR(modeOf(dir)));
}

TEST_F(TempDirTest, RemovedFolderIsMadeAgain)
{
    std::string dir = qlGetTempDir();
    std::filesystem::remove_all(dir);
    EXPECT_EQ(qlGetTempDir(), dir);
    EXPECT_TRUE(std::filesystem::is_directory(dir));
}

TEST_F(TempDirTest, TempFilesAreUniqueAndPrivate)
{
    std::set<std::string> names;
    for (int i = 0; i < 20; ++i) {
        std::string f = qlMakeTempFile("qlx_", ".tmp");
        ASSERT_FALSE(f.empty());
        EXPECT_EQ(f.rfind(qlGetTempDir() + "/qlx_", 0), 0u);
        EXPECT_EQ(f.substr(f.size() - 4), ".tmp");
        EXPECT_EQ(modeOf(f) & 0777, 0600u);
        names.insert(f);
    }
    EXPECT_EQ(names.size(), 20u);
    // The slashes and dots in the prefix must not move the file out of the temporary folder.
    std::string f = qlMakeTempFile("../../escape");
    EXPECT_EQ(std::filesystem::path(f).parent_path().string(), qlGetTempDir());
}

} // namespace

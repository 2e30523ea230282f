// Writing a project on several threads: the bytes of a serial write, and a failed write that
// leaves the previous files (the project file above all) as they were, with no stray file.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "../format/FormatTestFiles.h"
#include "platform/repository/IProject.h"
#include "platform/repository/StagedProjectWriter.h"
#include "platform/repository/UnitFormat.h"
#include "tests/platform/parallel/RecordingMeter.h"

namespace fs = std::filesystem;

namespace {

std::string shop() { return std::string(std::getenv("ZV_FIXTURES")) + "/../../examples/shop/base/Shop.zvp"; }

// Files whose names show a write that was not finished.
std::size_t strays(const fs::path& folder)
{
    std::size_t n = 0;
    for (const auto& e : fs::recursive_directory_iterator(folder))
        if (e.path().filename().string().find(".~") != std::string::npos) ++n;
    return n;
}

std::unique_ptr<IProject> loadShop() { return std::move(CurrentProject::qlxReadProjects({shop()}, 1).front()); }

} // namespace

TEST(StagedWrite, OneThreadAndManyWriteTheSameBytes)
{
    std::unique_ptr<IProject> p = loadShop();
    TempDir one, many;
    StagedProjectWriter(*p, UnitFormat::writeVersion(), one.path().string(), {}, 1).write(one.file("Shop.zvp"));
    StagedProjectWriter(*p, UnitFormat::writeVersion(), many.path().string(), {}, 4).write(many.file("Shop.zvp"));
    EXPECT_EQ(folderListing(one.path()), folderListing(many.path()));
    EXPECT_EQ(strays(many.path()), 0u);
    // A small project with the automatic choice is written on the calling thread: the same bytes.
    TempDir automatic;
    StagedProjectWriter(*p, UnitFormat::writeVersion(), automatic.path().string(), {}).write(automatic.file("Shop.zvp"));
    EXPECT_EQ(folderListing(automatic.path()), folderListing(many.path()));
    EXPECT_EQ(strays(automatic.path()), 0u);
}

TEST(StagedWrite, AFailedWriteLeavesThePreviousFilesAndNoStray)
{
    std::unique_ptr<IProject> p = loadShop();
    TempDir dir;
    CurrentProject::qlxWriteProject(*p, dir.file("Shop.zvp"));
    const std::string before = folderListing(dir.path());
    p->setAttr("description", "changed");
    for (auto& c : p->aggregates()) c->setAttr("description", "changed too");

    // A unit's file cannot be made (a file stands where its folder goes): nothing is renamed.
    auto* types = dynamic_cast<IUnit*>(p->aggregates().front().get());
    ASSERT_NE(types, nullptr);
    const std::string ownName = types->getFileName();
    types->setFileName("blocked/" + ownName);
    writeFile(dir.file("blocked"), "x");
    EXPECT_THROW(CurrentProject::qlxWriteProject(*p, dir.file("Shop.zvp")), UnitFormatError);
    fs::remove(dir.file("blocked"));
    EXPECT_EQ(folderListing(dir.path()), before);
    EXPECT_EQ(strays(dir.path()), 0u);

    // A unit's file cannot be replaced (a folder stands there): the project file, renamed last,
    // stays as it was.
    types->setFileName(ownName);
    const std::string project = readFile(dir.file("Shop.zvp"));
    fs::remove(dir.file(ownName));
    fs::create_directory(dir.file(ownName));
    writeFile(dir.file(ownName + "/keep"), "x");
    EXPECT_THROW(CurrentProject::qlxWriteProject(*p, dir.file("Shop.zvp")), UnitFormatError);
    EXPECT_EQ(readFile(dir.file("Shop.zvp")), project);
    EXPECT_EQ(strays(dir.path()), 0u);
}

TEST(StagedWrite, TheMeterGetsAStepPerUnitFromTheSavingThread)
{
    std::unique_ptr<IProject> p = loadShop();
    for (unsigned workers : {0u, 1u, 4u}) {   // 0: the small shop on the saving thread
        SCOPED_TRACE(workers);
        TempDir dir;
        RecordingMeter meter;
        StagedProjectWriter(*p, UnitFormat::writeVersion(), dir.path().string(), {}, workers).write(dir.file("Shop.zvp"));
        EXPECT_FALSE(meter.otherThread);
        ASSERT_EQ(meter.bars.size(), 1u);
        EXPECT_EQ(meter.destroyed, 1);
        EXPECT_EQ(meter.bars[0].text, "Saving Shop.zvp");
        // The project file and its 11 units at most, forward only, ending full.
        EXPECT_LE(meter.bars[0].positions.size(), 12u);
        EXPECT_TRUE(meter.bars[0].RisesToTheEnd());
    }
}

// A save swaps the whole folder: a process working in it goes on in the new one, so that a
// second save by a relative path lands there too.
TEST(StagedWrite, SavesIntoTheWorkingFolderFollowTheSwap)
{
    std::unique_ptr<IProject> p = loadShop();
    TempDir dir;
    const fs::path before = fs::current_path();
    fs::current_path(dir.path());
    CurrentProject::qlxWriteProject(*p, "Shop.zvp");
    p->setAttr("description", "second");
    CurrentProject::qlxWriteProject(*p, "Shop.zvp");
    const bool stillThere = fs::equivalent(fs::current_path(), dir.path());
    fs::current_path(before);
    EXPECT_TRUE(stillThere);
    EXPECT_NE(readFile(dir.file("Shop.zvp")).find("description second"), std::string::npos);
    EXPECT_EQ(strays(dir.path()), 0u);
}

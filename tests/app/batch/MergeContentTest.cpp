// What the real program's batch merge writes: every drawing and property of the sides, nothing
// they do not have, the same files on every run, and a change that only one side made.
#include <gtest/gtest.h>

#include "tests/app/common/ZVProgramRun.h"
#include "tests/support/WrittenFiles.h"

#include <filesystem>
#include <fstream>
#include <map>
#include <string>

namespace fs = std::filesystem;

namespace {

// The lines from the one that holds first up to the element's end, indentation kept.
std::string elementBlock(const std::string& text, const std::string& first)
{
    const std::size_t start = text.find(first);
    if (start == std::string::npos) return {};
    const std::size_t lineStart = text.rfind('\n', start) + 1;
    const std::string indent = text.substr(lineStart, start - lineStart);
    const std::size_t end = text.find("\n" + indent + "-\n", start);
    return end == std::string::npos ? std::string() : text.substr(lineStart, end + indent.size() + 3 - lineStart);
}

class MergeContent : public ZVProgramRun {
protected:
    static QString shop(const char* side) { return QString::fromUtf8(ZV_EXAMPLES) + "/shop/" + side + "/Shop.zvp"; }
    static std::string shopUnit(const char* side, const char* unit)
    {
        return readFile(std::string(ZV_EXAMPLES) + "/shop/" + side + "/" + unit);
    }
    QString target(const char* folder) const { return home.filePath(QString(folder) + "/Shop.zvp"); }
    std::map<std::string, std::string> written(const char* folder) const
    {
        return filesBelow(home.filePath(folder).toStdString());
    }
    // The save builds the result even where the decisions agree on one side.
    void buildEveryResult()
    {
        ASSERT_TRUE(QDir().mkpath(home.filePath("config/quillane")));
        std::ofstream(home.filePath("config/quillane/ZeltaVine.ini").toStdString())
            << "[General]\nDisableAsIsMergeSave=TRUE\n";
    }
    // The README's merge of the shop, into folder.
    int readmeMerge(const char* folder)
    {
        return run({"-merge", "-recursive", "-AutoMergeLeft", "-base", shop("base"), shop("left"), shop("right"), "-out",
                    target(folder)});
    }
};

// Every side draws Order's statechart: the merge keeps the drawing, box for box.
TEST_F(MergeContent, TheReadmeMergeKeepsTheStatechartDrawing)
{
    ASSERT_EQ(readmeMerge("M"), 0) << log();
    const std::string chart = "+ CGIStateChart 76aeffdf-4884-4f1c-ac0c-4b4b69b6a5ea";
    const std::string drawn = elementBlock(shopUnit("left", "Order.zvcls"), chart);
    ASSERT_FALSE(drawn.empty());
    EXPECT_EQ(elementBlock(written("M")["Order.zvcls"], chart), drawn);
}

// Take-all-left built unit by unit is the left, drawing included.
TEST_F(MergeContent, ABuiltTakeAllLeftMergeIsTheLeft)
{
    buildEveryResult();
    ASSERT_EQ(run({"-merge", "-recursive", "-AutoMergeLeft", shop("left"), shop("right"), "-out", target("M")}), 0)
        << log();
    const auto merged = written("M");
    const auto left = filesBelow(std::string(ZV_EXAMPLES) + "/shop/left");
    ASSERT_EQ(merged.size(), left.size());
    for (const auto& [file, text] : left) {
        ASSERT_TRUE(merged.count(file)) << file;
        EXPECT_EQ(withoutStamps(merged.at(file)), text) << file;
    }
}

// The project's site properties (how elements pair, ...) come with the merged project.
TEST_F(MergeContent, TheMergedProjectKeepsItsSiteProperties)
{
    ASSERT_EQ(readmeMerge("M"), 0) << log();
    EXPECT_NE(written("M")["Shop.zvp"].find("\n  ! ZeltaVine General ElementMatchRule 0 Default\n"), std::string::npos)
        << written("M")["Shop.zvp"];
    // So a comparison with the merge pairs the renamed class by its id, as the sides' own does.
    const QString report = home.filePath("report.txt");
    EXPECT_EQ(run({"-compare", "-recursive", target("M"), shop("left"), "-DiffReport", report}), 1) << log();
    EXPECT_NE(readFile(report.toStdString()).find("Different: Class Client"), std::string::npos)
        << readFile(report.toStdString());
}

// No unit gains an element the sides do not have; a unit no side changed is the side's file;
// a second run writes the same bytes.
TEST_F(MergeContent, NothingIsInventedAndTwoRunsWriteTheSameFiles)
{
    ASSERT_EQ(readmeMerge("first"), 0) << log();
    ASSERT_EQ(readmeMerge("second"), 0) << log();
    const auto first = written("first");
    EXPECT_EQ(written("second"), first);
    for (const auto& [file, text] : first) {
        EXPECT_EQ(text.find("TopLevel"), std::string::npos) << file;
        EXPECT_EQ(text.find("defaultComposite"), std::string::npos) << file;
    }
    for (const char* unit : {"Shop.zvp", "Category.zvcls", "Types.zvpkg", "Catalog.zvpkg"}) {
        ASSERT_EQ(shopUnit("left", unit), shopUnit("right", unit)) << unit;
        ASSERT_TRUE(first.count(unit)) << unit;
        EXPECT_EQ(first.at(unit), shopUnit("left", unit)) << unit;
    }
    // Changed by the right alone: the right's unit.
    for (const char* unit : {"Customer.zvcls", "Orders.zvpkg", "ShopServer.zvcmp"}) {
        ASSERT_EQ(shopUnit("left", unit), shopUnit("base", unit)) << unit;
        ASSERT_TRUE(first.count(unit)) << unit;
        EXPECT_EQ(withoutStamps(first.at(unit)), shopUnit("right", unit)) << unit;
    }
}

// The left only moves a box, the right only adds a class in the package's unit: the merge
// holds both, whether or not the save may write one side as it is.
TEST_F(MergeContent, AOneSidedGraphicChangeIsKeptBesideTheOthersChange)
{
    const char* name = "graphic_box_moved_left_class_added_right";
    const std::string folder = std::string(ZV_CASES) + "/" + name + "/";
    for (bool built : {false, true}) {
        SCOPED_TRACE(built ? "built" : "as is allowed");
        if (built) buildEveryResult();
        const char* out = built ? "built" : "asis";
        ASSERT_EQ(run(QStringList{"-merge", "-recursive", "-out", home.filePath(QString(out) + "/Model.zvp")} +
                      sides(name)),
                  0)
            << log();
        const auto merged = written(out);
        ASSERT_TRUE(merged.count("Overview.zvdgm") && merged.count("Shop.zvpkg"));
        EXPECT_EQ(withoutStamps(merged.at("Overview.zvdgm")), readFile(folder + "left/Overview.zvdgm"));
        EXPECT_EQ(withoutStamps(merged.at("Shop.zvpkg")), readFile(folder + "right/Shop.zvpkg"));
    }
}

} // namespace

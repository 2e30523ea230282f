/*
 * Checks the text file that compares or dumps the classic and the unified context menu. The
 * fixture points the temporary root at a folder of its own and sets the two profile switches, then
 * a test runs the log through the organizer's merge or directly and reads the file back. Expected
 * texts are compared whole, so each line break and comma counts. The switches and the temporary
 * root are process-wide and must be put back after each test.
 */
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <unistd.h>
#include <string>

#include "gemdi/contextmenus/UCMMenuLog.h"
#include "gemdi/contextmenus/UCMOrganizer.h"
#include "platform/fx/CMenu.h"
#include "platform/util/IAppProfileService.h"
#include "platform/util/QlTempDir.h"

namespace {

namespace fs = std::filesystem;

// Gives each test an empty folder and both switches off, so a file that exists afterwards was
// written by that test.
class MenuLogTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The process id keeps test programs that run at the same time out of each other's folder.
        root = fs::temp_directory_path() / ("menulog-" + std::to_string(::getpid()));
        fs::create_directories(root);
        qlSetTempRootForTests(root.string());
        setSwitches(false, false);
    }
    void TearDown() override
    {
        // The switches and the root are reset before the folder is deleted, so nothing later is
        // sent to a folder that is gone.
        setSwitches(false, false);
        qlSetTempRootForTests({});
        fs::remove_all(root);
    }
    static void setSwitches(bool full, bool compare)
    {
        IAppProfileService::ProcessService().WriteProfileString("General", "PrintFullRighClickMenu",
                                                               full ? "True" : "False");
        IAppProfileService::ProcessService().WriteProfileString("General", "CompareUnifiedRClkMenu",
                                                               compare ? "True" : "False");
        // The reset must follow both writes, so that the log takes up the new values and not ones
        // it read earlier.
        UCMMenuLog::resetSwitches();
    }
    static std::string contents()
    {
        // A missing file gives an empty string and no error, so a log that was never written shows
        // up as a text mismatch.
        std::ifstream in(UCMMenuLog::path());
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    fs::path root;
};

// Shares 100, 200 and 201 with the unified menu, where the last two are not in a popup. Only 300
// is missing there, and its text has a comma on purpose.
CMenu classicMenu()
{
    CMenu menu;
    menu.AppendItem(100, "Browse from Here");
    menu.AppendSeparator();
    CMenu& popup = menu.AppendPopup("Views");
    popup.AppendItem(200, "Left");
    popup.AppendItem(201, "Right");
    menu.AppendItem(300, "Only, classic");
    return menu;
}

CMenu unifiedMenu()
{
    CMenu menu;
    menu.AppendItem(37199, "Features...");
    menu.AppendItem(100, "Browse from Here");
    menu.AppendItem(200, "Left");
    menu.AppendItem(201, "Right");
    return menu;
}

TEST_F(MenuLogTest, BothSwitchesOffWriteNoFile)
{
    UCMOrganizer organizer;
    CMenu classic = classicMenu(), unified = unifiedMenu();
    organizer.mergeMenus(&classic, &unified);
    EXPECT_FALSE(fs::exists(UCMMenuLog::path()));
}

TEST_F(MenuLogTest, TheComparisonListsWhatTheOtherMenuLacks)
{
    setSwitches(false, true);
    UCMOrganizer organizer;
    CMenu classic = classicMenu(), unified = unifiedMenu();
    organizer.mergeMenus(&classic, &unified);
    // "Left" and "Right" are not reported although they sit at different depths in the two menus.
    // The heading and end lines of "Views" are still written around nothing, and the separator is
    // not listed as a difference.
    const std::string expected = "\n\n#-#-#-#-#-#-#- Menu Differences for  #-#-#-#-#-#-#-"
                                 "\n\nComparison 1 - menu1 = origMenu, menu2 = newMenu"
                                 "\nThe following do not exist in menu2:\n\nMenu Name,Menu ID\n"
                                 "\n--- Sub menu: Views ---\n--- EOS: Views ---"
                                 "\nOnly, classic,300"
                                 "\n\nComparison 2 - menu1 = newMenu, menu2 = origMenu"
                                 "\nThe following do not exist in menu2:\n\nMenu Name,Menu ID\n"
                                 "\nFeatures...,37199";
    EXPECT_EQ(contents(), expected);
}

TEST_F(MenuLogTest, TheFullDumpWritesBothMenusAndAppends)
{
    setSwitches(true, false);
    CMenu classic = classicMenu(), unified = unifiedMenu();
    UCMMenuLog::write(&classic, &unified);
    const std::string block = "\n\n################ Old Menu ################\n\nMenu Name,Menu ID\n"
                              "\nBrowse from Here,100"
                              "\n---------Separator---------, --------0---------"
                              "\n--- Sub menu: Views ---\nLeft,200\nRight,201\n--- EOS: Views ---"
                              "\nOnly, classic,300"
                              "\n\n################ New Menu ################\n\nMenu Name,Menu ID\n"
                              "\nFeatures...,37199\nBrowse from Here,100\nLeft,200\nRight,201";
    EXPECT_EQ(contents(), block);
    UCMMenuLog::write(&classic, &unified);
    // The file is opened for appending, so a second write repeats the block without touching the
    // first.
    EXPECT_EQ(contents(), block + block);
    // A text with a comma gives a line of three fields.
    const std::string text = contents();
    const std::size_t at = text.find("\nOnly, classic,300");
    ASSERT_NE(at, std::string::npos);
    // Cuts out the line between two line breaks, skipping the leading one: "Only, classic,300" has
    // two commas where other entries have one. The text is not quoted, so a reader that splits at
    // commas gets three fields.
    const std::string line = text.substr(at + 1, text.find('\n', at + 1) - at - 1);
    EXPECT_EQ(std::count(line.begin(), line.end(), ','), 2);
}

TEST_F(MenuLogTest, TheFileIsInThePrivateFolderAndAPlantedLinkIsNotFollowed)
{
    setSwitches(true, true);
    ASSERT_EQ(fs::path(UCMMenuLog::path()).parent_path(), fs::path(qlGetTempDir()));
    const fs::path victim = root / "victim.txt";
    // The unnamed stream closes at the end of the statement, so "keep" is on disk before the link
    // is made.
    std::ofstream(victim) << "keep";
    // The link takes the log's own path before the first write, so opening that path in the
    // ordinary way would append to the other file.
    fs::create_symlink(victim, UCMMenuLog::path());
    CMenu classic = classicMenu(), unified = unifiedMenu();
    UCMMenuLog::write(&classic, &unified);
    std::ifstream in(victim);
    std::string kept((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(kept, "keep");
    // The link must still be there too: the log neither writes through it nor replaces it with a
    // file of its own.
    EXPECT_TRUE(fs::is_symlink(UCMMenuLog::path()));
}

} // namespace

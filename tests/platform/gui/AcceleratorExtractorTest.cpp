/*
 * Looks up the key text of menu entries, the part after the tab, by command id, before and after
 * the extractor is given a menu.
 */
#include <gtest/gtest.h>

#include "platform/fx/CMenu.h"
#include "platform/gui/CAcceleratorExtractor.h"

namespace {

TEST(CAcceleratorExtractor, TheKeyTextOfACommandsEntryInTheMenu)
{
    CMenu menu;
    auto edit = std::make_unique<CMenu>();
    edit->AppendMenu(0, 57634, "&Copy\tCTRL+C");
    edit->AppendMenu(0, 57637, "&Paste");
    menu.AppendMenu(CMenu::kPopup, 0, "&Edit", std::move(edit));
    // One entry sits in a popup and one at the top level, so both depths are searched.
    menu.AppendMenu(0, 36778, "Delete\tCTRL+D");

    CAcceleratorExtractor extractor;
    EXPECT_FALSE(extractor.IsInitialized());
    EXPECT_EQ(extractor.GetNameById(57634), "");
    EXPECT_FALSE(extractor.Init(static_cast<CView*>(nullptr)));   // no main window in this test
    extractor.Init(&menu);
    ASSERT_TRUE(extractor.IsInitialized());
    EXPECT_EQ(extractor.GetNameById(57634), "CTRL+C");
    EXPECT_EQ(extractor.GetNameById(36778), "CTRL+D");
    // No key text and an unknown id look alike: empty.
    EXPECT_EQ(extractor.GetNameById(57637), "");
    EXPECT_EQ(extractor.GetNameById(1), "");
}

} // namespace

/*
 * Checks menu records at three levels: how a single record's kind follows from its fields, what
 * each append operation of a list stores, and how the submenu handler copies lists and tables for
 * keeping. Lists and records only point to their submenus, whereas the handler makes deep copies
 * that live until freeAll. The handler's counts are shared by the whole process, so the tests that
 * use it call freeAll first and last.
 */
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "gemdi/contextmenus/MenuStructure.h"
#include "gemdi/contextmenus/UCMDynamicSubmenuHandler.h"
#include "gemdi/contextmenus/UCMMenuGroup.h"
#include "gemdi/contextmenus/UCMTexts.h"

namespace {

// An id the string table has no text for.
constexpr unsigned kNoText = 1;

// Each case states all three kinds and the text, so a record that wrongly falls into a second kind
// is caught too.
TEST(MenuRecords, RecordKindsFromTheirFields)
{
    struct Case {
        const char* name;
        MenuData record;
        bool separator, terminator, popup;
        std::string text;
    };
    // Only the address matters here: it makes the "table popup" case a popup.
    static MenuData table[2];
    MenuStructure list;
    // The popup flag alone does not make a popup; a table or a list must be attached as well. The
    // flags 0xA of the last case contain neither the separator bit 0x800 nor the popup bit 0x10,
    // so that record is an ordinary command.
    const std::vector<Case> cases = {
        {"default", MenuData(), false, true, false, ""},
        {"separator", MenuData(MenuData::kSeparator, UCMMenuGroup::Edit), true, false, false, ""},
        {"from a string id", MenuData(UCMTexts::Features, 37199, 0, nullptr, 0, nullptr), false, false, false,
         "Features..."},
        {"from an id without a text", MenuData(kNoText, 5, 0, nullptr, 0, nullptr), false, false, false, ""},
        {"literal", MenuData("Go", 5, 0, nullptr, 0, nullptr), false, false, false, "Go"},
        {"empty text with a command", MenuData("", 5, 0, nullptr, 0, nullptr), false, false, false, ""},
        {"empty popup flag", MenuData("", 0, 0, nullptr, MenuData::kPopup, nullptr), false, false, false, ""},
        {"table popup", MenuData("T", 0, 0, table, MenuData::kPopup, nullptr), false, false, true, "T"},
        {"list popup", MenuData("L", 0, 0, nullptr, MenuData::kPopup, &list), false, false, true, "L"},
        {"checked and disabled", MenuData("C", 4, 0, nullptr, 0xA, nullptr), false, false, false, "C"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.record.isSeparator(), c.separator) << c.name;
        EXPECT_EQ(c.record.isTerminator(), c.terminator) << c.name;
        EXPECT_EQ(c.record.isPopup(), c.popup) << c.name;
        EXPECT_EQ(c.record.text, c.text) << c.name;
    }
    // A record from an id without a text is not a terminator until its text is loaded.
    MenuData pending(kNoText, 5, 0, nullptr, 0, nullptr);
    EXPECT_EQ(pending.stringId, kNoText);
    pending.loadText();
    // Loading uses up the id even when no text is found for it, so a second load has nothing left
    // to look up.
    EXPECT_EQ(pending.stringId, 0u);
    MenuData loaded(UCMTexts::Copy, 57634, 0, nullptr, 0, nullptr);
    // Overwriting the text leaves the string id in place, so the load that follows brings "Copy"
    // back.
    loaded.text = "changed";
    loaded.loadText();
    EXPECT_EQ(loaded.text, "Copy");
    // Setting the record anew with a literal replaces the text and group and leaves no string id
    // behind.
    loaded.set("Set", 9, UCMMenuGroup::Code, nullptr, MenuData::kGrayed, nullptr);
    EXPECT_EQ(loaded.text, "Set");
    EXPECT_EQ(loaded.stringId, 0u);
    EXPECT_EQ(loaded.group, UCMMenuGroup::Code);
}

TEST(MenuRecords, TheAppendOperationsOfAList)
{
    static MenuData table[3];
    MenuStructure sub;
    MenuStructure list;
    // One call for each append operation, in the order of the expected rows below; the copy of
    // record 1 at the end makes "Text" appear twice.
    list.addItem(UCMTexts::Copy, 57634, UCMMenuGroup::Edit);
    list.addTextItem("Text", 7, UCMMenuGroup::Code);
    list.addItemEx(UCMTexts::Format, 38803, UCMMenuGroup::Element, nullptr, MenuData::kGrayed, nullptr);
    list.addTextItemEx("Ex", 8, UCMMenuGroup::Unit, nullptr, MenuData::kChecked, nullptr);
    list.addSeparator(UCMMenuGroup::Display);
    list.addSubmenuTable(UCMTexts::Printing, table, UCMMenuGroup::Display);
    list.addSubmenuList(UCMTexts::NavigatePopup, &sub, UCMMenuGroup::Navigate);
    list.addTextSubmenuTable("Tab", table, UCMMenuGroup::General);
    list.addTextSubmenuList("Lst", &sub, UCMMenuGroup::General);
    list.addCopy(*list.at(1));
    struct Row {
        std::string text;
        unsigned command, group, flags;
        bool table, list;
    };
    // Groups and flags are written as plain numbers, so a changed constant shows up here. The
    // groups are single bits, such as 2 for Edit and 32 for Code, except General, which is 0.
    // Among the flags, 0x1 is grayed, 0x8 checked, 0x10 popup and 0x800 separator.
    const std::vector<Row> rows = {
        {"Copy", 57634, 2, 0, false, false},           {"Text", 7, 32, 0, false, false},
        {"Format...", 38803, 8, 0x1, false, false},    {"Ex", 8, 16, 0x8, false, false},
        {"", 0, 64, 0x800, false, false},              {"Printing", 0, 64, 0x10, true, false},
        {"Navigate", 0, 4, 0x10, false, true},         {"Tab", 0, 0, 0x10, true, false},
        {"Lst", 0, 0, 0x10, false, true},              {"Text", 7, 32, 0, false, false},
    };
    // Stops the test on a different length, because the loop indexes the list by the number of
    // rows.
    ASSERT_EQ(list.size(), rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const MenuData* r = list.at(i);
        EXPECT_EQ(r->text, rows[i].text) << i;
        EXPECT_EQ(r->commandId, rows[i].command) << i;
        EXPECT_EQ(r->group, rows[i].group) << i;
        EXPECT_EQ(r->flags, rows[i].flags) << i;
        // Compares the pointer with this very table, so the expected value also says that the
        // other records do not point to it.
        EXPECT_EQ(r->submenuTable == table, rows[i].table) << i;
        EXPECT_EQ(r->submenuList == &sub, rows[i].list) << i;
    }
    // A copy shares the submenus; deleting it frees neither.
    {
        MenuStructure copies;
        // Record 6 is the "Navigate" popup. The inner scope destroys the copy before the sub-list
        // is used again.
        copies.addCopy(*list.at(6));
        EXPECT_EQ(copies.at(0)->submenuList, &sub);
    }
    sub.addTextItem("still here", 1, 2);
    EXPECT_EQ(sub.size(), 1u);
    // Deletes the list's own records only; the sub-list belongs to the test.
    list.deleteAllItems();
    EXPECT_TRUE(list.empty());
}

// Three levels of popups: list > list > table > table.
TEST(MenuRecords, KeptCopiesAreDeepAndFreedTogether)
{
    UCMDynamicSubmenuHandler::freeAll();
    static MenuData inner[2];
    static MenuData outer[3];
    // The tables are static, so they are reset before use. The entries not filled afterwards serve
    // as terminators: one in the inner table, two in the outer.
    MenuData::resetTable(inner, 2);
    MenuData::resetTable(outer, 3);
    inner[0] = MenuData("Deep", 3, 2, nullptr, 0, nullptr);
    outer[0] = MenuData("Inner", 0, 2, inner, MenuData::kPopup, nullptr);
    MenuStructure level2;
    level2.addTextSubmenuTable("Outer", outer, 2);
    MenuStructure level1;
    level1.addTextItem("A", 1, 2);
    level1.addTextSubmenuList("Level2", &level2, 2);

    // The copy follows every popup: level1 and level2 make two kept lists, outer and inner two
    // kept tables.
    MenuStructure* kept = UCMDynamicSubmenuHandler::keepList(&level1);
    EXPECT_EQ(UCMDynamicSubmenuHandler::keptListCount(), 2u);
    EXPECT_EQ(UCMDynamicSubmenuHandler::keptTableCount(), 2u);
    ASSERT_EQ(kept->size(), 3u);   // A, Level2, terminator
    EXPECT_TRUE(kept->at(2)->isTerminator());
    EXPECT_EQ(kept->at(2)->group, 512u);
    const MenuStructure* keptLevel2 = kept->at(1)->submenuList;
    ASSERT_NE(keptLevel2, nullptr);
    // A different address proves that the popup was redirected to the copy rather than left on the
    // caller's list.
    EXPECT_NE(keptLevel2, &level2);
    const MenuData* keptOuter = keptLevel2->at(0)->submenuTable;
    EXPECT_NE(keptOuter, outer);
    EXPECT_NE(keptOuter[0].submenuTable, inner);
    EXPECT_EQ(keptOuter[0].submenuTable[0].text, "Deep");
    EXPECT_TRUE(keptOuter[1].isTerminator());
    // Changing the static tables afterwards leaves the kept copies alone.
    inner[0].text = "Changed";
    EXPECT_EQ(keptOuter[0].submenuTable[0].text, "Deep");

    // Frees all kept copies at once, so the pointers taken from them above must not be used after
    // this.
    UCMDynamicSubmenuHandler::freeAll();
    EXPECT_EQ(UCMDynamicSubmenuHandler::keptListCount(), 0u);
    EXPECT_EQ(UCMDynamicSubmenuHandler::keptTableCount(), 0u);
}

TEST(MenuRecords, KeepingEdgeCases)
{
    UCMDynamicSubmenuHandler::freeAll();
    // Null in gives null out, for tables and lists alike.
    EXPECT_EQ(UCMDynamicSubmenuHandler::keepTable(nullptr), nullptr);
    EXPECT_EQ(UCMDynamicSubmenuHandler::keepList(nullptr), nullptr);
    // A table whose first entry is the terminator: one record.
    static MenuData empty[3];
    MenuData::resetTable(empty, 3);
    empty[1] = MenuData("after the end", 1, 2, nullptr, 0, nullptr);
    // Copying ends at the first terminator, so only entry 0 of the result may be read, although
    // the source holds a filled record behind it.
    const MenuData* kept = UCMDynamicSubmenuHandler::keepTable(empty);
    EXPECT_TRUE(kept[0].isTerminator());
    // A separator is not a terminator: the table goes on after it.
    static MenuData withSeparator[3];
    MenuData::resetTable(withSeparator, 3);
    withSeparator[0] = MenuData(MenuData::kSeparator, 2);
    withSeparator[1] = MenuData("B", 2, 2, nullptr, 0, nullptr);
    // The copy holds the separator, "B" and the terminator.
    const MenuData* keptSeparator = UCMDynamicSubmenuHandler::keepTable(withSeparator);
    EXPECT_TRUE(keptSeparator[0].isSeparator());
    EXPECT_EQ(keptSeparator[1].text, "B");
    EXPECT_TRUE(keptSeparator[2].isTerminator());
    // A list that already ends with a terminator ends with two.
    MenuStructure list;
    list.addTextItem("X", 1, 2);
    list.addTerminator();
    // The terminator is appended without looking at the last record: "X", its own terminator and
    // the new one make 3.
    EXPECT_EQ(UCMDynamicSubmenuHandler::keepList(&list)->size(), 3u);
    UCMDynamicSubmenuHandler::freeAll();
    EXPECT_EQ(UCMDynamicSubmenuHandler::keptTableCount() + UCMDynamicSubmenuHandler::keptListCount(), 0u);
}

} // namespace

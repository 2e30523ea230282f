/*
 * Checks the menu tree and its Qt rendering by flattening whole menus into text lines and
 * comparing them with expected tables. dump walks a CMenu recursively, so one comparison covers
 * order, nesting, text and state together, and threeLevels supplies a nested sample in which one
 * command occurs at three depths. The tests build their own menus and share no state. The adapter
 * test alone calls fxTestApplication, because a QMenu is a widget and needs a QApplication first.
 */
#include <QAction>
#include <QMenu>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "platform/fx/CMenu.h"
#include "platform/fx/CQtMenuAdapter.h"
#include "tests/platform/fx/FxTestApp.h"

namespace {

// One line per entry: depth as indentation, then "-" for a separator, "id text" for an entry,
// ">text" for a popup; "(off)" and "(on)" for disabled and checked.
void dump(const CMenu& menu, std::vector<std::string>& out, const std::string& indent = "")
{
    for (int i = 0; i < menu.GetMenuItemCount(); ++i) {
        const CMenu::Item* item = menu.GetItem(i);
        std::string line = indent;
        if (item->separator)
            line += "-";
        else if (item->popup)
            line += ">" + item->text;
        else
            line += std::to_string(item->id) + " " + item->text;
        // The order of the two marks is fixed: an entry both disabled and checked reads "4 Plain
        // (off) (on)". A separator never gets "(off)", whatever its enabled flag says.
        if (!item->separator && !item->enabled) line += " (off)";
        if (item->checked) line += " (on)";
        out.push_back(line);
        // The popup's own line is already in the list, so its entries follow it, two spaces deeper
        // per level; "Nine" in threeLevels becomes "    9 Nine".
        if (item->popup) dump(*item->popup, out, indent + "  ");
    }
}

std::vector<std::string> dump(const CMenu& menu)
{
    std::vector<std::string> out;
    dump(menu, out);
    return out;
}

// Three levels: top > "A" > "B", with command 7 at the top, in "A" and in "B".
CMenu threeLevels()
{
    CMenu menu;
    menu.AppendMenu(0, 1, "One");
    auto a = std::make_unique<CMenu>();
    auto b = std::make_unique<CMenu>();
    // The popups are filled before they are moved into their parents, since std::move leaves the
    // local pointer null.
    b->AppendMenu(0, 7, "Deep seven");
    b->AppendMenu(0, 9, "Nine");
    a->AppendMenu(0, 5, "Five");
    // "B" stands before "Middle seven", and "A" before "Top seven", so a depth-first search meets
    // the sevens from the deepest to the top one. A level-by-level search would meet "Top seven"
    // first.
    a->AppendMenu(CMenu::kPopup, 0, "B", std::move(b));
    a->AppendMenu(0, 7, "Middle seven");
    menu.AppendMenu(CMenu::kPopup, 0, "A", std::move(a));
    menu.AppendMenu(0, 7, "Top seven");
    return menu;
}

TEST(CMenuTable, FlagsMakeTheEntries)
{
    struct Case {
        unsigned flags;
        std::string line;
        unsigned state;
    };
    // Either of kGrayed and kDisabled alone reports both bits. The popup row passes no menu, yet
    // dump shows ">", so the entry gets an empty popup of its own and its state has no count in
    // the higher bits.
    const std::vector<Case> cases = {
        {0, "4 Plain", 0},
        {CMenu::kGrayed, "4 Plain (off)", CMenu::kGrayed | CMenu::kDisabled},
        {CMenu::kDisabled, "4 Plain (off)", CMenu::kGrayed | CMenu::kDisabled},
        {CMenu::kChecked, "4 Plain (on)", CMenu::kChecked},
        {CMenu::kChecked | CMenu::kDisabled, "4 Plain (off) (on)", CMenu::kChecked | CMenu::kGrayed | CMenu::kDisabled},
        {CMenu::kSeparator, "-", CMenu::kSeparator},
        {CMenu::kPopup, ">Plain", CMenu::kPopup},
    };
    for (const Case& c : cases) {
        CMenu menu;
        menu.AppendMenu(c.flags, 4, "Plain");
        EXPECT_EQ(dump(menu), std::vector<std::string>{c.line}) << c.flags;
        EXPECT_EQ(menu.GetMenuState(0), c.state) << c.flags;
    }
    CMenu menu;
    // An empty menu has no position 0, and a negative position is refused in the same way.
    EXPECT_EQ(menu.GetMenuState(0), CMenu::kNoState);
    EXPECT_EQ(menu.GetMenuState(-1), CMenu::kNoState);
}

TEST(CMenuTable, PopupInsertedByPositionKeepsItsEntries)
{
    struct Case {
        int position;
        std::vector<std::string> lines;
    };
    // Position 9 is past the two entries and appends; -4 is below zero and inserts at the front.
    const std::vector<Case> cases = {
        {0, {">P", "  3 Three", "1 One", "2 Two"}},
        {1, {"1 One", ">P", "  3 Three", "2 Two"}},
        {2, {"1 One", "2 Two", ">P", "  3 Three"}},
        {9, {"1 One", "2 Two", ">P", "  3 Three"}},
        {-4, {">P", "  3 Three", "1 One", "2 Two"}},
    };
    for (const Case& c : cases) {
        CMenu menu;
        menu.AppendMenu(0, 1, "One");
        menu.AppendMenu(0, 2, "Two");
        auto popup = std::make_unique<CMenu>();
        popup->AppendMenu(0, 3, "Three");
        menu.InsertMenu(c.position, CMenu::kPopup, 0, "P", std::move(popup));
        EXPECT_EQ(dump(menu), c.lines) << c.position;
        // Id 3 exists only inside the popup, so finding it from the top shows that the search goes
        // into the inserted menu.
        const int at = menu.FindMenuHolding(3) ? 0 : -1;
        EXPECT_EQ(at, 0);
        // The position is clamped to where the popup landed: 9 becomes 2 and -4 becomes 0. A
        // popup's state holds its entry count from bit 8 up, so one entry adds 256 to kPopup.
        EXPECT_EQ(menu.GetMenuState(c.position < 0 ? 0 : std::min(c.position, 2)), CMenu::kPopup | (1u << 8));
    }
}

TEST(CMenuTable, ByCommandFindsTheFirstEntryDepthFirst)
{
    CMenu menu = threeLevels();
    EXPECT_EQ(menu.GetMenuStringById(7), "Deep seven");
    EXPECT_EQ(menu.GetMenuStringById(1), "One");
    EXPECT_EQ(menu.GetMenuStringById(42), "");
    int index = -1;
    // The index counts within the holder, not within the top menu: "Nine" follows "Deep seven" in
    // "B", so it is 1.
    const CMenu* holder = menu.FindMenuHolding(9, &index);
    ASSERT_NE(holder, nullptr);
    EXPECT_EQ(holder, menu.GetSubMenu(1)->GetSubMenu(1));
    EXPECT_EQ(index, 1);

    // Each removal takes the first seven left: three levels deep, then the middle, then the top one.
    const std::vector<std::vector<std::string>> after = {
        {"1 One", ">A", "  5 Five", "  >B", "    9 Nine", "  7 Middle seven", "7 Top seven"},
        {"1 One", ">A", "  5 Five", "  >B", "    9 Nine", "7 Top seven"},
        {"1 One", ">A", "  5 Five", "  >B", "    9 Nine"},
    };
    for (const auto& lines : after) {
        EXPECT_TRUE(menu.RemoveMenuById(7));
        EXPECT_EQ(dump(menu), lines);
    }
    EXPECT_FALSE(menu.RemoveMenuById(7));
    EXPECT_FALSE(menu.RemoveMenuById(0));   // popups and separators carry no command

    EXPECT_TRUE(menu.SetMenuStringById(9, "Renamed"));
    EXPECT_FALSE(menu.SetMenuStringById(8, "None"));
    // "Nine" was at position 1 of "B" and moved to 0 when "Deep seven" was removed above.
    EXPECT_EQ(menu.GetSubMenu(1)->GetSubMenu(1)->GetMenuString(0), "Renamed");
}

TEST(CMenuTable, CopyHoldsItsOwnPopups)
{
    CMenu menu = threeLevels();
    // One disabled entry in a popup lets the comparison show that the copy takes over states as
    // well as texts.
    menu.GetSubMenu(1)->EnableItem(0, false);
    CMenu copy(menu);
    const std::vector<std::string> before = dump(menu);
    EXPECT_EQ(dump(copy), before);
    // Different pointers at both levels show that nested popups are copied too, not shared.
    EXPECT_NE(copy.GetSubMenu(1), menu.GetSubMenu(1));
    EXPECT_NE(copy.GetSubMenu(1)->GetSubMenu(1), menu.GetSubMenu(1)->GetSubMenu(1));
    copy.RemoveMenuById(9);
    copy.SetMenuStringById(5, "Changed");
    EXPECT_EQ(dump(menu), before);

    // Detaching hands the popup to the caller and removes its entry, so the three top entries
    // become two. Position 0 is the plain entry "One", which has no popup to give and answers
    // null.
    std::unique_ptr<CMenu> detached = menu.DetachSubMenu(1);
    ASSERT_NE(detached, nullptr);
    EXPECT_EQ(menu.GetMenuItemCount(), 2);
    EXPECT_EQ(detached->GetMenuStringById(7), "Deep seven");
    EXPECT_EQ(menu.DetachSubMenu(0), nullptr);
}

TEST(CQtMenuAdapter, FillsPopupsTextsShortcutsAndStates)
{
    fxTestApplication();
    CMenu model;
    // The text after the tab becomes the shortcut and leaves the visible text; the hyphen in
    // "Alt-Home" below is read as a plus.
    model.AppendMenu(0, 11, "&Copy\tCtrl+C");
    model.AppendMenu(CMenu::kSeparator, 0, "");
    model.AppendMenu(CMenu::kGrayed, 12, "Off");
    model.AppendMenu(CMenu::kChecked, 13, "On");
    auto sub = std::make_unique<CMenu>();
    sub->AppendMenu(0, 14, "Inner\tAlt-Home");
    model.AppendMenu(CMenu::kPopup, 0, "&Sub", std::move(sub));

    // The callback holds a reference to this list, which is declared before the QMenu and so
    // outlives its actions.
    std::vector<unsigned> chosen;
    QMenu menu;
    CQtMenuAdapter::Fill(&menu, &model, [&chosen](unsigned id) { chosen.push_back(id); });
    const QList<QAction*> actions = menu.actions();
    ASSERT_EQ(actions.size(), 5);
    EXPECT_EQ(actions[0]->text(), "&Copy");
    EXPECT_EQ(actions[0]->shortcut(), QKeySequence("Ctrl+C"));
    EXPECT_TRUE(actions[1]->isSeparator());
    EXPECT_FALSE(actions[2]->isEnabled());
    EXPECT_TRUE(actions[3]->isChecked());
    ASSERT_NE(actions[4]->menu(), nullptr);
    EXPECT_EQ(actions[4]->text(), "&Sub");
    // value(0) gives null for an empty list, so a popup left unfilled fails the assertion below
    // and doesn't crash.
    QAction* inner = actions[4]->menu()->actions().value(0);
    ASSERT_NE(inner, nullptr);
    EXPECT_EQ(inner->shortcut(), QKeySequence("Alt+Home"));
    actions[0]->trigger();
    inner->trigger();
    EXPECT_EQ(chosen, (std::vector<unsigned>{11, 14}));

    // Filling again replaces what was there.
    CMenu other;
    other.AppendMenu(0, 15, "Only");
    CQtMenuAdapter::Fill(&menu, &other, {});
    ASSERT_EQ(menu.actions().size(), 1);
    menu.actions()[0]->trigger();   // no callback: nothing happens
    EXPECT_EQ(chosen.size(), 2u);
}

} // namespace

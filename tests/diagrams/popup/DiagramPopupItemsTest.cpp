// The popup entries a diagram view gets for its side, the merge state and the selected item.
#include <gtest/gtest.h>

#include "gemdi/diagrams/popup/CZVDiagramPopupItems.h"

namespace {

// Stands in for a view's selection. The defaults describe the left view during a started merge
// with no side to take from, so a case sets only what differs.
struct Selection : IZVPopupSelection {
    bool diagramView = true;
    // The cases below use 1 for the left view, 2 for the right, 3 for the base and 4 for the merge
    // view.
    std::uint32_t side = 1;
    bool started = true;
    bool merge = true;
    bool left = false;
    bool right = false;
    bool pair = false;
    bool counterpart = false;
    bool excludable = false;

    bool isDiagramView() const override { return diagramView; }
    std::uint32_t getSide() const override { return side; }
    bool isMergeStarted() const override { return started; }
    bool canMerge() const override { return merge; }
    // Only 1 and 2 can be allowed; any other side gives false, whatever the flags say.
    bool canMergeFromSide(int s) const override { return s == 1 ? left : s == 2 && right; }
    bool isPairNode() const override { return pair; }
    bool hasCounterpart() const override { return counterpart; }
    bool isExcludable() const override { return excludable; }
};

// Texts with the commands of the merge entries; "-" a separator.
std::vector<std::string> entries(const CPopUpItemList& popup)
{
    std::vector<std::string> out;
    for (const CPopUpItem* e : popup) {
        // Separators are handled first, so their text and command are never looked at.
        if (e->separator) {
            out.emplace_back("-");
            continue;
        }
        std::string text = e->text;
        // The number is appended so that a right text with a wrong command fails, as in "Include
        // in Merge 38924". The two commands left out belong to the navigation entries, which is
        // why kNavigation holds bare texts.
        if (e->command != 38916 && e->command != 38939) text += " " + std::to_string(e->command);
        out.push_back(text);
    }
    return out;
}

const std::vector<std::string> kNavigation = {"-", "Report Differences", "Browse from Here"};

std::vector<std::string> navigationAnd(std::vector<std::string> more)
{
    // Works on a copy, so the shared list stays as it is for the other cases.
    std::vector<std::string> all = kNavigation;
    all.insert(all.end(), more.begin(), more.end());
    return all;
}

TEST(DiagramPopupItems, TheEntriesFollowTheViewTheMergeAndTheItem)
{
    struct Case {
        const char* name;
        Selection s;
        std::vector<std::string> expected;
    };
    // Each case edits a fresh Selection through the reference, so no setting carries over from one
    // case to the next.
    auto sel = [](auto&& edit) {
        Selection s;
        edit(s);
        return s;
    };
    // The expected lists follow a few rules. The left, right and base views get the navigation
    // entries even before the merge starts; the merge view gets none. An item that is one-sided or
    // not merged yet gets "Include in Merge" in its own side's view, and a merged pair gets "Take
    // from" instead, with the same command: 38924 for the left, 38923 for the right. The merge
    // view lists the right side before the left.
    const Case cases[] = {
        {"no diagram view", sel([](Selection& s) { s.diagramView = false; }), {}},
        {"merge view before the merge", sel([](Selection& s) { s.side = 4, s.started = false, s.left = s.right = true; }),
         {}},
        {"left view before the merge", sel([](Selection& s) { s.started = false, s.left = true; }), kNavigation},
        {"base view", sel([](Selection& s) { s.side = 3, s.left = s.right = s.pair = s.excludable = s.counterpart = true; }),
         kNavigation},
        {"cannot merge", sel([](Selection& s) { s.merge = false, s.left = true; }), kNavigation},
        {"left view, only the right side allowed", sel([](Selection& s) { s.right = true; }), kNavigation},
        {"left view, left-only item", sel([](Selection& s) { s.left = true; }),
         navigationAnd({"-", "Include in Merge 38924"})},
        {"right view, right-only item", sel([](Selection& s) { s.side = 2, s.right = true; }),
         navigationAnd({"-", "Include in Merge 38923"})},
        {"left view, pair not merged yet", sel([](Selection& s) { s.left = s.pair = true; }),
         navigationAnd({"-", "Include in Merge 38924"})},
        {"right view, pair merged, excludable",
         sel([](Selection& s) { s.side = 2, s.right = s.pair = s.counterpart = s.excludable = true; }),
         navigationAnd({"-", "Exclude from Merge 38918", "Take from Right\tCtrl+R 38923"})},
        {"merge view, pair merged from the right, excludable, both sides",
         sel([](Selection& s) { s.side = 4, s.left = s.right = s.pair = s.counterpart = s.excludable = true; }),
         {"-", "Exclude from Merge 38918", "Take from Right\tCtrl+R 38923", "Take from Left\tCtrl+L 38924"}},
        {"merge view, pair merged, not excludable",
         sel([](Selection& s) { s.side = 4, s.left = s.right = s.pair = s.counterpart = true; }),
         {"-", "Take from Right\tCtrl+R 38923", "Take from Left\tCtrl+L 38924"}},
        {"merge view, one-sided item", sel([](Selection& s) { s.side = 4, s.right = true; }),
         {"-", "Take from Right\tCtrl+R 38923"}},
    };
    // One object fills every menu, so anything it kept from an earlier case would show up in a
    // later one.
    CZVDiagramPopupItems items;
    for (const Case& c : cases) {
        CPopUpItemList popup;
        items.fillMenu(popup, c.s);
        // A mismatch prints the case's name and the loop goes on, so one run reports all failing
        // cases.
        EXPECT_EQ(entries(popup), c.expected) << c.name;
    }
}

TEST(DiagramPopupItems, RemovingTakesOutTheTablesEntriesOnly)
{
    CZVDiagramPopupItems items;
    CPopUpItem editorOwn;
    editorOwn.text = "Zoom to Fit";
    // The list holds pointers, so the comparison after the removal asks for this very object and
    // not just an equal one.
    CPopUpItemList popup{&editorOwn};
    Selection s;
    // The same selection as the case "right view, pair merged, excludable" above.
    s.side = 2, s.right = s.pair = s.counterpart = s.excludable = true;
    items.fillMenu(popup, s);
    // Seven is the editor's own entry, the three of kNavigation, and a separator, "Exclude from
    // Merge" and "Take from Right". Without this check the removal could pass on a menu that was
    // never filled.
    ASSERT_EQ(popup.size(), 7u);
    items.removeFromMenu(popup);
    EXPECT_EQ(popup, CPopUpItemList{&editorOwn});
    // Separators have an empty second text; entries with commands have none.
    EXPECT_STREQ(items.getRecord(0).secondText, "");
    // Starts at 1 because record 0 is the separator checked above; running to kRecords includes
    // records added later.
    for (std::size_t i = 1; i < CZVDiagramPopupItems::kRecords; ++i) EXPECT_EQ(items.getRecord(i).secondText, nullptr);
    // Compares the characters, so the two records need not share one pointer.
    EXPECT_STREQ(items.getRecord(5).text, items.getRecord(6).text);
}

} // namespace

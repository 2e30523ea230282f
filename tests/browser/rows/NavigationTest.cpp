// Navigation between differences and conflicts: order, no wrap, lazy population and the enable
// rules of the commands and the row menus.
#include "tests/browser/rows/BrowserRowsFixture.h"

namespace {
// Follows the sorted rows depth first: Invoice, Order, then price inside Product, then Z under
// Zeta. Product is no stop, because just its child differs.
TEST_F(BrowserRowsTest, NextDifferenceWalksInDisplayOrderWithoutWrapping)
{
    open(shopModel, true);
    select(grid().GetRootItem(0));
    std::vector<std::string> walked;
    while (enabled(ID_ZV_NEXT_DIFF)) {
        view->OnCommand(ID_ZV_NEXT_DIFF);
        walked.push_back(selectedName());
        // If navigation ever wrapped, the command would stay enabled and the loop would never end;
        // this limit turns that into a failure.
        ASSERT_LT(walked.size(), 10u);
    }
    EXPECT_EQ(walked, (std::vector<std::string>{"Invoice", "Order", "price", "Z"}));
    view->OnCommand(ID_ZV_NEXT_DIFF);   // disabled: nothing happens
    EXPECT_EQ(selectedName(), "Z");
    view->OnCommand(ID_ZV_PREV_DIFF);
    EXPECT_EQ(selectedName(), "price");
    view->OnCommand(ID_ZV_FIRST_DIFF);
    EXPECT_EQ(selectedName(), "Invoice");
    EXPECT_FALSE(enabled(ID_ZV_PREV_DIFF));
    view->OnCommand(ID_ZV_LAST_DIFF);
    EXPECT_EQ(selectedName(), "Z");
}

// Stable sorts between Shop and Zeta, so the search from price has to pass it. It must decide from
// the engine tree that nothing differs there, without creating rows.
TEST_F(BrowserRowsTest, NextDifferenceSkipsAnEqualSubtreeWithoutPopulatingIt)
{
    open(shopModel, true);
    select(itemAt("Shop/Product/price"));
    IBrNode* stable = rowOf(childNamed(grid().GetRootItem(0), "Stable"));
    // If Stable were populated already, the last check could not tell what the search did.
    ASSERT_FALSE(stable->isPopulated());
    view->OnCommand(ID_ZV_NEXT_DIFF);
    EXPECT_EQ(selectedName(), "Z");
    EXPECT_FALSE(stable->isPopulated());
}

TEST_F(BrowserRowsTest, NextConflictFromTheRootFindsThePriceAndTheSearchesStayFew)
{
    open(shopModel, true);
    // The counter is read before the selection and compared before any enabled() call, so the
    // limit of four covers the searches that selecting a row causes.
    const std::uint64_t before = view->SearchCount();
    select(grid().GetRootItem(0));
    EXPECT_LE(view->SearchCount() - before, 4u);
    ASSERT_TRUE(enabled(ID_ZV_NEXT_CONFLICT));
    view->OnCommand(ID_ZV_NEXT_CONFLICT);
    EXPECT_EQ(selectedName(), "price");
    // price is the one conflict, so both directions end here, while the difference at Z still lies
    // ahead.
    EXPECT_FALSE(enabled(ID_ZV_NEXT_CONFLICT));
    EXPECT_FALSE(enabled(ID_ZV_PREV_CONFLICT));
    EXPECT_TRUE(enabled(ID_ZV_NEXT_DIFF));
}

TEST_F(BrowserRowsTest, AnEqualRootDisablesTheFiveCommandsInRowMenusToo)
{
    open(equalModel, true);
    select(itemAt("P/A"));
    for (unsigned id : {ID_ZV_FIRST_DIFF, ID_ZV_LAST_DIFF, ID_ZV_NEXT_DIFF, ID_ZV_PREV_DIFF, ID_ZV_NEXT_CONFLICT,
                        ID_ZV_PREV_CONFLICT})
        EXPECT_FALSE(enabled(id)) << id;
    rowOf(itemAt("P/A"))->showContextMenu(10, 20);
    ASSERT_EQ(host.menus.size(), 1u);
    // On an equal tree these entries stay in the row menu but are greyed. A two-way comparison
    // differs: there the conflict entry is left out altogether.
    for (unsigned id : {ID_ZV_NEXT_DIFF, ID_ZV_PREV_DIFF, ID_ZV_NEXT_CONFLICT, ID_ZV_PREV_CONFLICT}) {
        const CMenu::Item* item = host.find(id);
        ASSERT_NE(item, nullptr) << id;
        EXPECT_FALSE(item->enabled) << id;
    }
}

TEST_F(BrowserRowsTest, ATwoWayComparisonDisablesTheConflictCommands)
{
    open(shopModel, false);
    select(grid().GetRootItem(0));
    EXPECT_TRUE(enabled(ID_ZV_NEXT_DIFF));
    EXPECT_FALSE(enabled(ID_ZV_NEXT_CONFLICT));
    EXPECT_FALSE(enabled(ID_ZV_PREV_CONFLICT));
    EXPECT_FALSE(enabled(ID_ZV_VIEW_CONFLICTS));
    rowOf(grid().GetRootItem(0))->showContextMenu(0, 0);
    ASSERT_EQ(host.menus.size(), 1u);
    EXPECT_EQ(host.find(ID_ZV_NEXT_CONFLICT), nullptr);
}

// The selection is unchanged and OnMergeStarted() is not called, so the commands must react to the
// state of the comparison itself.
TEST_F(BrowserRowsTest, TakeCommandsAreOfferedOnceTheMergeHasStarted)
{
    open(shopModel, true);
    select(itemAt("Shop/Order"));
    EXPECT_FALSE(enabled(ID_ZV_TAKE_FROM_LEFT));
    EXPECT_FALSE(enabled(ID_ZV_ALL_FROM_LEFT));
    comparison->manager().startMerge(false);
    EXPECT_TRUE(enabled(ID_ZV_TAKE_FROM_LEFT));
    EXPECT_TRUE(enabled(ID_ZV_VIEW_UNDECIDED));
    rowOf(itemAt("Shop/Order"))->showContextMenu(0, 0);
    ASSERT_EQ(host.menus.size(), 1u);
    EXPECT_NE(host.find(ID_ZV_TAKE_FROM_LEFT), nullptr);
    EXPECT_NE(host.find(ID_ZV_REPORT_DECISIONS_SELECTED), nullptr);
}

// Stable has no differences, so navigation leaves it unpopulated. Expanding everything has to
// create its rows too and list them down to the leaves.
TEST_F(BrowserRowsTest, ExpandAllListsEveryRow)
{
    open(shopModel, true);
    view->OnCommand(ID_ZV_EXPAND_ALL);
    EXPECT_FALSE(itemAt("Stable")->IsCollapsed());
    EXPECT_TRUE(grid().IsListed(itemAt("Stable/C")));
    EXPECT_TRUE(grid().IsListed(itemAt("Shop/Product/price")));
}

TEST_F(BrowserRowsTest, ReportDifferencesReRootsTheMainViewAtTheSelectedRow)
{
    open(shopModel, true);
    select(itemAt("Shop/Product"));
    view->OnCommand(ID_ZV_REPORT_DIFFERENCES_SELECTED);
    ASSERT_EQ(writer.calls().size(), 1u);
    EXPECT_EQ(writer.calls()[0].entry, RecordingReportWriter::Entry::DifferenceReport);
    EXPECT_EQ(nameOf(grid().GetRootItem(0)), "Product");
    // The writer must receive the row that is the root afterwards, so the report covers Product
    // and its subtree and not the whole tree.
    EXPECT_EQ(writer.calls()[0].row, rowOf(grid().GetRootItem(0)));
}
} // namespace

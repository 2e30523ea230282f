// View filters: the saved "BrowserView" digits, which rows each filter shows and where it stops,
// and filters that would show nothing.
#include "tests/browser/rows/BrowserRowsFixture.h"

#include "gemdi/browser/rows/ZVBrowserFilterSettings.h"
#include "gemdi/engine/manager/ZVSettingsAccess.h"
#include "platform/util/QlEnvVar.h"

namespace {
// Reads the string back from the settings store, not from ZVBrowserFilterSettings, so the tests
// compare what was really written, including the dropped leading zeros.
std::string savedView()
{
    std::string value;
    qlGetEnvVar("General", "BrowserView", value);
    return value;
}

// The saved value has four digits: two-way before and after the merge, then base-aware before and
// after. A two-way comparison whose merge has not started fills the first digit, so the
// differences filter gives 1000.
TEST_F(BrowserRowsTest, ViewDiffBeforeTheMergeOfATwoWayComparisonWrites1000)
{
    open(shopModel, false);
    view->OnCommand(ID_ZV_VIEW_DIFF);
    EXPECT_EQ(savedView(), "1000");
}

TEST_F(BrowserRowsTest, ViewUndecidedAfterStartMergeBaseAwareWrites202AndANewViewOpensWithIt)
{
    open(shopModel, true);
    // The merge starts in the manager first and the view is told afterwards. The command then
    // counts as chosen after the merge and lands in the second and fourth digits: 0202, written as
    // 202.
    comparison->manager().startMerge(false);
    view->OnMergeStarted();
    view->OnCommand(ID_ZV_VIEW_UNDECIDED);
    EXPECT_EQ(savedView(), "202");
    // The shared filter settings are deliberately left alone here, unlike in the tests that reset
    // instance(), so the second view opens with whatever the first one chose.
    CDBrowserViewModel second;
    second.OnInitialUpdate();
    EXPECT_EQ(second.GetSelector()->filterNumber(), ZVBrowserFilter::Undecided);
}

// Conflicts go into the third digit alone, giving 0040. Leading zeros are dropped, hence "40". The
// two-way digits stay 0, because a two-way comparison has no conflict view.
TEST_F(BrowserRowsTest, ViewConflictsBeforeTheMergeBaseAwareWrites40)
{
    open(shopModel, true);
    select(itemAt("Shop"));
    ASSERT_TRUE(enabled(ID_ZV_VIEW_CONFLICTS));
    view->OnCommand(ID_ZV_VIEW_CONFLICTS);
    EXPECT_EQ(savedView(), "40");
    EXPECT_TRUE(checkedState(ID_ZV_VIEW_CONFLICTS));
}

// Runs each case through store, format and parse, then checks that the parsed copy chooses the
// same filter as the object that stored it.
TEST(FilterSettingsTest, StoreChooseParseAndFormat)
{
    struct Case {
        std::uint32_t filter;
        bool merge, baseAware;
        const char* saved;
    };
    // One choice can fill several digits. Filter 1 before a base-aware merge also sets the two-way
    // digit (1010), and filter 4 after it sets both base-aware digits (0044). Filter 2 before a
    // two-way merge is not kept and leaves 0.
    const Case cases[] = {{1, false, false, "1000"}, {1, false, true, "1010"}, {4, false, true, "40"},
                          {4, true, true, "44"},     {2, true, true, "202"},   {3, true, false, "300"},
                          {2, false, false, "0"},    {0, true, true, "0"}};
    for (const Case& c : cases) {
        ZVBrowserFilterSettings s;
        s.store(c.filter, c.merge, c.baseAware);
        EXPECT_EQ(s.format(), c.saved) << c.filter << c.merge << c.baseAware;
        ZVBrowserFilterSettings parsed;
        parsed.parse(s.format());
        // The string holds just the four digits, so lastChosen is lost in the round trip. It is
        // copied by hand so that both objects choose from the same state.
        parsed.lastChosen = s.lastChosen;
        EXPECT_EQ(parsed.choose(c.merge, c.baseAware), s.choose(c.merge, c.baseAware));
    }
    // Four different digits make a swapped pair of fields show up at once.
    ZVBrowserFilterSettings s;
    s.parse("3214");
    EXPECT_EQ(s.twoWayBefore, 3u);
    EXPECT_EQ(s.twoWayAfter, 2u);
    EXPECT_EQ(s.baseAwareBefore, 1u);
    EXPECT_EQ(s.baseAwareAfter, 4u);
    // The object still holds 3214 here, so "0" shows that unreadable text clears the old digits
    // instead of leaving them in place.
    s.parse("junk");
    EXPECT_EQ(s.format(), "0");
    // "View in merge" and "View undecided" come back as themselves after the merge.
    for (std::uint32_t f : {2u, 3u}) {
        // A new object for each filter, so that nothing stored for 2 can influence the answer for
        // 3.
        ZVBrowserFilterSettings t;
        t.store(f, true, false);
        EXPECT_EQ(t.choose(true, false), f);
    }
}

TEST_F(BrowserRowsTest, IgnoreBrowserViewSettingsTrueIgnoresTheSavedValueButChangesAreWritten)
{
    open(shopModel, false);
    ZVSettingsAccess::writeGeneralProfileString("BrowserView", "1000");
    ZVSettingsAccess::writeGeneralProfileString("IgnoreBrowserViewSettings", "true");
    // Clears the filter state kept in memory by open(). Without this the new view could take its
    // filter from there, and the check would say nothing about the saved string.
    ZVBrowserFilterSettings::instance() = {};
    view = std::make_unique<CDBrowserViewModel>();
    view->OnInitialUpdate();
    EXPECT_EQ(view->GetSelector()->filterNumber(), ZVBrowserFilter::All);
    // Puts a different value in the store first, so that the "1000" read below must come from the
    // command and not from the line that wrote it earlier.
    ZVSettingsAccess::writeGeneralProfileString("BrowserView", "0");
    view->OnCommand(ID_ZV_VIEW_DIFF);
    EXPECT_EQ(savedView(), "1000");
    ZVSettingsAccess::writeGeneralProfileString("IgnoreBrowserViewSettings", nullptr);
}

// The counterpart of the ignore test: the same saved "1000" and the same reset, but here the first
// digit is honoured and the view opens on the differences.
TEST_F(BrowserRowsTest, TheSavedValueOpensTheViewWithItsFilter)
{
    open(shopModel, false);
    ZVSettingsAccess::writeGeneralProfileString("BrowserView", "1000");
    ZVBrowserFilterSettings::instance() = {};
    view = std::make_unique<CDBrowserViewModel>();
    view->OnInitialUpdate();
    EXPECT_EQ(view->GetSelector()->filterNumber(), ZVBrowserFilter::Differences);
    EXPECT_FALSE(view->GetSelector()->getGraphical());   // a restored filter has it clear
}

// A row stays visible when something below it passes the filter, so parents such as Shop and
// Product remain although the difference is further down.
TEST_F(BrowserRowsTest, EachFilterShowsItsRows)
{
    open(shopModel, true);
    view->OnCommand(ID_ZV_VIEW_DIFF);
    EXPECT_EQ(childNames(itemAt("")), (std::vector<std::string>{"Shop", "Zeta"}));
    EXPECT_EQ(childNames(itemAt("Shop")), (std::vector<std::string>{"Invoice", "Order", "Product"}));
    EXPECT_EQ(childNames(itemAt("Shop/Product")), (std::vector<std::string>{"price"}));
    // price is the one conflict in the model, so a single chain down to it is left. Invoice and
    // Order changed on the left only and drop out.
    view->OnCommand(ID_ZV_VIEW_CONFLICTS);
    EXPECT_EQ(childNames(itemAt("")), (std::vector<std::string>{"Shop"}));
    EXPECT_EQ(childNames(itemAt("Shop")), (std::vector<std::string>{"Product"}));

    // Starting with true lets the merge decide what it can by itself. Invoice is included
    // automatically while price stays undecided, so Product alone remains under Shop.
    comparison->manager().startMerge(true);
    view->OnCommand(ID_ZV_VIEW_UNDECIDED);
    EXPECT_EQ(childNames(itemAt("Shop")), (std::vector<std::string>{"Product"}));
    // Customer returns here although it is equal on all sides: this filter goes by what the merge
    // contains, not by differences.
    view->OnCommand(ID_ZV_VIEW_IN_MERGE);
    EXPECT_EQ(childNames(itemAt("Shop")), (std::vector<std::string>{"Customer", "Invoice", "Order", "Product"}));
}

// Visibility and navigation are separate questions. Product is shown to give access to price, yet
// next and previous pass over it. The selectors are asked directly, so the view's current filter
// plays no part.
TEST_F(BrowserRowsTest, NavigationStopsPerFilter)
{
    open(shopModel, true);
    IZVTreeNode* product = rowOf(itemAt("Shop/Product"))->getTreeNode();
    IZVTreeNode* price = rowOf(itemAt("Shop/Product/price"))->getTreeNode();
    IZVTreeNode* order = rowOf(itemAt("Shop/Order"))->getTreeNode();
    IBrDiffSelector differences;
    IBrConflictSelector conflicts;
    EXPECT_TRUE(differences.isVisible(product));
    EXPECT_FALSE(differences.isNavigationStop(product));   // only its child differs
    EXPECT_TRUE(differences.isNavigationStop(price));
    EXPECT_TRUE(conflicts.isNavigationStop(price));
    EXPECT_TRUE(differences.isNavigationStop(order));
    EXPECT_FALSE(conflicts.isVisible(order));
}

TEST_F(BrowserRowsTest, AFilterThatHidesTheRootIsRefusedAndTheRowsStay)
{
    open(equalModel, true);
    // Item and row are remembered before the command and compared by address afterwards, since
    // equal names would not reveal a rebuilt tree.
    CSuperGridTreeItem* rootItem = grid().GetRootItem(0);
    IBrNode* rootRow = rowOf(rootItem);
    view->OnCommand(ID_ZV_VIEW_DIFF);
    ASSERT_EQ(presenter.notices.size(), 1u);
    EXPECT_EQ(presenter.notices[0], "The requested view contains no items.");
    EXPECT_EQ(view->GetSelector()->filterNumber(), ZVBrowserFilter::All);
    EXPECT_EQ(grid().GetRootItem(0), rootItem);
    EXPECT_EQ(rowOf(rootItem), rootRow);
}

TEST_F(BrowserRowsTest, ANewFilterKeepsTheGraphicalFlagOfTheOneItReplaces)
{
    open(shopModel, true);
    // The flag has the opposite sense to the setter: not ignoring graphical differences means
    // getGraphical() is true. The filter command installs another selector, which must take the
    // flag over before the menu command toggles it off.
    view->SetIgnoreGraphDiffs(false);
    view->OnCommand(ID_ZV_VIEW_DIFF);
    EXPECT_TRUE(view->GetSelector()->getGraphical());
    EXPECT_TRUE(checkedState(ID_ZV_DISPLAY_GRAPHICAL_INFO));
    view->OnCommand(ID_ZV_DISPLAY_GRAPHICAL_INFO);
    EXPECT_FALSE(view->GetSelector()->getGraphical());
}

TEST_F(BrowserRowsTest, AFilterChangeKeepsExpansionAndSelection)
{
    open(shopModel, true);
    grid().Expand(grid().GetRootItem(0));
    CSuperGridTreeItem* shop = itemAt("Shop");
    grid().Expand(shop);
    select(itemAt("Shop/Order"));
    view->OnCommand(ID_ZV_VIEW_DIFF);
    EXPECT_EQ(selectedName(), "Order");
    // The item is looked up again by path, because a filter change may replace the items and leave
    // the shop pointer stale.
    EXPECT_FALSE(itemAt("Shop")->IsCollapsed());
    // A filter that hides the selected row still restores the expanded rows.
    view->OnCommand(ID_ZV_VIEW_CONFLICTS);
    EXPECT_FALSE(grid().GetRootItem(0)->IsCollapsed());
    EXPECT_FALSE(itemAt("Shop")->IsCollapsed());
    EXPECT_NE(selectedName(), "Order");
}
} // namespace

// Rows over engine trees: which rows the factory makes, their texts, marks and icons, and the order
// the grid shows them in.
#include "tests/browser/rows/BrowserRowsFixture.h"

#include "gemdi/app/ZVSettings.h"
#include "gemdi/browser/rows/IBrDouble.h"
#include "gemdi/browser/rows/IBrInvisibleNode.h"
#include "gemdi/browser/rows/IBrLinkNode.h"
#include "gemdi/browser/rows/IBrSingle.h"
#include "gemdi/browser/rows/ZVBrowserIcon.h"
#include "gemdi/browser/rows/ZVBrowserRowDisplay.h"
#include "gemdi/browser/rows/ZVProductIcons.h"
#include "gemdi/engine/manager/ZVSettingsAccess.h"
#include "gemdi/engine/tree/IZVLinkNode.h"
#include "gemdi/engine/tree/IZVTNDouble.h"
#include "platform/repository/Metaclasses.h"
#include "tests/engine/common/ZVTestNodes.h"

namespace {
// The grid sorts the rows by their text, so the order in which the model or the engine tree holds
// the elements must not show.
TEST_F(BrowserRowsTest, RowsUnderAnItemAreSortedByTextWhateverTheTreeOrder)
{
    open(shopModel, true);
    EXPECT_EQ(childNames(itemAt("Shop")), (std::vector<std::string>{"Customer", "Invoice", "Order", "Product"}));
}

// The package's default class gets no row, and its attributes appear directly under the package.
// Sorting is case-sensitive, so "Middle" comes before "alpha".
TEST_F(BrowserRowsTest, TheTopLevelClassGivesNoRowAndItsChildrenMoveUpInOrder)
{
    open(
        [](ModelBuilder& b, ModelSide) {
            ISubsystem* pkg = b.defaultPackage();
            auto* top = static_cast<IClass*>(pkg->getDefaultComposite());
            // Added in reverse alphabetical order, so that the sorted and the unsorted result
            // differ.
            b.attribute(top, "zeta");
            b.attribute(top, "alpha");
            b.cls(pkg, "Middle");
        },
        false);
    CSuperGridTreeItem* pkg = itemAt("Default");
    ASSERT_NE(pkg, nullptr);
    EXPECT_EQ(childNames(pkg), (std::vector<std::string>{"Middle", "alpha", "zeta"}));
    // Before sorting the row keeps the iterator's order: the class's children where the class stood.
    std::vector<std::string> rowOrder;
    // getChildren() gives the rows as they were made. Sorting happens in the grid, so the two
    // attributes still stand here in the place of their class, ahead of Middle.
    for (const auto& child : rowOf(pkg)->getChildren()) rowOrder.push_back(child->getTreeNode()->getName());
    EXPECT_EQ(rowOrder, (std::vector<std::string>{"zeta", "alpha", "Middle"}));
}

struct HiddenCase {
    const char* name;
    bool hiddenLeft;
    bool hiddenRight;
    bool leftOnly;   // the element exists only on the left
    bool shown;
};

// Each HiddenCase builds its own pair of models and runs as a separate test.
class HiddenRowsTest : public BrowserRowsTest, public ::testing::WithParamInterface<HiddenCase> {};

TEST_P(HiddenRowsTest, HiddenElementsGetInvisibleRowsWithTheirSubtree)
{
    const HiddenCase c = GetParam();
    open(
        [c](ModelBuilder& b, ModelSide side) {
            ISubsystem* pkg = b.package("P");
            b.cls(pkg, "Visible");
            // Leaves the right model without Secret. It has to come after Visible is created,
            // since that class must exist on both sides in each case.
            if (c.leftOnly && side != ModelSide::Left) return;
            IClass* cls = b.cls(pkg, "Secret");
            b.attribute(cls, "inner");
            // The mark is set separately for each model, which is how a pair can be hidden on one
            // side and not on the other.
            if ((side == ModelSide::Left && c.hiddenLeft) || (side == ModelSide::Right && c.hiddenRight))
                cls->setFlag(UnitFlags::HiddenMark, true);
        },
        false);
    // A pair disappears only if both sides are hidden. An element that exists on the left alone
    // has one side to ask, so its own mark decides.
    EXPECT_EQ(itemAt("P/Secret") != nullptr, c.shown) << c.name;
    EXPECT_NE(itemAt("P/Visible"), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Cases, HiddenRowsTest,
                         ::testing::Values(HiddenCase{"pair hidden on both sides", true, true, false, false},
                                           HiddenCase{"pair hidden on the left only", true, false, false, true},
                                           HiddenCase{"one-sided and hidden", true, false, true, false},
                                           HiddenCase{"one-sided, not hidden", false, false, true, true}));

// Kept shows that the package itself was opened, so a missing condition row is not just an empty
// list.
TEST_F(BrowserRowsTest, AConditionElementGivesNoRow)
{
    open(
        [](ModelBuilder& b, ModelSide) {
            ISubsystem* pkg = b.package("P");
            b.make<IConditionTreeNode>(pkg, "cond");
            b.cls(pkg, "Kept");
        },
        false);
    EXPECT_EQ(childNames(itemAt("P")), (std::vector<std::string>{"Kept"}));
}

TEST_F(BrowserRowsTest, AReferenceToASiblingHasNoRowOfItsOwnButOneToAnotherPackageHas)
{
    open(
        [](ModelBuilder& b, ModelSide) {
            ISubsystem* pkg = b.package("P");
            IClass* user = b.cls(pkg, "User");
            // Reference and target both lie directly in P. Such a link would repeat a row that is
            // already next to it, so none is made.
            b.dependency(pkg, user, "toSibling");
            ISubsystem* other = b.package("Q");
            IClass* far = b.cls(other, "Far");
            b.dependency(user, far, "away");
        },
        false);
    CSuperGridTreeItem* p = itemAt("P");
    ASSERT_NE(p, nullptr);
    for (const auto& row : rowOf(p)->getChildren()) {
        // Rows that are not links are skipped by the cast. For a link, target and link must have
        // different parents.
        if (auto* link = dynamic_cast<IZVLinkNode*>(row->getTreeNode())) {
            EXPECT_NE(link->getTargetNode()->getParent(), link->getParent()) << link->getName();
        }
    }
    // A null node is accepted and simply counts as no link to a sibling.
    EXPECT_TRUE(IBrNodeFactory::isLinkToSibling(nullptr) == false);
}

TEST_F(BrowserRowsTest, AnInstalledMakerDecidesItsRuleAndOthersStayGeneric)
{
    // Static, so that the maker's lambda can count without a capture. It is set back to 0 because
    // a static keeps its value if the test runs again in the same process.
    static int made = 0;
    made = 0;
    // A maker is a pair: a condition on the node and a function that creates the row. Special
    // meets the condition; Plain does not and falls through to the generic row, so the count ends
    // at 1.
    IBrNodeFactory::installMaker(IBrNodeFactory::Rule::DiagramDouble,
                                 {[](IZVTreeNode* node) { return node->getName() == "Special"; },
                                  [](CDBrowserViewModel* view, IZVTreeNode* node) -> std::unique_ptr<IBrNode> {
                                      ++made;
                                      // The cast is unchecked and relies on the rule, which offers
                                      // this maker nodes that have both sides.
                                      return std::make_unique<IBrDouble>(view, static_cast<IZVTNDouble*>(node));
                                  }});
    open(
        [](ModelBuilder& b, ModelSide) {
            ISubsystem* pkg = b.package("P");
            b.cls(pkg, "Special");
            b.cls(pkg, "Plain");
        },
        false);
    ASSERT_NE(itemAt("P/Special"), nullptr);
    ASSERT_NE(itemAt("P/Plain"), nullptr);
    EXPECT_EQ(made, 1);
}

// Overlay marks per row class: two-way, then base-aware without and with "ShowZVMarksInBaseAwareMode".
struct MarkCase {
    const char* path;
    int twoWay;
    int twoWayResolved;
};

// Takes the same three rows through a two-way comparison before and after decisions, then through
// a base-aware one where marks stay off until the setting is loaded.
TEST_F(BrowserRowsTest, OverlayMarksPerRowClassAndComparisonKind)
{
    const MarkCase cases[] = {
        {"Shop/Invoice", ZVProductIcon::LeftOnly, ZVProductIcon::LeftOnlyResolved},
        {"Shop/Order", ZVProductIcon::BothSides, ZVProductIcon::BothSidesResolved},
        {"Shop/Customer", 0, 0},   // an equal pair never has a mark
    };
    open(shopModel, false);
    for (const MarkCase& c : cases) EXPECT_EQ(rowOf(itemAt(c.path))->getStateIcon(), c.twoWay) << c.path;
    comparison->manager().startMerge(false);
    // A decision is what turns a mark into its resolved form. Both differing rows get one, while
    // Customer has nothing to decide and stays at 0.
    rowOf(itemAt("Shop/Invoice"))->takeFrom(enumZVMergeSide::TakeLeft);
    rowOf(itemAt("Shop/Order"))->takeFrom(enumZVMergeSide::TakeLeft);
    for (const MarkCase& c : cases) EXPECT_EQ(rowOf(itemAt(c.path))->getStateIcon(), c.twoWayResolved) << c.path;

    open(shopModel, true);
    for (const MarkCase& c : cases) EXPECT_EQ(rowOf(itemAt(c.path))->getStateIcon(), 0) << c.path;
    ZVSettingsAccess::writeGeneralProfileString("ShowZVMarksInBaseAwareMode", "TRUE");
    // Makes ZVSettings pick up the string just written.
    ZVSettings::Load(nullptr);
    // The unresolved marks are expected again: open() has made a new comparison, and the decisions
    // taken above belonged to the old one.
    for (const MarkCase& c : cases) EXPECT_EQ(rowOf(itemAt(c.path))->getStateIcon(), c.twoWay) << c.path;
    // Keeps the marks from staying on for later tests. The checks above are EXPECT, not ASSERT, so
    // this line is reached even if one of them fails.
    ZVSettings::ResetForTests();
}

// A prefix tells whether the element will be in the merge, so there is none before Start merge.
TEST_F(BrowserRowsTest, RowTextsCarryInclusionPrefixesOnlyWhileDecidable)
{
    open(shopModel, false);
    EXPECT_EQ(rowOf(itemAt("Shop/Invoice"))->getText(), "Invoice");
    comparison->manager().startMerge(false);
    // Invoice exists on the left only, so taking the right side means leaving it out: "-". Taking
    // the left brings it back as "+".
    rowOf(itemAt("Shop/Invoice"))->takeFrom(enumZVMergeSide::TakeRight);
    EXPECT_EQ(rowOf(itemAt("Shop/Invoice"))->getText(), "-Invoice");
    rowOf(itemAt("Shop/Invoice"))->takeFrom(enumZVMergeSide::TakeLeft);
    EXPECT_EQ(rowOf(itemAt("Shop/Invoice"))->getText(), "+Invoice");
    EXPECT_EQ(rowOf(itemAt("Shop/Order"))->getText(), "+Order");

    open(shopModel, true);   // base-aware without marks: no prefixes
    comparison->manager().startMerge(true);
    EXPECT_EQ(rowOf(itemAt("Shop/Invoice"))->getText(), "Invoice");
    EXPECT_EQ(rowOf(itemAt("Shop/Order"))->getText(), "Order");
}

// The difference icon of each status kind and side.
TEST(DifferenceIconTest, ByKindAndValue)
{
    struct Case {
        enumZVDiffKind kind;
        std::uint32_t value;
        int icon;
    };
    using K = enumZVDiffKind;
    // The icons follow the order of the kinds, and the value picks the side: Deleted with 0 gives
    // 2 and with 1 gives 3. The two kinds changed on both sides without conflict share icon 6, and
    // None gives -1, no icon.
    const Case cases[] = {{K::Added, 0, 0},     {K::Added, 1, 1},      {K::Deleted, 0, 2},
                          {K::Deleted, 1, 3},   {K::Modified, 0, 4},   {K::Modified, 1, 5},
                          {K::ModifiedBothNoConflict, 0, 6},           {K::ModifiedBothNoConflictMixed, 1, 6},
                          {K::DeletedAndModified, 0, 7},               {K::DeletedAndModified, 1, 8},
                          {K::Conflict, 0, 9},  {K::None, 0, -1}};
    for (const Case& c : cases) {
        // A bare test node that carries just a status is enough, because the icon is derived from
        // the node and needs no model or row.
        ZVTestNode node(SZVModification(c.kind, c.value));
        EXPECT_EQ(ZVBrowserRowDisplay::differenceIcon(&node, false), c.icon) << int(c.kind) << "/" << c.value;
    }
    // Kind 0 over a differing child: nested differences.
    struct NotEqual : ZVTestNode {
        // The node has no change of its own and merely reports that it is not equal. That must
        // give the nested icon, where an equal node of the same kind gives none.
        bool isEqual(bool) override { return false; }
    } differing;
    EXPECT_EQ(ZVBrowserRowDisplay::differenceIcon(&differing, false), ZVBrowserIcon::NestedDifferences);
}

TEST_F(BrowserRowsTest, DiffAndMergeCellsOfTheShopRowsBeforeAndAfterStartMerge)
{
    open(shopModel, true);
    // Cell images are counted without the name column: 0 is Diff and 1 is Merge. In the grid those
    // two have the column indexes 1 and 2.
    const auto cell = [&](const char* path, int column) { return grid().ShownInfo(itemAt(path))->GetCellImage(column); };
    EXPECT_EQ(cell("Shop/Product/price", 0), ZVBrowserIcon::ModifiedBoth);
    EXPECT_EQ(cell("Shop/Order", 0), ZVBrowserIcon::ModifiedLeft);
    EXPECT_EQ(cell("Shop/Invoice", 0), ZVBrowserIcon::AddedLeft);
    // Product itself is unchanged; the icon points to price below it.
    EXPECT_EQ(cell("Shop/Product", 0), ZVBrowserIcon::NestedDifferences);
    EXPECT_EQ(cell("Shop/Customer", 0), -1);
    EXPECT_EQ(cell("Shop/Order", 1), -1);   // no decision icon before Start merge

    // With true the merge decides by itself where it can. Invoice was added on one side and is
    // included, while price was changed on both sides in conflict and waits for the user.
    comparison->manager().startMerge(true);
    view->OnMergeStarted();
    EXPECT_EQ(cell("Shop/Product/price", 1), ZVBrowserIcon::Undecided);
    EXPECT_EQ(cell("Shop/Invoice", 1), ZVBrowserIcon::AutoIncludedLeft);
    EXPECT_EQ(cell("Shop/Customer", 1), -1);   // kind 0: none even after Start merge

    select(itemAt("Shop/Invoice"));
    view->OnCommand(ID_ZV_EXCLUDE_FROM_MERGE);
    // The user's choice replaces the automatic one, and the icon keeps the two apart.
    EXPECT_EQ(cell("Shop/Invoice", 1), ZVBrowserIcon::ManualExcludedLeft);
}

// Starting the merge must not bring cell images either, since a two-way grid has no column to show
// them in. Its rows carry overlay marks instead.
TEST_F(BrowserRowsTest, NoCellImageInATwoWayComparison)
{
    open(shopModel, false);
    comparison->manager().startMerge(true);
    view->OnMergeStarted();
    for (const char* path : {"Shop/Order", "Shop/Invoice", "Shop/Product"}) {
        EXPECT_EQ(grid().ShownInfo(itemAt(path))->GetCellImage(0), -1) << path;
        EXPECT_EQ(grid().ShownInfo(itemAt(path))->GetCellImage(1), -1) << path;
    }
    EXPECT_EQ(grid().GetColumnCount(), 1);
}

TEST_F(BrowserRowsTest, StatusLineAndTooltips)
{
    open(shopModel, true);
    // The line is the node's label, " *** " and the text for its difference. An equal row also
    // gets a text, so the second half is not empty.
    EXPECT_EQ(grid().StatusLine(itemAt("Shop/Order")),
              rowOf(itemAt("Shop/Order"))->getTreeNode()->getLabel() + " *** Item was modified on the left");
    EXPECT_EQ(grid().StatusLine(itemAt("Shop/Customer")),
              rowOf(itemAt("Shop/Customer"))->getTreeNode()->getLabel() + " *** No difference");
    std::string tip;
    grid().GetToolTipText(itemAt("Shop/Order"), 0, -1, tip);
    EXPECT_EQ(tip, "");   // base-aware: the cells explain
    // Here the column is the grid's index, so 1 is Diff. The text is chosen by the image passed
    // in, which was -1 for the name column above.
    grid().GetToolTipText(itemAt("Shop/Order"), 1, ZVBrowserIcon::ModifiedLeft, tip);
    EXPECT_EQ(tip, "Item was modified on the left");

    open(shopModel, false);
    // Each call starts with an empty string, so a text left over from the previous row cannot pass
    // for an answer.
    const auto nameTip = [&](const char* path) {
        std::string text;
        grid().GetToolTipText(itemAt(path), 0, -1, text);
        return text;
    };
    EXPECT_EQ(nameTip("Shop/Customer"), "Element and its descendents have no differences");
    EXPECT_EQ(nameTip("Shop/Order"), "Element and/or its descendents have differences");
    // Being on one side only takes precedence over the general text about differences that Order
    // gets.
    EXPECT_EQ(nameTip("Shop/Invoice"), "Element exists only on the left");
}

TEST_F(BrowserRowsTest, HeaderTooltipNamesTheComparedSides)
{
    open(shopModel, true);
    std::string tip;
    // A null item stands for the header, so the text is about the comparison and not about a row.
    grid().GetToolTipText(nullptr, 0, -1, tip);
    EXPECT_NE(tip.find("Left: "), std::string::npos) << tip;
    // The line break belongs to the search text: Right and Base must each start a line of their
    // own below Left.
    EXPECT_NE(tip.find("\nRight: "), std::string::npos) << tip;
    EXPECT_NE(tip.find("\nBase: "), std::string::npos) << tip;
}
} // namespace

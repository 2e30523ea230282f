// Decisions from the browser: what is logged, the nested-decision question, link rows, and the
// rows that take no decision.
#include "tests/browser/rows/BrowserRowsFixture.h"

#include "gemdi/browser/rows/IBrFolder.h"
#include "gemdi/browser/rows/IBrFolderZVStub.h"
#include "gemdi/browser/rows/IBrLinkNode.h"
#include "gemdi/browser/rows/IBrSingle.h"
#include "gemdi/browser/rows/ZVProductIcons.h"
#include "gemdi/engine/tree/IZVLinkNode.h"
#include "gemdi/engine/tree/IZVTNSingle.h"
#include "platform/repository/Metaclasses.h"

namespace {
// Invoice (left only) has an attribute "total" typed by Types::Money, which both sides have.
void invoiceModel(ModelBuilder& b, ModelSide side)
{
    // Types::Money is built for each side and before Invoice, because the attribute's type has to
    // exist when the attribute is made.
    ISubsystem* types = b.package("Types");
    IClass* money = b.cls(types, "Money");
    ISubsystem* shop = b.package("Shop");
    b.cls(shop, "Customer");
    if (side == ModelSide::Left) {
        IClass* invoice = b.cls(shop, "Invoice");
        b.attribute(invoice, "total", money);
    }
}

// Populates the row first, since link rows are made together with the other children. The item
// must not be null; an item without link rows gives null.
CSuperGridTreeItem* firstLinkChild(CSuperGridTreeItem* item)
{
    if (IBrNode* row = CDBTreeCtrlWrapper::GetRow(item)) row->populate();
    for (int i = 0; i < item->GetChildCount(); ++i)
        if (dynamic_cast<IBrLinkNode*>(CDBTreeCtrlWrapper::GetRow(item->GetChild(i)))) return item->GetChild(i);
    return nullptr;
}

// Also covers the shown text: the plus sign of the included Invoice appears once its line is
// refilled, and is still there after a decision on Order.
TEST_F(BrowserRowsTest, IncludeAndTakeLogOneLineEach)
{
    open(shopModel, false);
    comparison->manager().startMerge(false);
    view->OnMergeStarted();
    select(itemAt("Shop/Invoice"));
    view->OnCommand(ID_ZV_INCLUDE_IN_MERGE);
    // The refresh refills a line as it is shown: until then it keeps what it had.
    EXPECT_EQ(itemAt("Shop/Invoice")->GetInfo()->GetItemText(), "Invoice");
    EXPECT_EQ(grid().ShownInfo(itemAt("Shop/Invoice"))->GetItemText(), "+Invoice");
    select(itemAt("Shop/Order"));
    view->OnCommand(ID_ZV_TAKE_FROM_LEFT);
    // One entry for each command: the refreshes and lookups in between log nothing.
    ASSERT_EQ(writer.calls().size(), 2u);
    EXPECT_EQ(writer.calls()[0].entry, RecordingReportWriter::Entry::Inclusion);
    EXPECT_TRUE(writer.calls()[0].flag);
    EXPECT_EQ(writer.calls()[1].entry, RecordingReportWriter::Entry::TakeFromSide);
    EXPECT_TRUE(writer.calls()[1].flag);
    EXPECT_EQ(grid().ShownInfo(itemAt("Shop/Invoice"))->GetItemText(), "+Invoice");
}

// Product holds a differing attribute, so a decision on it has to ask first. With No as the
// answer, the question is the only trace the command leaves.
TEST_F(BrowserRowsTest, ARefusedDecisionChangesNothingAndLogsNothing)
{
    open(shopModel, false);
    comparison->manager().startMerge(false);
    presenter.answer = QlOneTime::No;
    select(itemAt("Shop/Product"));
    IZVTreeNode* product = rowOf(itemAt("Shop/Product"))->getTreeNode();
    // Read before the command, because the test is about the decision staying as it was, whatever
    // it was.
    const enumZVMergeSide before = product->getMergeDecision();
    view->OnCommand(ID_ZV_TAKE_FROM_RIGHT);
    EXPECT_EQ(presenter.questions.size(), 1u);
    EXPECT_EQ(product->getMergeDecision(), before);
    EXPECT_TRUE(writer.calls().empty());
}

// Calls the row directly, without the view's commands, and counts the questions that reach the
// presenter.
TEST_F(BrowserRowsTest, TheNestedQuestionIsAskedUntilItsBoxIsTicked)
{
    open(shopModel, false);
    comparison->manager().startMerge(false);
    IBrNode* product = rowOf(itemAt("Shop/Product"));
    EXPECT_TRUE(product->takeFrom(enumZVMergeSide::TakeLeft));
    ASSERT_EQ(presenter.questions.size(), 1u);
    EXPECT_EQ(presenter.questions[0].key, "DontWarnNestedMergeDecisions");
    EXPECT_NE(presenter.questions[0].text.find("Your merge selection for Product will be applied"), std::string::npos);
    // The box takes effect with the answer that carries it: the second decision still asks, and
    // the third is the first without a question.
    presenter.tick = true;
    EXPECT_TRUE(product->takeFrom(enumZVMergeSide::TakeRight));
    EXPECT_EQ(presenter.questions.size(), 2u);
    EXPECT_TRUE(product->takeFrom(enumZVMergeSide::TakeLeft));
    EXPECT_EQ(presenter.questions.size(), 2u);   // remembered
    // Besides clearing up, this gives the next check its meaning: a remembered answer would keep
    // Order silent even if it had nested differences to ask about.
    qlForgetOneTimeAnswer("DontWarnNestedMergeDecisions");

    // No differing pair child: no question.
    EXPECT_TRUE(rowOf(itemAt("Shop/Order"))->takeFrom(enumZVMergeSide::TakeLeft));
    EXPECT_EQ(presenter.questions.size(), 2u);
}

// An include on the link row acts on total, the row above it, so the log entry names total's row
// and total's line gets the plus sign.
TEST_F(BrowserRowsTest, ALinkRowWhoseParentIsExcludedDecidesTheParentAndTheViewShowsAndLogsIt)
{
    open(invoiceModel, false);
    comparison->manager().startMerge(false);
    CSuperGridTreeItem* total = itemAt("Shop/Invoice/total");
    ASSERT_NE(total, nullptr);
    select(total);
    view->OnCommand(ID_ZV_EXCLUDE_FROM_MERGE);
    ASSERT_FALSE(rowOf(total)->getTreeNode()->isIncluded());
    // Drops the entry of the exclusion, so that the count below covers only the command on the
    // link.
    writer.clear();
    CSuperGridTreeItem* link = firstLinkChild(total);
    ASSERT_NE(link, nullptr);
    select(link);
    view->OnCommand(ID_ZV_INCLUDE_IN_MERGE);
    EXPECT_TRUE(rowOf(total)->getTreeNode()->isIncluded());
    ASSERT_EQ(writer.calls().size(), 1u);
    EXPECT_EQ(writer.calls()[0].row, rowOf(total));
    EXPECT_TRUE(writer.calls()[0].flag);
    EXPECT_EQ(grid().ShownInfo(total)->GetItemText(), "+total");
}

TEST_F(BrowserRowsTest, ARebuildForgetsTheLinkRowsToo)
{
    open(invoiceModel, false);
    CSuperGridTreeItem* link = firstLinkChild(itemAt("Shop/Invoice/total"));
    ASSERT_NE(link, nullptr);
    // Taken before the rebuild, which discards the link's row. Afterwards the node's address
    // serves only as a key to search with.
    IZVTreeNode* linkNode = rowOf(link)->getTreeNode();
    EXPECT_EQ(view->FindRow(linkNode), rowOf(link));
    view->OnCommand(ID_ZV_VIEW_ALL);
    EXPECT_EQ(view->FindRow(linkNode), nullptr);
}

// The lookup populates the root's row but not Stable's, so Stable starts without child items; the
// key has to insert its classes A, B and C as well as open it.
TEST_F(BrowserRowsTest, ReturnOnARowWhoseChildrenWereNeverInsertedOpensItFull)
{
    open(shopModel, false);
    CSuperGridTreeItem* stable = childNamed(grid().GetRootItem(0), "Stable");
    ASSERT_NE(stable, nullptr);
    select(stable);
    ASSERT_EQ(stable->GetChildCount(), 0);
    view->OnReturnKey();
    EXPECT_FALSE(stable->IsCollapsed());
    EXPECT_EQ(stable->GetChildCount(), 3);
}

TEST_F(BrowserRowsTest, DoubleClickOnALinkRowSelectsItsTarget)
{
    open(invoiceModel, false);
    CSuperGridTreeItem* link = firstLinkChild(itemAt("Shop/Invoice/total"));
    ASSERT_NE(link, nullptr);
    select(link);
    // True means that the row dealt with the double click itself, here by moving the selection.
    EXPECT_TRUE(grid().OnDoubleClick());
    EXPECT_EQ(selectedName(), "Money");
    EXPECT_TRUE(presenter.notices.empty());
    select(itemAt("Shop"));
    EXPECT_FALSE(grid().OnDoubleClick());   // not a link: the grid's own handling
}

TEST_F(BrowserRowsTest, ALinkToARowHiddenByTheFilterShows42041)
{
    open(invoiceModel, false);
    // Money is equal on both sides, so this filter hides it, while the left-only Invoice and its
    // attribute stay visible.
    view->OnCommand(ID_ZV_VIEW_DIFF);
    CSuperGridTreeItem* link = firstLinkChild(itemAt("Shop/Invoice/total"));
    ASSERT_NE(link, nullptr);
    select(link);
    // The cast holds because firstLinkChild() returns only items whose row is an IBrLinkNode.
    static_cast<IBrLinkNode*>(rowOf(link))->goToTarget();
    ASSERT_EQ(presenter.notices.size(), 1u);
    EXPECT_EQ(presenter.notices[0], "The item this link points to is invisible in this view.");
    // A link that cannot be followed leaves the selection where it was.
    EXPECT_EQ(grid().GetSelectedItem(), link);
}

TEST_F(BrowserRowsTest, ALinkWithoutATargetNodeShows42042)
{
    open(shopModel, false);
    // Built from empty objects, so the link has no target. The row keeps the node's address, and
    // the node, declared first, outlives it.
    IZVLinkNode unresolved(IZVCmpObject(), false, false, root(), IZVCmpObject());
    IBrLinkNode row(view.get(), &unresolved);
    row.goToTarget();
    ASSERT_EQ(presenter.notices.size(), 1u);
    EXPECT_EQ(presenter.notices[0], "The item this link points to is not loaded (probably unresolved).");
}

TEST_F(BrowserRowsTest, AFolderRowTakesNoDecisionAndCountsItsSides)
{
    open(shopModel, false);
    IZVTreeNode* shop = rowOf(itemAt("Shop"))->getTreeNode();
    // The cast relies on Invoice existing on the left side alone, which makes its node a single
    // and not a pair.
    auto* invoice = static_cast<IZVTNSingle*>(rowOf(itemAt("Shop/Invoice"))->getTreeNode());

    auto folder = IBrNodeFactory::createFolder(view.get(), shop, 0);
    EXPECT_EQ(folder->getText(), " Graphical Elements");
    folder->addChild(std::make_unique<IBrSingle>(view.get(), invoice));
    // The left side is bit 1 and the right side bit 2: one left-only child gives 1, and a
    // right-only child added later makes it 3.
    EXPECT_EQ(folder->getStub()->getSidesFlags(), 1u);
    EXPECT_EQ(folder->getStateIcon(), ZVProductIcon::LeftOnly);
    EXPECT_FALSE(folder->takeFrom(enumZVMergeSide::TakeLeft));

    // A right-only row makes both sides.
    IZVTNSingle rightOnly(invoice->getObject(), 1, shop, nullptr);
    // The new row points at a node on the stack, which therefore has to live as long as the folder
    // that holds the row.
    folder->addChild(std::make_unique<IBrSingle>(view.get(), &rightOnly));
    EXPECT_EQ(folder->getStub()->getSidesFlags(), 3u);
    EXPECT_EQ(folder->getStateIcon(), ZVProductIcon::BothSides);
    // rightOnly was declared after the folder and would be destroyed before it, so the folder with
    // its row on that node is dropped here.
    folder.reset();

    // A pair row and equal rows only: both sides, equal, no mark.
    auto equalFolder = IBrNodeFactory::createFolder(view.get(), shop, 0);
    equalFolder->addChild(IBrNodeFactory::createNode(view.get(), rowOf(itemAt("Shop/Customer"))->getTreeNode()));
    EXPECT_EQ(equalFolder->getStub()->getSidesFlags(), 3u);
    EXPECT_EQ(equalFolder->getStateIcon(), 0);

    // A folder row over the stub makes rows of its own for the owner's rows.
    auto shared = IBrNodeFactory::createNode(view.get(), equalFolder->getStub());
    // The new row shares the stub but not the child rows. The stub comes from equalFolder, which
    // was declared first and so outlives this row.
    ASSERT_NE(shared, nullptr);
    EXPECT_EQ(shared->getChildren().size(), 1u);
    EXPECT_EQ(shared->getTreeNode(), equalFolder->getStub());
}
} // namespace

namespace {

TEST_F(BrowserRowsTest, ALinkToAMemberOfTheDefaultPackagesTopLevelClassRevealsItUnderThePackage)
{
    open(
        [](ModelBuilder& b, ModelSide) {
            ISubsystem* pkg = b.defaultPackage();
            // The package's default composite stands for the top-level class; counter belongs to
            // it, not directly to the package.
            auto* top = static_cast<IClass*>(pkg->getDefaultComposite());
            IAttribute* counter = b.attribute(top, "counter");
            ISubsystem* other = b.package("Other");
            IClass* user = b.cls(other, "User");
            // The dependency's row gets a link child that points at counter, in a package that no
            // lookup has opened.
            b.dependency(user, counter, "readsCounter");
        },
        false);
    // The package's rows are not made yet when the link is followed.
    CSuperGridTreeItem* link = firstLinkChild(itemAt("Other/User/readsCounter"));
    ASSERT_NE(link, nullptr);
    select(link);
    // Following the link has to make the rows down to counter first; a target without a row would
    // end in a notice instead.
    EXPECT_TRUE(grid().OnDoubleClick());
    EXPECT_TRUE(presenter.notices.empty()) << ::testing::PrintToString(presenter.notices);
    EXPECT_EQ(selectedName(), "counter");
    CSuperGridTreeItem* selected = grid().GetSelectedItem();
    ASSERT_TRUE(selected && selected->GetParent());
    // The row above counter is the package itself: the top-level class gets no row of its own in
    // between.
    EXPECT_EQ(nameOf(selected->GetParent()), "Default");
}

} // namespace

// The program on the shop example, three ways: "Checkout" taken whole from the left and merged
// graphically. No reference loses its value, so the user is told of no loss, and the saved unit holds
// the left-only message between its lifelines.
#include "tests/diagrams/popup/ShopProgramFixture.h"

namespace {

using ShopTakeLeftGraphical = shoptest::ShopProgram;

TEST_F(ShopTakeLeftGraphical, NoReferenceIsReportedLostAndTheMessageKeepsItsEnds)
{
    IZVTreeNode* checkout = takeCheckout(ID_ZV_TAKE_FROM_LEFT);
    ASSERT_TRUE(checkout);
    CZeltaVineGUIManager& manager = document()->GetManager();
    ASSERT_TRUE(manager.testStateFlags(ZVManagerFlag::MergeStarted));
    EXPECT_EQ(checkout->getMergeDecision(), enumZVMergeSide::TakeLeft);
    CDBrowserViewModel& browser = CBrowserDoc::GetMainBrowserView(true)->Model();
    s_presenter.messages.clear();
    ASSERT_TRUE(browser.RevealAndSelect(checkout));
    browser.OnCommand(ID_ZV_MERGE_GRAPHICALLY);
    QTest::qWait(50);
    CZVGEView* merged = openView(4);
    ASSERT_TRUE(merged);
    IDObject* mergedCheckout = merged->GetCoreDiagram();
    CGIArrow* invoice = arrowOf(mergedCheckout, "sendInvoice");
    ASSERT_TRUE(invoice);
    EXPECT_TRUE(invoice->GetArrowSource() && invoice->GetArrowTarget());
    for (const std::string& message : s_presenter.messages)
        EXPECT_EQ(message.find("lost a value"), std::string::npos) << message;

    const std::string out = s_dir->file("merged/Shop.zvp");
    CZeltaVineResultSaveRegular::SetTargetChooser(
        [&out](const std::string&, const std::string&, const std::string&) { return SZVTargetChoice{out, 1}; });
    s_presenter.askAnswer = QlMB::IdYes;
    ASSERT_TRUE(manager.saveMergeResultToFile()) << ::testing::PrintToString(s_presenter.messages);
    const std::string unit = UtilTestDir::read(s_dir->file("merged/Checkout.zvdgm"));
    const std::size_t item = unit.find("> modelObject IMessage 2ee84418-a46b-4091-b41a-e85986ad7138");
    ASSERT_NE(item, std::string::npos) << unit;
    EXPECT_NE(unit.find("> source CGIMscColumnCR", item), std::string::npos) << unit;
    EXPECT_NE(unit.find("> target CGIMscColumnCR", item), std::string::npos) << unit;
}

} // namespace

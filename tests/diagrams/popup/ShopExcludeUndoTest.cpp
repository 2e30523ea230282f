// The program on the shop example, three ways: "Checkout" taken from the right and merged
// graphically, "sendInvoice" taken from the left view, its copy excluded again from the merge
// view's popup menu and the exclusion undone from the toolbar: the chart, the merged
// collaboration, the popup entries and the saved unit are as before the exclusion.
#include "tests/diagrams/popup/ShopProgramFixture.h"

#include "gemdi/browser/frame/ZVFrameCommands.h"
#include "platform/repository/IProject.h"

namespace {

using ShopExcludeUndo = shoptest::ShopProgram;

// The merged collaboration's message of that name.
IDObject* messageNamed(IDObject* diagram, const std::string& name)
{
    auto* msc = dynamic_cast<IMSC*>(diagram);
    ICollaboration* collaboration = msc ? msc->getCollaboration() : nullptr;
    if (!collaboration) return nullptr;
    for (IMessage* message : collaboration->GetMessages())
        if (message->name() == name) return message;
    return nullptr;
}

TEST_F(ShopExcludeUndo, UndoingTheExclusionGivesTheChartBackWithItsMessage)
{
    CZVGEView* merged = mergeCheckoutFromTheRight();
    CZVGEView* left = openView(1);
    ASSERT_TRUE(merged && left);
    CZeltaVineGUIManager& manager = document()->GetManager();
    IDObject* mergedCheckout = merged->GetCoreDiagram();

    // Take sendInvoice from the left view.
    CGIArrow* invoice = arrowOf(left->GetCoreDiagram(), "sendInvoice");
    ASSERT_TRUE(invoice);
    clickArrow(left, invoice);
    QTest::keyClick(left->GetGraphicsView()->viewport(), Qt::Key_L, Qt::ControlModifier);
    QTest::qWait(50);
    CGIArrow* copy = arrowOf(mergedCheckout, "sendInvoice");
    ASSERT_TRUE(copy) << ::testing::PrintToString(s_presenter.messages);
    IDObject* message = messageNamed(mergedCheckout, "sendInvoice");
    ASSERT_TRUE(message);
    ASSERT_EQ(copy->GetModelObject(), message);
    const GIPoint start = copy->GetSourceEndPoint(), end = copy->GetTargetEndPoint();
    const QlId messageId = message->getID();

    // Its copy clicked in the merge view and excluded from the popup menu.
    clickArrow(merged, copy);
    CListGIObject selected;
    merged->GetSelectedGIObjects(selected);
    ASSERT_EQ(selected, CListGIObject{copy});
    EXPECT_TRUE(popupTexts(merged, copy).contains("Exclude from Merge")) << popupTexts(merged, copy).join(", ").toStdString();
    ASSERT_TRUE(choosePopupEntry(merged, copy, "Exclude from Merge"));
    QTest::qWait(50);
    EXPECT_FALSE(arrowOf(mergedCheckout, "sendInvoice"));
    EXPECT_FALSE(messageNamed(mergedCheckout, "sendInvoice"));

    // Undo from the toolbar.
    frame().MDIActivate(dynamic_cast<CMDIChildWnd*>(merged->GetParentFrame()));
    QTest::qWait(20);
    QAction* undo = toolbarAction(ID_ZV_UNDO);
    ASSERT_TRUE(undo && undo->isEnabled());
    undo->trigger();
    QTest::qWait(50);
    CGIArrow* back = arrowOf(mergedCheckout, "sendInvoice");
    ASSERT_TRUE(back) << "the arrow comes back with its message";
    IDObject* messageBack = messageNamed(mergedCheckout, "sendInvoice");
    ASSERT_TRUE(messageBack) << "the message is back in the merged collaboration";
    EXPECT_EQ(back->GetModelObject(), messageBack);
    EXPECT_EQ(messageBack->getID(), messageId);
    EXPECT_EQ(manager.getMergeProject()->findById(messageId), messageBack);
    EXPECT_EQ(back->GetSourceEndPoint().y, start.y);
    EXPECT_EQ(back->GetTargetEndPoint().y, end.y);

    // The merge view shows it again, and it can be excluded again: the merge knows its copy.
    merged->SetZoom(1);
    merged->GetGraphicsView()->centerOn(QPointF((start.x + end.x) / 2.0, start.y));
    QTest::qWait(20);
    const QImage shot = merged->GetGraphicsView()->viewport()->grab().toImage();
    shot.save(QString(ZV_SHOT_DIR) + "/shop-exclude-undone.png");
    int samples = 0;
    const auto [onLine, below] = darkAlong(shot, viewportPoint(merged, start), viewportPoint(merged, end), &samples);
    ASSERT_GT(samples, 100);
    EXPECT_GT(onLine, samples * 9 / 10);
    EXPECT_EQ(below, 0);
    clickArrow(merged, back);
    EXPECT_TRUE(popupTexts(merged, back).contains("Exclude from Merge"));

    // The saved unit holds the message and the arrow that shows it.
    const std::string out = s_dir->file("merged/Shop.zvp");
    CZeltaVineResultSaveRegular::SetTargetChooser(
        [&out](const std::string&, const std::string&, const std::string&) { return SZVTargetChoice{out, 1}; });
    ASSERT_TRUE(manager.saveMergeResultToFile()) << ::testing::PrintToString(s_presenter.messages);
    const std::string unit = UtilTestDir::read(s_dir->file("merged/Checkout.zvdgm"));
    const std::string id = messageId.getGuidStr();
    EXPECT_NE(unit.find("+ IMessage " + id), std::string::npos) << unit;
    EXPECT_NE(unit.find("> modelObject IMessage " + id), std::string::npos) << unit;
}

} // namespace

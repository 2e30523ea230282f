// The program on the shop example, three ways: "Checkout" taken from the right and merged
// graphically, then the left-only message "sendInvoice" clicked in the left view and taken with
// Ctrl+L; its popup entries, where it lands in the merge view's picture, and the saved unit.
#include "tests/diagrams/popup/ShopProgramFixture.h"

namespace {

using ShopGraphicalMerge = shoptest::ShopProgram;

TEST_F(ShopGraphicalMerge, SendInvoiceTakenFromTheLeftLandsBelowConfirm)
{
    CBrowserDoc* doc = document();
    ASSERT_TRUE(doc);
    CZeltaVineGUIManager& manager = doc->GetManager();
    IDObject* leftCheckout = elementNamed(manager.getLeftProject(), "Checkout");
    ASSERT_TRUE(leftCheckout);
    IZVTreeNode* checkout = manager.findNode(IZVCmpObject(leftCheckout));
    ASSERT_TRUE(checkout);

    // Start merge, take "Checkout" from the right.
    frame().SendMessage(WM_COMMAND, ZVCmd::StartMerge);
    ASSERT_TRUE(manager.testStateFlags(ZVManagerFlag::MergeStarted));
    CDBrowserViewModel& browser = CBrowserDoc::GetMainBrowserView(true)->Model();
    ASSERT_TRUE(browser.RevealAndSelect(checkout));
    browser.OnCommand(ID_ZV_TAKE_FROM_RIGHT);
    EXPECT_EQ(checkout->getMergeDecision(), enumZVMergeSide::TakeRight);

    // Only the left view open: sendInvoice selected, but with no merge view the commands are off.
    CZVGEView* left = CZVGEView::OpenDiagramView(leftCheckout, doc, 1, true);
    ASSERT_TRUE(left);
    CGIArrow* invoice = arrowOf(leftCheckout, "sendInvoice");
    ASSERT_TRUE(invoice);
    frame().MDIActivate(dynamic_cast<CMDIChildWnd*>(left->GetParentFrame()));
    QTest::qWait(20);
    left->SelectGIObjects({invoice});
    ASSERT_TRUE(menuAction("&Edit", "Take from Left"));
    EXPECT_FALSE(menuAction("&Edit", "Take from Left")->isEnabled());
    ASSERT_TRUE(toolbarAction(ID_ZV_TAKE_FROM_LEFT));
    EXPECT_FALSE(toolbarAction(ID_ZV_TAKE_FROM_LEFT)->isEnabled());
    EXPECT_FALSE(toolbarAction(ID_ZV_TAKE_FROM_RIGHT)->isEnabled());

    // "Merge graphically" from the main browser's row, which the marker replaces as it roots the
    // browser at Checkout: the command must not touch the row afterwards.
    ASSERT_TRUE(browser.RevealAndSelect(checkout));
    browser.OnCommand(ID_ZV_MERGE_GRAPHICALLY);
    QTest::qWait(50);
    CZVGEView* merged = openView(4);
    left = openView(1);
    ASSERT_TRUE(merged && left);
    IDObject* mergedCheckout = merged->GetCoreDiagram();
    ASSERT_TRUE(arrowOf(mergedCheckout, "confirm"));
    ASSERT_FALSE(arrowOf(mergedCheckout, "sendInvoice"));

    // A click on sendInvoice in the left view selects it.
    frame().MDIActivate(dynamic_cast<CMDIChildWnd*>(left->GetParentFrame()));
    QTest::qWait(20);
    left->ClearDiffMarksAndSelections();
    const QPoint onInvoice = viewportPoint(left, {(invoice->GetSourceEndPoint().x + invoice->GetTargetEndPoint().x) / 2,
                                                  invoice->GetSourceEndPoint().y});
    QTest::mouseClick(left->GetGraphicsView()->viewport(), Qt::LeftButton, {}, onInvoice);
    CListGIObject selected;
    left->GetSelectedGIObjects(selected);
    ASSERT_EQ(selected, CListGIObject{invoice});
    EXPECT_TRUE(toolbarAction(ID_ZV_TAKE_FROM_LEFT)->isEnabled());

    // The right click gives the unified menu: the element's entries, then the navigation
    // entries and "Include in Merge" last.
    std::unique_ptr<QMenu> popup(left->CreateContextMenu(onInvoice));
    ASSERT_TRUE(popup);
    QStringList texts;
    for (QAction* action : popup->actions())
        if (!action->isSeparator()) texts << action->text();
    // "Select Message" shows its title only: the left view is no merge view.
    EXPECT_EQ(texts, (QStringList{"Features...", "Cut", "Copy", "Remove from View", "Select Message",
                                  "Add Execution Occurrences",
                                  "Format...", "Display Options...", "Make/Restore Default...", "Expand to fit text",
                                  "Bring To Front", "Send To Back", "Report Differences", "Browse from Here",
                                  "Include in Merge"}))
        << texts.join(", ").toStdString();
    EXPECT_EQ(popup->actions().back()->data().toUInt(), ID_ZV_TAKE_FROM_LEFT);
    popup.reset();

    // Ctrl+L takes it into the merged chart, below confirm.
    QAction* take = menuAction("&Edit", "Take from Left");
    ASSERT_TRUE(take && take->isEnabled());
    QTest::keyClick(left->GetGraphicsView()->viewport(), Qt::Key_L, Qt::ControlModifier);
    QTest::qWait(50);
    CGIArrow* copy = arrowOf(mergedCheckout, "sendInvoice");
    ASSERT_TRUE(copy) << ::testing::PrintToString(s_presenter.messages);
    CGIArrow* confirm = arrowOf(mergedCheckout, "confirm");
    const GIPoint start = copy->GetSourceEndPoint(), end = copy->GetTargetEndPoint();
    EXPECT_EQ(start.y, confirm->GetTargetEndPoint().y + 1000) << "1000 below confirm";
    EXPECT_EQ(start.y, end.y);

    // The merge view's picture shows the arrow there: dark along its line, with confirm's line
    // above it and nothing just below it.
    merged->SetZoom(1);
    merged->GetGraphicsView()->centerOn(QPointF((start.x + end.x) / 2.0, start.y));
    QTest::qWait(20);
    const QImage shot = merged->GetGraphicsView()->viewport()->grab().toImage();
    shot.save(QString(ZV_SHOT_DIR) + "/shop-merge-sendinvoice.png");
    const QPoint from = viewportPoint(merged, start), to = viewportPoint(merged, end);
    ASSERT_TRUE(shot.rect().contains(QPoint(shot.width() / 2, from.y())));
    auto dark = [&shot](int x, int y) {
        for (int dy = -1; dy <= 1; ++dy)
            if (qGray(shot.pixel(x, y + dy)) < 128) return true;
        return false;
    };
    const int confirmY = viewportPoint(merged, confirm->GetTargetEndPoint()).y();
    ASSERT_LT(confirmY, from.y() - 20);
    int onLine = 0, onConfirm = 0, below = 0, samples = 0;
    // The part of the line in the picture, its arrow heads left out.
    const int first = std::max(std::min(from.x(), to.x()) + 12, 0);
    const int last = std::min(std::max(from.x(), to.x()) - 12, shot.width() - 1);
    for (int x = first; x <= last; ++x) {
        ++samples;
        if (dark(x, from.y())) ++onLine;
        if (dark(x, confirmY)) ++onConfirm;
        if (dark(x, from.y() + 10)) ++below;
    }
    ASSERT_GT(samples, 100);
    EXPECT_GT(onLine, samples * 9 / 10);
    EXPECT_GT(onConfirm, samples * 9 / 10);
    EXPECT_EQ(below, 0);

    // The decided side's diagram names its default package; the merged one, edited in the view, names
    // none: the saved diagram names the result's counterpart of the decided side's package.
    auto* rightCheckout = dynamic_cast<IAbsDiagram*>(elementNamed(manager.getRightProject(), "Checkout"));
    auto* rightOrders = dynamic_cast<ISubsystem*>(elementNamed(manager.getRightProject(), "Orders"));
    ASSERT_TRUE(rightCheckout && rightOrders);
    rightCheckout->setDefaultSubsystem(rightOrders);
    ASSERT_TRUE(dynamic_cast<IAbsDiagram*>(mergedCheckout));
    dynamic_cast<IAbsDiagram*>(mergedCheckout)->setDefaultSubsystem(nullptr);

    // The saved merge holds the arrow at that height; the merged diagram stays with its view.
    const QlId mergedId = mergedCheckout->getID();
    const std::string out = s_dir->file("merged/Shop.zvp");
    CZeltaVineResultSaveRegular::SetTargetChooser(
        [&out](const std::string&, const std::string&, const std::string&) { return SZVTargetChoice{out, 1}; });
    ASSERT_TRUE(manager.saveMergeResultToFile()) << ::testing::PrintToString(s_presenter.messages);
    const std::string unit = UtilTestDir::read(s_dir->file("merged/Checkout.zvdgm"));
    const std::string points = ". points " + std::to_string(start.x) + "," + std::to_string(start.y) + ";" +
                               std::to_string(end.x) + "," + std::to_string(end.y);
    const std::size_t at = unit.find(points);
    ASSERT_NE(at, std::string::npos) << unit;
    EXPECT_NE(unit.find("sendInvoice", at), std::string::npos);
    EXPECT_NE(unit.find("> defaultSubsystem ISubsystem " + rightOrders->getID().getGuidStr()), std::string::npos) << unit;
    EXPECT_EQ(manager.getMergeProject()->findById(mergedId), mergedCheckout);
    EXPECT_EQ(merged->GetCoreDiagram(), mergedCheckout);
    EXPECT_EQ(arrowOf(mergedCheckout, "sendInvoice"), copy);
    ASSERT_TRUE(manager.saveMergeResultToFile()) << "and again";
    EXPECT_EQ(UtilTestDir::read(s_dir->file("merged/Checkout.zvdgm")), unit);
}

} // namespace

namespace {

// After the graphical take above: with the merge view active, Undo is enabled and takes it back,
// and Redo brings it again (the Edit menu's actions, as the user clicks them).
TEST_F(ShopGraphicalMerge, UndoAndRedoTheGraphicalTakeInTheMergeView)
{
    CZVGEView* merged = openView(4);
    ASSERT_TRUE(merged);
    IDObject* mergedCheckout = merged->GetCoreDiagram();
    ASSERT_TRUE(arrowOf(mergedCheckout, "sendInvoice"));
    frame().MDIActivate(dynamic_cast<CMDIChildWnd*>(merged->GetParentFrame()));
    QTest::qWait(20);
    // The views take part in undo, the active one last.
    const std::vector<void*>& undoViews = Undoer::instance()->views();
    ASSERT_FALSE(undoViews.empty());
    EXPECT_EQ(undoViews.back(), static_cast<void*>(static_cast<CGEView*>(merged)));
    EXPECT_NE(std::find(undoViews.begin(), undoViews.end(), static_cast<void*>(static_cast<CGEView*>(openView(1)))),
              undoViews.end());
    frame().OnIdleUpdateCmdUI();
    QAction* button = nullptr;
    for (QAction* action : frame().GetUndoToolbar()->actions())
        if (action->data().toUInt() == ID_ZV_UNDO) button = action;
    ASSERT_TRUE(button);
    EXPECT_TRUE(button->isEnabled()) << "the undo toolbar's button";
    QAction* undo = menuAction("&Edit", "&Undo");
    ASSERT_TRUE(undo);
    ASSERT_TRUE(undo->isEnabled());
    undo->trigger();
    QTest::qWait(50);
    EXPECT_FALSE(arrowOf(mergedCheckout, "sendInvoice"));
    QAction* redo = menuAction("&Edit", "&Redo");
    ASSERT_TRUE(redo);
    ASSERT_TRUE(redo->isEnabled());
    redo->trigger();
    QTest::qWait(50);
    CGIArrow* copy = arrowOf(mergedCheckout, "sendInvoice");
    ASSERT_TRUE(copy);

    // Excluded from the merge in the merge view through its row menu, then undone.
    const QPoint onCopy = viewportPoint(merged, {(copy->GetSourceEndPoint().x + copy->GetTargetEndPoint().x) / 2,
                                                 copy->GetSourceEndPoint().y});
    merged->ClearDiffMarksAndSelections();
    QTest::mouseClick(merged->GetGraphicsView()->viewport(), Qt::LeftButton, {}, onCopy);
    std::unique_ptr<QMenu> popup(merged->CreateContextMenu(onCopy));
    ASSERT_TRUE(popup);
    QAction* exclude = nullptr;
    for (QAction* action : popup->actions())
        if (action->data().toUInt() == ID_ZV_EXCLUDE_FROM_MERGE) exclude = action;
    ASSERT_TRUE(exclude) << "the merge view offers Exclude from Merge";
    exclude->trigger();
    popup.reset();
    QTest::qWait(50);
    EXPECT_FALSE(arrowOf(mergedCheckout, "sendInvoice"));
    undo = menuAction("&Edit", "&Undo");
    ASSERT_TRUE(undo && undo->isEnabled());
    undo->trigger();
    QTest::qWait(50);
    EXPECT_TRUE(arrowOf(mergedCheckout, "sendInvoice"));
}

} // namespace

// The program on the shop example, three ways: the Checkout sequence diagram opened from the
// browser's context menu on every side, with its differences marked, walked with the keyboard,
// scrolled in step and exported through automation.
#include "tests/diagrams/marker/ProgramFixture.h"

#include <algorithm>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QGraphicsView>
#include <QMdiArea>
#include <QPixmap>
#include <QScrollBar>

#include "gemdi/app/automation/CZVAutomationObjects.h"
#include "gemdi/app/automation/CZVAutomationView.h"
#include "gemdi/app/automation/CZVNode.h"
#include "gemdi/app/automation/IZVDiagramPictures.h"
#include "gemdi/browser/frame/CZVMainFrameEnv.h"
#include "gemdi/browser/frame/ZVFrameCommands.h"
#include "gemdi/diagrams/marker/CZVDiagramMarker.h"
#include "platform/fx/CFrameWnd.h"
#include "platform/fx/CMDIChildWnd.h"
#include "platform/graphics/CGIObject.h"

namespace programtest {
namespace {

const std::string kShop = ZV_EXAMPLES "/shop/";

class ShopMarker : public ProgramTest {
protected:
    static void SetUpTestSuite()
    {
        startProgram(kShop, {"-recursive", "-base", kShop + "base/Shop.zvp", kShop + "left/Shop.zvp",
                             kShop + "right/Shop.zvp"});
    }
};

TEST_F(ShopMarker, CheckoutOnEverySideMarkedWalkedAndExported)
{
    CBrowserDoc* doc = document();
    ASSERT_TRUE(doc);
    IZVTreeNode* checkout = nodeNamed<IVeryAbsDiagram>("Checkout");
    ASSERT_TRUE(checkout);
    IZVCmpObject base;
    checkout->getBaseObject(base);
    IDObject* diagrams[] = {checkout->getLeftElement(), checkout->getRightElement(),
                            base.resolveObject(doc->GetManager().getBaseProject())};
    // Synchronised scrolling on from the start: the views come coupled.
    setting("DiagramViews", "SynchronizedScrolling", "TRUE");

    // The browser's context menu on Checkout: "View all diagrams" opens the three sides in their quarters.
    ASSERT_TRUE(rightClickAndChoose(checkout, "View all diagrams"));
    QTest::qWait(50);
    CZVGEView* views[3] = {};
    const char* captions[] = {"Left", "Right", "Base"};
    const QSize area = frame().GetMDIArea()->size();
    for (int side = 1; side <= 3; ++side) {
        views[side - 1] = findDiagramView(diagrams[side - 1]);
        ASSERT_TRUE(views[side - 1]) << side;
        EXPECT_EQ(views[side - 1]->GetSide(), ZVDiagramViewSide(side));
        CFrameWnd* shown = views[side - 1]->GetParentFrame();
        EXPECT_TRUE(shown->IsWindowVisible()) << side;
        EXPECT_EQ(shown->GetWindowText(), std::string(captions[side - 1]) + " - Checkout");
        const SZVViewPlace place = CZVGEView::QuarterOf(area.width(), area.height(), side);
        EXPECT_EQ(shown->GetWidget()->geometry(), QRect(place.x, place.y, place.cx, place.cy)) << side;
    }
    auto* marker = dynamic_cast<CZVDiagramMarker*>(frame().Env().FindDiagramMarker(checkout));
    ASSERT_TRUE(marker);
    EXPECT_TRUE(marker->IsSynchronizedScrolling());

    // Left-only in blue on the left, the changed lifeline red on both sides, the base all black.
    const QImage window = frame().grab().toImage();
    window.save(QString(ZV_SHOT_DIR) + "/shop-checkout-marked.png");
    const QColor leftOnly = drawn(0xFF0000), rightOnly = drawn(0x408000), diff = drawn(0x0000FF),
                 nested = drawn(0xE800E8);
    const QImage left = regionOf(window, views[0]), right = regionOf(window, views[1]), shownBase = regionOf(window, views[2]);
    EXPECT_GT(pixelsOf(left, leftOnly), 20);
    EXPECT_GT(pixelsOf(left, diff), 20);
    EXPECT_GT(pixelsOf(right, diff), 20);
    // The renamed lifeline pairs with its counterpart: nothing is right-only.
    EXPECT_EQ(pixelsOf(right, rightOnly), 0);
    EXPECT_EQ(pixelsOf(right, leftOnly), 0);
    for (const QColor& colour : {leftOnly, rightOnly, diff, nested}) EXPECT_EQ(pixelsOf(shownBase, colour), 0);
    // sendInvoice is the left view's only blue message, collected from its row (the message has a
    // row of its own, which its arrow's item joins).
    const SDiagramItem* invoice = nullptr;
    for (const SDiagramItem& item : marker->GetItems()) {
        const auto* graphic = dynamic_cast<const CGIObject*>(item.left);
        IDObject* element = graphic ? graphic->GetModelObject() : item.left;
        if (element && IZVTreeNode::getElementName(element) == "sendInvoice") invoice = &item;
    }
    ASSERT_TRUE(invoice);
    EXPECT_FALSE(invoice->right);
    ASSERT_TRUE(invoice->left);
    std::uint32_t leftColour = 0, rightColour = 0;
    marker->GetItemColors(*invoice, leftColour, rightColour);
    EXPECT_EQ(leftColour, ZVSettings::GetLeftOnlyColor());

    // Alt+Right in the left view: the current item blinks on the frame's timer, then stays.
    frame().MDIActivate(dynamic_cast<CMDIChildWnd*>(views[0]->GetParentFrame()));
    QTest::qWait(20);
    // The first difference is the renamed lifeline, the next one the left-only message.
    frame().activateWindow();
    QTest::keyClick(&frame(), Qt::Key_Right, Qt::AltModifier);
    QTest::qWait(1);
    ASSERT_TRUE(marker->GetCurrentItem());
    EXPECT_EQ(IZVTreeNode::getElementName(marker->GetCurrentItem()->left), "buyer");
    QTest::keyClick(&frame(), Qt::Key_Right, Qt::AltModifier);
    QTest::qWait(1);
    EXPECT_EQ(marker->GetCurrentItem(), invoice);
    QElapsedTimer clock;
    clock.start();
    // The blink steps as the left view is told them, with their times.
    std::vector<bool> phases;
    std::vector<qint64> at;
    CGEView::SetMarkRecorder([&](const CGEView& view, const SGEMarkCall& call) {
        if (&view != views[0] || !call.current) return;
        phases.push_back(call.blink);
        at.push_back(clock.elapsed());
    });
    auto phase = [&] {
        const CGIObject* current = views[0]->GetCurrentMarkedItem();
        const SGEMark* mark = current ? views[0]->GetMark(current) : nullptr;
        return mark && mark->blink;
    };
    // A picture of the left view after each step, sendInvoice's colour counted in it.
    std::vector<int> blueOn, blueOff;
    std::size_t shots = 0;
    frame().grab().save(QString(ZV_SHOT_DIR) + "/shop-blink-0.png");
    while (clock.elapsed() < 5000 && frame().HasTimer(IDT_ZV_MARKER_BLINK)) {
        QTest::qWait(5);
        if (phases.size() == shots) continue;
        shots = phases.size();
        const QImage shot = views[0]->GetGraphicsView()->grab().toImage();
        (phase() ? blueOn : blueOff).push_back(pixelsOf(shot, leftOnly));
        shot.save(QString(ZV_SHOT_DIR) + "/shop-blink-" + QString::number(shots) + ".png");
    }
    CGEView::SetMarkRecorder(nullptr);
    EXPECT_FALSE(frame().HasTimer(IDT_ZV_MARKER_BLINK));
    // Steps due at 250, 500, 750 and 1000 ms: on, off, on, and off for good. A busy machine makes a
    // tick late, never early.
    EXPECT_EQ(phases, (std::vector<bool>{true, false, true, false}));
    if (at.size() == 4) {
        EXPECT_GE(at[0], 200);
        EXPECT_GE(at[3], 900);
    }
    // The user sees it: the message is drawn wider while the blink is on.
    ASSERT_FALSE(blueOn.empty());
    ASSERT_FALSE(blueOff.empty());
    EXPECT_GT(*std::min_element(blueOn.begin(), blueOn.end()), *std::max_element(blueOff.begin(), blueOff.end()));
    ASSERT_TRUE(views[0]->GetCurrentMarkedItem());
    EXPECT_FALSE(phase());

    // The views came coupled: zooming the left view zooms the others, scrolling it scrolls the right one.
    views[0]->SetZoom(4);
    EXPECT_DOUBLE_EQ(views[1]->GetZoom(), 4);
    QScrollBar* leftBar = views[0]->GetGraphicsView()->verticalScrollBar();
    QScrollBar* rightBar = views[1]->GetGraphicsView()->verticalScrollBar();
    ASSERT_GT(leftBar->maximum(), 0);
    QTest::mouseClick(leftBar, Qt::LeftButton, {}, QPoint(leftBar->width() / 2, leftBar->height() - 20));
    ASSERT_GT(leftBar->value(), 0);
    EXPECT_EQ(rightBar->value(), leftBar->value());
    // Off, the right view stays where it is.
    marker->ToggleSynchronizedScrolling();
    const int kept = rightBar->value();
    leftBar->setValue(0);
    EXPECT_EQ(rightBar->value(), kept);

    // The left picture through automation: a hidden view with the marks.
    CDBrowserViewModel& automation = CZVAutomationView::ForDocument(*doc).Model();
    ASSERT_TRUE(automation.SetRootNode(checkout));
    IBrNode* row = automation.GetRootRow();
    ASSERT_TRUE(row);
    auto* node = dynamic_cast<CZVDiagramNode*>(GetNodeAutomationObject(row));
    ASSERT_TRUE(node);
    const QString folder = QString::fromStdString(s_dir->path());
    EXPECT_EQ(node->Call("ExportLeftPicture", {folder, "Checkout", "png"}).hr, S_OK);
    const QImage picture(folder + "/L0101_Checkout.png");
    ASSERT_FALSE(picture.isNull());
    EXPECT_GT(pixelsOf(picture, leftOnly), 20);
    EXPECT_GT(pixelsOf(picture, diff), 20);
    picture.save(QString(ZV_SHOT_DIR) + "/shop-checkout-exported.png");
}

// Pictures are written only into an existing folder named absolutely, under a plain name and
// extension; anything else is refused and writes nothing anywhere.
TEST_F(ShopMarker, PictureExportRefusesUnusableTargets)
{
    CBrowserDoc* doc = document();
    ASSERT_TRUE(doc);
    CDBrowserViewModel& automation = CZVAutomationView::ForDocument(*doc).Model();
    ASSERT_TRUE(automation.SetRootNode(nodeNamed<IVeryAbsDiagram>("Checkout")));
    auto* node = dynamic_cast<CZVDiagramNode*>(GetNodeAutomationObject(automation.GetRootRow()));
    ASSERT_TRUE(node);
    const QString folder = QString::fromStdString(s_dir->path()) + "/pictures";
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString file = QString::fromStdString(s_dir->path()) + "/a-file";
    QFile(file).open(QIODevice::WriteOnly);
    struct Case {
        QString folder, name, extension;
    };
    const Case cases[] = {
        {"", "x", "png"},          {"pictures", "x", "png"},       {folder + "/missing", "x", "png"},
        {file, "x", "png"},        {folder, "", "png"},            {folder, "../x", "png"},
        {folder, "x\ny", "png"},  {folder, "..", "png"},          {folder, "x", ""},
        {folder, "x", "p/ng"},     {folder, "x", "png\n"},
    };
    const QStringList before = QDir("/").entryList(QDir::Files);
    const QString workingDir = QDir::currentPath();
    const QStringList beforeHere = QDir(workingDir).entryList(QDir::Files);
    for (const Case& c : cases) {
        SCOPED_TRACE((c.folder + "|" + c.name + "|" + c.extension).toStdString());
        EXPECT_EQ(node->Call("ExportLeftPicture", {c.folder, c.name, c.extension}).hr, E_INVALIDARG);
    }
    EXPECT_TRUE(QDir(folder).entryList(QDir::Files | QDir::NoDotAndDotDot).isEmpty());
    EXPECT_EQ(QDir("/").entryList(QDir::Files), before);
    EXPECT_EQ(QDir(workingDir).entryList(QDir::Files), beforeHere);
    EXPECT_EQ(node->Call("ExportLeftPicture", {folder, "Checkout", "png"}).hr, S_OK);
    EXPECT_TRUE(QFileInfo(folder + "/L0101_Checkout.png").isFile());
}

TEST_F(ShopMarker, AutomationTellsDiagramRowsByTheirRowClass)
{
    CBrowserDoc* doc = document();
    ASSERT_TRUE(doc);
    IZVDiagramPictures* pictures = IZVDiagramPictures::Instance();
    ASSERT_TRUE(pictures);
    CDBrowserViewModel& automation = CZVAutomationView::ForDocument(*doc).Model();
    struct Case {
        IZVTreeNode* node;
        bool holdsDiagram;
    };
    const Case cases[] = {
        {nodeNamed<IVeryAbsDiagram>("Checkout"), true},
        {nodeNamed<IStateChart>("OrderStates"), true},
        {nodeNamed<IClass>("Order"), false},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(c.node);
        ASSERT_TRUE(automation.SetRootNode(c.node)) << c.node->getName();
        IBrNode* row = automation.GetRootRow();
        ASSERT_TRUE(row);
        EXPECT_EQ(pictures->IsDiagramRow(row), c.holdsDiagram) << c.node->getName();
        EXPECT_EQ(dynamic_cast<CZVDiagramNode*>(GetNodeAutomationObject(row)) != nullptr, c.holdsDiagram)
            << c.node->getName();
    }
}

// OrderStates keeps its diagram beside it under Order: the menu still finds and opens it.
TEST_F(ShopMarker, AStatechartWithItsDiagramBesideItOpens)
{
    IZVTreeNode* chart = nodeNamed<IStateChart>("OrderStates");
    ASSERT_TRUE(chart);
    auto* left = dynamic_cast<IStateChart*>(chart->getLeftElement());
    ASSERT_TRUE(left);
    ASSERT_TRUE(left->getStateChartDiagram());
    // The menu itself is driven in the Checkout test; here the command goes to the selected row.
    CDBrowserView* browser = shownBrowser();
    ASSERT_TRUE(browser);
    ASSERT_TRUE(browser->Model().RevealAndSelect(chart));
    ASSERT_TRUE(browser->Model().OnCommand(ID_ZV_VIEW_ALL_DIAGRAMS));
    QTest::qWait(50);
    EXPECT_TRUE(findDiagramView(left->getStateChartDiagram()));
}

} // namespace
} // namespace programtest

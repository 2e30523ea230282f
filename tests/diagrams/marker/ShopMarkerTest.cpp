// The program on the shop example, three ways: the Checkout sequence diagram open on every side
// with its differences marked, walked with the keyboard, and exported through automation.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QGraphicsView>
#include <QImage>
#include <QScrollBar>
#include <QMdiSubWindow>
#include <QPixmap>
#include <QTest>

#include "gemdi/app/CBrowserDoc.h"
#include "gemdi/app/CZeltaVineApp.h"
#include "gemdi/app/ZVSettings.h"
#include "gemdi/app/automation/CZVAutomationObjects.h"
#include "gemdi/app/automation/CZVAutomationView.h"
#include "gemdi/app/automation/CZVNode.h"
#include "gemdi/browser/CDBrowserView.h"
#include "gemdi/browser/rows/CDBrowserViewModel.h"
#include "gemdi/browser/CZVMainFrame.h"
#include "gemdi/browser/frame/CZVMainFrameEnv.h"
#include "gemdi/browser/frame/ZVFrameCommands.h"
#include "gemdi/diagrams/ZVDiagramComparison.h"
#include "gemdi/diagrams/marker/CZVDiagramMarker.h"
#include "gemdi/diagrams/marker/ZVDiagramMarkerInstall.h"
#include "gemdi/diagrams/views/CZVGEView.h"
#include "gemdi/diagrams/views/ZVDiagramViews.h"
#include "gemdi/engine/tree/IZVChildrenIterator.h"
#include "gemdi/engine/tree/IZVCmpObject.h"
#include "gemdi/engine/tree/IZVTreeNode.h"
#include "gemdi/nodes/ZVElementKindNodes.h"
#include "platform/fx/CDocTemplate.h"
#include "platform/fx/CMDIChildWnd.h"
#include "platform/graphics/CGIObject.h"
#include "platform/graphics/GraphicsMetaclasses.h"
#include "platform/repository/Metaclasses.h"
#include "platform/repository/INObject.h"
#include "platform/repository/QlCast.h"
#include "platform/util/QlNotify.h"
#include "platform/util/QlTempDir.h"
#include "tests/app/AppTestDoubles.h"
#include "tests/app/AppTestSession.h"
#include "tests/platform/fx/FxTestApp.h"
#include "tests/platform/util/UtilTestDir.h"

namespace {

const std::string kShop = ZV_EXAMPLES "/shop/";

// The colours of the marks as the views draw them (settings keep 0x00bbggrr).
QColor drawn(std::uint32_t colour) { return QColor(int(colour & 0xFF), int((colour >> 8) & 0xFF), int((colour >> 16) & 0xFF)); }

int pixelsOf(const QImage& image, const QColor& colour)
{
    int count = 0;
    const QRgb wanted = colour.rgb();
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if ((image.pixel(x, y) & 0xFFFFFF) == (wanted & 0xFFFFFF)) ++count;
    return count;
}

class ShopMarker : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        fxTestApplication();
        registerGraphicsMetaclasses();
        registerElementKindNodes();
        installDiagramComparison();
        installDiagramViews();
        installDiagramMarker();
        ::setenv("QLROOT", kShop.c_str(), 1);
        IAppProfileService::SetProfileFolder(s_dir->file("config"));
        qlSetTempRootForTests(s_dir->path());
        qlSetMessagePresenter(&s_presenter);
        const std::string base = kShop + "base/Shop.zvp", left = kShop + "left/Shop.zvp", right = kShop + "right/Shop.zvp";
        const char* argv[] = {"zeltavine", "-recursive", "-base", base.c_str(), left.c_str(), right.c_str()};
        theApp.SetArguments(6, argv);
        ASSERT_TRUE(theApp.InitInstance());
        qlSetMessagePresenter(&s_presenter);
        frame().resize(1000, 700);
    }
    static void TearDownTestSuite()
    {
        apptest::stopApplication();
        CZVMainFrame::GetHooks() = {};
        delete s_dir;
        s_dir = nullptr;
    }
    static CZVMainFrame& frame() { return *dynamic_cast<CZVMainFrame*>(theApp.m_pMainWnd); }
    static CBrowserDoc* document()
    {
        for (CDocTemplate* t : theApp.GetDocTemplates())
            for (CDocument* d : t->GetDocuments())
                if (auto* doc = dynamic_cast<CBrowserDoc*>(d)) return doc;
        return nullptr;
    }
    // The element of the project named name.
    static IDObject* elementNamed(IDObject* owner, const std::string& name)
    {
        if (auto* named = dynamic_cast<INObject*>(owner); named && named->getName() == name) return owner;
        for (const auto& child : owner->aggregates())
            if (IDObject* found = elementNamed(child.get(), name)) return found;
        return nullptr;
    }
    // The pair node of the left model's diagram named name.
    static IZVTreeNode* diagramNode(CBrowserDoc* doc, const std::string& name)
    {
        CZeltaVineManager& manager = doc->GetManager();
        IDObject* diagram = elementNamed(manager.getLeftProject(), name);
        return diagram ? manager.findNode(IZVCmpObject(diagram)) : nullptr;
    }

    // The part of the main window's picture that shows the view.
    static QImage regionOf(const QImage& window, CGEView* view)
    {
        QWidget* shown = view->GetGraphicsView();
        return window.copy(QRect(shown->mapTo(&frame(), QPoint(0, 0)), shown->size()));
    }

    static inline UtilTestDir* s_dir = new UtilTestDir;
    static inline RecordingPresenter s_presenter;
};

TEST_F(ShopMarker, CheckoutOnEverySideMarkedWalkedAndExported)
{
    CBrowserDoc* doc = document();
    ASSERT_TRUE(doc);
    IZVTreeNode* checkout = diagramNode(doc, "Checkout");
    ASSERT_TRUE(checkout);
    IZVCmpObject base;
    checkout->getBaseObject(base);
    IDObject* diagrams[] = {checkout->getLeftElement(), checkout->getRightElement(),
                            base.resolveObject(doc->GetManager().getBaseProject())};
    CZVGEView* views[3] = {};
    for (int side = 1; side <= 3; ++side) {
        views[side - 1] = CZVGEView::OpenDiagramView(diagrams[side - 1], doc, ZVDiagramViewSide(side), true);
        ASSERT_TRUE(views[side - 1]) << side;
    }
    auto* marker = dynamic_cast<CZVDiagramMarker*>(frame().Env().GetDiagramMarker(checkout));
    ASSERT_TRUE(marker);
    marker->MarkDifferences(false, false);
    QTest::qWait(50);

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
    // sendInvoice is the left view's only blue message, collected as its graphic item.
    const SDiagramItem* invoice = nullptr;
    for (const SDiagramItem& item : marker->GetItems()) {
        const auto* graphic = dynamic_cast<const CGIObject*>(item.left);
        IDObject* element = graphic ? graphic->GetModelObject() : item.left;
        if (element && IZVTreeNode::getElementName(element) == "sendInvoice") invoice = &item;
    }
    ASSERT_TRUE(invoice);
    EXPECT_FALSE(invoice->right);
    ASSERT_TRUE(dynamic_cast<const CGIObject*>(invoice->left));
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
    std::vector<bool> phases;
    std::vector<qint64> at;
    auto phase = [&] {
        const CGIObject* current = views[0]->GetCurrentMarkedItem();
        const SGEMark* mark = current ? views[0]->GetMark(current) : nullptr;
        return mark && mark->blink;
    };
    bool last = phase();
    int frames = 0;
    frame().grab().save(QString(ZV_SHOT_DIR) + "/shop-blink-0.png");
    while (clock.elapsed() < 5000 && frame().HasTimer(IDT_ZV_MARKER_BLINK)) {
        QTest::qWait(5);
        const bool now = phase();
        if (now == last && !phases.empty()) continue;
        phases.push_back(now);
        at.push_back(clock.elapsed());
        last = now;
        frame().grab().save(QString(ZV_SHOT_DIR) + "/shop-blink-" + QString::number(++frames) + ".png");
    }
    EXPECT_FALSE(frame().HasTimer(IDT_ZV_MARKER_BLINK));
    // Frames at 0 (before the first tick, unless a slow machine got the tick in first), 250, 500, 750
    // and 1000 ms, the last one steady.
    EXPECT_FALSE(phases.empty());
    if (!phases.empty() && !phases.front()) {
        phases.erase(phases.begin());
        at.erase(at.begin());
    }
    EXPECT_EQ(phases, (std::vector<bool>{true, false, true, false}));
    ASSERT_TRUE(views[0]->GetCurrentMarkedItem());
    EXPECT_FALSE(phase());
    if (at.size() == 4) {
        EXPECT_GE(at[3] - at[0], 600);
    }

    // Synchronised scrolling couples the left and right views.
    for (CZVGEView* view : views) view->SetZoom(4);
    marker->ToggleSynchronizedScrolling();
    QScrollBar* leftBar = views[0]->GetGraphicsView()->verticalScrollBar();
    QScrollBar* rightBar = views[1]->GetGraphicsView()->verticalScrollBar();
    ASSERT_GT(leftBar->maximum(), 0);
    leftBar->setValue(leftBar->maximum() / 2);
    EXPECT_EQ(rightBar->value(), leftBar->value());
    marker->ToggleSynchronizedScrolling();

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

} // namespace

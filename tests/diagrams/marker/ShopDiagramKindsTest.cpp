// The program on the shop with a class diagram, two-way with graphical differences counted: the
// statechart's diagram, the class diagram and the sequence diagram open from their rows (double
// click and View entries) with their differences marked, tiled in the main window with the
// program's icon, and the browser keeps its size and place.
#include "tests/diagrams/marker/ProgramFixture.h"

#include <QGraphicsItem>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPixmap>

#include "gemdi/browser/frame/CZVMainFrameEnv.h"
#include "gemdi/browser/rows/IBrNode.h"
#include "platform/fx/CMenu.h"
#include "gemdi/res/ZVProgramIcon.h"
#include "platform/fx/CFrameWnd.h"
#include "platform/fx/CMDIChildWnd.h"
#include "platform/graphics/CGIChart.h"
#include "platform/graphics/CGIObject.h"

namespace programtest {
namespace {

const std::string kShop = ZV_FIXTURES "/diagram_kinds/";

class ShopDiagramKinds : public ProgramTest {
protected:
    static void SetUpTestSuite()
    {
        startProgram(kShop, {"-recursive", "-IgnoreGraphDiffs=0", kShop + "left/Shop.zvp", kShop + "right/Shop.zvp"});
    }
    void TearDown() override { closeDiagramViews(); }

    static void closeDiagramViews()
    {
        for (CMDIChildWnd* child : frame().GetMDIChildren())
            for (CView* view : child->GetViews())
                if (dynamic_cast<CZVGEView*>(view)) child->DestroyWindow();
        QTest::qWait(20);
    }
    // Double-clicks the node's row in the browser shown.
    static bool doubleClick(IZVTreeNode* node)
    {
        CSuperGridTreeItem* item = revealRow(node);
        if (!item) return false;
        CDBTreeView* tree = shownBrowser()->Tree();
        QTest::mouseDClick(tree->viewport(), Qt::LeftButton, {}, tree->CellRect(item, 0).center());
        return true;
    }
    // The texts of the node's row menu.
    static std::vector<std::string> menuOf(IZVTreeNode* node)
    {
        std::vector<std::string> texts;
        IBrNode* row = revealRow(node) ? shownBrowser()->Model().GetSelectedRow() : nullptr;
        if (!row) return texts;
        CMenu menu;
        row->buildContextMenu(menu);
        for (int i = 0; i < menu.GetMenuItemCount(); ++i)
            texts.push_back(menu.GetItem(i)->separator ? "-" : menu.GetMenuString(i));
        return texts;
    }
    static CMDIChildWnd* browserFrame()
    {
        CDBrowserView* browser = shownBrowser();
        return browser ? dynamic_cast<CMDIChildWnd*>(browser->GetParentFrame()) : nullptr;
    }
    // Both sides' views of the node's diagram, open and shown.
    static std::pair<CZVGEView*, CZVGEView*> openViews(IZVTreeNode* node)
    {
        IDObject* left = IZVDiagramAbsOf(node->getLeftElement());
        IDObject* right = IZVDiagramAbsOf(node->getRightElement());
        return {findDiagramView(left), findDiagramView(right)};
    }
    // Chooses "View all diagrams" in the node's row menu; both sides' views once open.
    static std::pair<CZVGEView*, CZVGEView*> viewAll(IZVTreeNode* node)
    {
        if (!node || !rightClickAndChoose(node, "View all diagrams")) return {};
        QTest::qWait(60);
        return openViews(node);
    }
    // A statechart stands for its diagram.
    static IDObject* IZVDiagramAbsOf(IDObject* element)
    {
        if (auto* statechart = dynamic_cast<IStateChart*>(element)) return statechart->getStateChartDiagram();
        return element;
    }
};

TEST_F(ShopDiagramKinds, EveryDiagramOpensFromItsRowWithItsDifferencesMarked)
{
    IZVTreeNode* statechartDiagram = nodeNamed<IStateChartDiagram>("OrderStates");
    IZVTreeNode* overview = nodeNamed<IDiagram>("Overview");
    IZVTreeNode* checkout = nodeNamed<IMSC>("Checkout");
    ASSERT_TRUE(statechartDiagram && overview && checkout);
    // The statechart's diagram shows its boxes' moves on its row.
    EXPECT_FALSE(statechartDiagram->isEqual(false));
    EXPECT_TRUE(statechartDiagram->isEqual(true));
    for (IZVTreeNode* node : {statechartDiagram, overview, checkout}) {
        const std::vector<std::string> menu = menuOf(node);
        ASSERT_GE(menu.size(), 3u) << node->getName();
        EXPECT_EQ(std::vector<std::string>(menu.begin(), menu.begin() + 3),
                  (std::vector<std::string>{"View all diagrams", "View left diagram", "View right diagram"}))
            << node->getName();
    }
    const QColor diff = drawn(ZVSettings::GetDiffColor());
    const QColor rightOnly = drawn(ZVSettings::GetRightOnlyColor());
    const QColor nested = drawn(ZVSettings::GetGraphicNestedStateDiffColor());
    struct Case {
        IZVTreeNode* node;
        bool byDoubleClick;
        const char* shot;
        bool rightOnlyOnTheRight;
    };
    const Case cases[] = {
        {statechartDiagram, true, "kinds-statechart.png", false},
        {overview, false, "kinds-class-diagram.png", true},
        {checkout, true, "kinds-checkout.png", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.node->getName());
        if (c.byDoubleClick)
            ASSERT_TRUE(doubleClick(c.node));
        else
            ASSERT_TRUE(rightClickAndChoose(c.node, "View all diagrams"));
        QTest::qWait(60);
        auto [left, right] = openViews(c.node);
        ASSERT_TRUE(left && right);
        EXPECT_TRUE(left->GetParentFrame()->IsWindowVisible());
        EXPECT_TRUE(right->GetParentFrame()->IsWindowVisible());
        const QImage window = frame().grab().toImage();
        window.save(QString(ZV_SHOT_DIR) + "/" + c.shot);
        // The moved boxes (the renamed lifeline) marked on both sides, states whose difference
        // lies below them in the nested colour; the added box on the right only.
        const auto marked = [&](CZVGEView* view) {
            const QImage shown = regionOf(window, view);
            return pixelsOf(shown, diff) + pixelsOf(shown, nested);
        };
        EXPECT_GT(marked(left), 20);
        EXPECT_GT(marked(right), 20);
        if (c.rightOnlyOnTheRight) {
            EXPECT_GT(pixelsOf(regionOf(window, right), rightOnly), 20);
        }
        closeDiagramViews();
    }
}

// The statechart's own row opens the diagram kept beside it, marked as from the diagram's row.
TEST_F(ShopDiagramKinds, TheStatechartsRowOpensItsDiagramMarked)
{
    auto [left, right] = viewAll(nodeNamed<IStateChart>("OrderStates"));
    ASSERT_TRUE(left && right);
    const QImage window = frame().grab().toImage();
    window.save(QString(ZV_SHOT_DIR) + "/kinds-statechart-row.png");
    const QColor diff = drawn(ZVSettings::GetDiffColor());
    const QColor nested = drawn(ZVSettings::GetGraphicNestedStateDiffColor());
    // New moved on the left only: its box is marked in the left view.
    IZVTreeNode* newState = nodeNamed<IState>("New");
    ASSERT_TRUE(newState);
    QGraphicsItem* box = nullptr;
    for (const CGIObject* item : left->GetGIChart()->GetElementList())
        if (item->GetModelObject() == newState->getLeftElement()) box = left->FindSceneItem(item);
    ASSERT_TRUE(box);
    QGraphicsView* graphics = left->GetGraphicsView();
    const QRect onScreen = graphics->mapFromScene(box->sceneBoundingRect()).boundingRect().adjusted(-3, -3, 3, 3);
    const QImage shown = regionOf(window, left).copy(onScreen);
    EXPECT_GT(pixelsOf(shown, diff) + pixelsOf(shown, nested), 20);
}

TEST_F(ShopDiagramKinds, ViewsTileTheMainWindowWithTheProgramsIconAndTheBrowserKeepsItsPlace)
{
    CMDIChildWnd* browser = browserFrame();
    ASSERT_TRUE(browser);
    QMdiArea* area = frame().GetMDIArea();
    const QRect whole(QPoint(0, 0), area->viewport()->size());
    auto [left, right] = viewAll(nodeNamed<IDiagram>("Overview"));
    ASSERT_TRUE(left && right);
    const QImage icon = ZVProgramIcon().pixmap(16).toImage();
    for (CZVGEView* view : {left, right}) {
        QWidget* shown = view->GetParentFrame()->GetWidget();
        const SZVViewPlace place = CZVGEView::QuarterOf(area->width(), area->height(), view->GetSide());
        EXPECT_EQ(shown->geometry(), QRect(place.x, place.y, place.cx, place.cy)) << view->GetSide();
        EXPECT_EQ(shown->windowIcon().pixmap(16).toImage(), icon) << view->GetSide();
    }
    EXPECT_EQ(browser->windowIcon().pixmap(16).toImage(), icon);

    // Back to the browser's tab: the browser fills the area as it did, over the diagrams.
    frame().MDIActivate(browser);
    QTest::qWait(30);
    EXPECT_EQ(browser->geometry(), whole);
    EXPECT_TRUE(browser->isVisible());
    const QImage browsing = frame().grab().toImage();
    browsing.save(QString(ZV_SHOT_DIR) + "/kinds-browser-again.png");
    QWidget* atCentre = area->viewport()->childAt(whole.center());
    EXPECT_TRUE(atCentre && (atCentre == browser || browser->isAncestorOf(atCentre)));

    // And to a diagram's tab: the views of the diagram come back tiled, each in its quarter.
    frame().MDIActivate(dynamic_cast<CMDIChildWnd*>(right->GetParentFrame()));
    QTest::qWait(30);
    const QImage tiled = frame().grab().toImage();
    tiled.save(QString(ZV_SHOT_DIR) + "/kinds-tiled-again.png");
    for (CZVGEView* view : {left, right}) {
        QWidget* shown = view->GetParentFrame()->GetWidget();
        QWidget* at = area->viewport()->childAt(shown->geometry().center());
        EXPECT_TRUE(at && (at == shown || shown->isAncestorOf(at))) << view->GetSide();
    }
    // The browser did not move or shrink.
    EXPECT_EQ(browser->geometry(), whole);
}

} // namespace
} // namespace programtest

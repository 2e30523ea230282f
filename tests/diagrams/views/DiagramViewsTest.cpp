// Opening compared diagrams in views: quarters, reuse and hidden views, the frames and templates,
// the kind table, the title, a failing frame, the picture of "Checkout" and scrolling in step.
#include <QGraphicsView>
#include <QImage>
#include <QMdiArea>
#include <QScrollBar>
#include <QTest>

#include <set>

#include "gemdi/diagrams/views/CZVGEView.h"
#include "gemdi/diagrams/views/CZVMapDiagramDocTemplate.h"
#include "gemdi/diagrams/views/ZVDiagramKind.h"
#include "gemdi/engine/manager/CZeltaVineGUIManager.h"
#include "gemdi/engine/tree/IZVTreeNode.h"
#include "platform/fx/CDocTemplate.h"
#include "platform/geditor/CGEChartItem.h"
#include "platform/geditor/CGEHeaderController.h"
#include "platform/geditor/CGEViewPortSynchronizer.h"
#include "platform/geditor/CHeaderMDIChildWnd.h"
#include "platform/graphics/CGIChart.h"
#include "platform/graphics/CGIItems.h"
#include "platform/graphics/GIGeometry.h"
#include "platform/gui/CVWMainFrmInterface.h"
#include "platform/repository/Metaclasses.h"
#include "tests/diagrams/views/DiagramViewsFixture.h"

using namespace viewtest;

namespace {

// Counts the pixels of area whose red, green and blue each differ from colour by less than
// tolerance, so the default 40 accepts a difference of 39 but not 40. The area is in image pixels
// and is clipped to the image first; a rectangle wholly outside counts 0.
int pixelsNear(const QImage& image, const QRect& area, QColor colour, int tolerance = 40)
{
    int count = 0;
    const QRect inside = area.intersected(image.rect());
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (std::abs(c.red() - colour.red()) < tolerance && std::abs(c.green() - colour.green()) < tolerance &&
                std::abs(c.blue() - colour.blue()) < tolerance)
                ++count;
        }
    return count;
}

TEST(DiagramViewQuarters, TheQuartersOfTheClientArea)
{
    struct Case {
        int width, height;
        ZVDiagramViewSide side;
        SZVViewPlace place;
    };
    // Sides 1 to 4 run top left, top right, bottom left, bottom right. The large rows match half
    // of what is left after taking 40 off the width and 60 off the height: (1000 - 40) / 2 = 480
    // and (800 - 60) / 2 = 370. At 60 x 80 the plain halves 30 and 40 are expected instead, and
    // one pixel more each way brings the deduction back: (61 - 40) / 2 = 10 and (81 - 60) / 2 =
    // 10.
    const Case cases[] = {
        {1000, 800, 1, {0, 0, 480, 370}},   {1000, 800, 2, {480, 0, 480, 370}},
        {1000, 800, 3, {0, 370, 480, 370}}, {1000, 800, 4, {480, 370, 480, 370}},
        {60, 80, 1, {0, 0, 30, 40}},        {60, 80, 4, {30, 40, 30, 40}},
        {61, 81, 1, {0, 0, 10, 10}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CZVGEView::QuarterOf(c.width, c.height, c.side), c.place) << c.width << "x" << c.height << " " << c.side;
}

TEST(DiagramViewKinds, TheFirstMatchingClassGivesTheKind)
{
    using K = IGEMainFrameInterface;
    // Bare elements are enough, because the kind must follow from the class alone, without a name,
    // a chart or an owner. The last two cases pin the fallback: an element that is no diagram and
    // a null pointer both give NoDiagram.
    IActivityDiagram activity;
    IStateChartDiagram statechart;
    ICollaborationDiagram collaboration;
    IComponentDiagram component;
    IDeploymentDiagram deployment;
    ITimingDiagram timing;
    IMSC sequence;
    IStructureDiagram structure;
    IDiagram objectModel;
    IUCDiagram useCase;
    IPanelDiagram panel;
    IClass notADiagram;
    const std::pair<const IDObject*, K::DiagramType> cases[] = {
        {&activity, K::Activity},   {&statechart, K::StateChart}, {&collaboration, K::Collaboration},
        {&component, K::Component}, {&deployment, K::Deployment}, {&timing, K::Timing},
        {&sequence, K::Sequence},   {&structure, K::Structure},   {&objectModel, K::ObjectModel},
        {&useCase, K::UseCase},     {&panel, K::Panel},           {&notADiagram, K::NoDiagram},
        {nullptr, K::NoDiagram},
    };
    for (const auto& [diagram, kind] : cases) EXPECT_EQ(diagramKindOf(diagram), kind);
}

TEST_F(ViewsTest, OpenedViewsLieInTheirQuartersWithTheirSideAndNode)
{
    IDObject* left = diagram("Checkout", 1);
    IDObject* right = diagram("Checkout", 2);
    ASSERT_TRUE(left && right);
    CZVGEView* leftView = CZVGEView::OpenDiagramView(left, doc, 1, true);
    CZVGEView* rightView = CZVGEView::OpenDiagramView(right, doc, 2, true);
    ASSERT_TRUE(leftView && rightView);
    EXPECT_EQ(leftView->GetSide(), 1u);
    EXPECT_EQ(leftView->GetDiagram(), left);
    ASSERT_NE(leftView->GetTreeNode(), nullptr);
    EXPECT_TRUE(leftView->GetTreeNode()->isPairNode());
    // Checkout exists in both models, so its two views hang on one shared pair node; only the side
    // tells them apart.
    EXPECT_EQ(leftView->GetTreeNode(), rightView->GetTreeNode());
    EXPECT_EQ(leftView->getDiagramType(), IGEMainFrameInterface::Sequence);
    EXPECT_EQ(leftView->GetGIChart(), getChartOf(left));
    EXPECT_TRUE(getChartOf(left)->areLayoutManagersEnabled());
    EXPECT_EQ(findDiagramView(left), leftView);
    EXPECT_EQ(findDiagramView(right), rightView);
    // The expected place is worked out from the MDI area as it is now and not from the 1100 x 800
    // given to the main window, since the area inside the window need not have that size.
    const QSize area = main().GetMDIArea()->size();
    const SZVViewPlace place = CZVGEView::QuarterOf(area.width(), area.height(), 2);
    QWidget* frame = rightView->GetParentFrame()->GetWidget();
    EXPECT_EQ(frame->geometry(), QRect(place.x, place.y, place.cx, place.cy));
    EXPECT_TRUE(frame->isVisible());
}

TEST_F(ViewsTest, ReopeningWithShowReusesAndWithoutShowMakesAHiddenView)
{
    IDObject* left = diagram("Checkout", 1);
    CZVGEView* first = CZVGEView::OpenDiagramView(left, doc, 1, true);
    ASSERT_NE(first, nullptr);
    // Counted after the first opening, so the comparison below shows that the second request added
    // no view, besides returning the same pointer.
    const std::size_t views = openViews().size();
    EXPECT_EQ(CZVGEView::OpenDiagramView(left, doc, 1, true), first);
    EXPECT_EQ(openViews().size(), views);
    // Without show the existing view is not reused, even though it has the same diagram, side and
    // document.
    CZVGEView* hidden = CZVGEView::OpenDiagramView(left, doc, 1, false);
    ASSERT_NE(hidden, nullptr);
    EXPECT_NE(hidden, first);
    EXPECT_FALSE(hidden->GetParentFrame()->IsWindowVisible());
    EXPECT_EQ(hidden->GetSide(), 1u);
    EXPECT_EQ(hidden->GetTreeNode(), first->GetTreeNode());
    EXPECT_FALSE(dynamic_cast<CHeaderMDIChildWnd*>(hidden->GetParentFrame()));   // the hidden template
    // Unseen, it still draws its picture.
    const QImage picture = hidden->RenderPicture(1.0);
    EXPECT_GT(pixelsNear(picture, picture.rect(), QColor(0, 0, 0)), 100);
    // While it lives it is the diagram's view; once gone the shown one is found again.
    EXPECT_EQ(findDiagramView(left), hidden);
    // The frame is destroyed, not the view, and the flush completes the pending destruction before
    // the lookup. Only then can the search fall back to the view that was opened first.
    hidden->GetParentFrame()->DestroyWindow();
    FxFlushDestroyedWindows();
    EXPECT_EQ(findDiagramView(left), first);
}

TEST_F(ViewsTest, ASequenceViewSitsInAHeaderFrameAndAClassDiagramInAPlainOne)
{
    CZVGEView* sequence = CZVGEView::OpenDiagramView(diagram("Checkout", 1), doc, 1, true);
    ASSERT_NE(sequence, nullptr);
    auto* header = dynamic_cast<CHeaderMDIChildWnd*>(sequence->GetParentFrame());
    ASSERT_NE(header, nullptr);
    ASSERT_NE(header->GetHeaderController(), nullptr);
    EXPECT_EQ(sequence->GetHeaderController(), header->GetHeaderController());
    // Laid out by hand, so that the names are read after a layout pass without waiting for the
    // event loop. The comparison covers their order as well as their spelling.
    header->RecalcLayout();
    EXPECT_EQ(header->GetHeaderController()->GetLifelineNames(), (std::vector<std::string>{"buyer", "order", "article"}));

    CZVGEView* overview = CZVGEView::OpenDiagramView(diagram("Overview", 1), doc, 1, true);
    ASSERT_NE(overview, nullptr);
    EXPECT_TRUE(dynamic_cast<SECWorksheetWnd*>(overview->GetParentFrame()));
    EXPECT_FALSE(dynamic_cast<CHeaderMDIChildWnd*>(overview->GetParentFrame()));
    EXPECT_EQ(overview->getDiagramType(), IGEMainFrameInterface::ObjectModel);
    // One visible template per kind, kept; the application's list never holds them.
    CZVMapDiagramDocTemplate& templates = CZVMapDiagramDocTemplate::Instance();
    // Two calls must return the same pointer, which a template built anew on each call would not.
    // The ids further down show that the shown and the hidden template of one kind are different
    // ones.
    EXPECT_EQ(templates.GetTemplate(IGEMainFrameInterface::Sequence, true),
              templates.GetTemplate(IGEMainFrameInterface::Sequence, true));
    EXPECT_NE(templates.GetTemplate(IGEMainFrameInterface::Sequence, true),
              templates.GetTemplate(IGEMainFrameInterface::ObjectModel, true));
    EXPECT_EQ(templates.GetTemplate(IGEMainFrameInterface::Sequence, true)->GetResourceId(), 4849u);
    EXPECT_EQ(templates.GetTemplate(IGEMainFrameInterface::Sequence, false)->GetResourceId(), 6129u);
}

TEST_F(ViewsTest, NoKindNoChartOrNoDiagramOpensNothing)
{
    EXPECT_EQ(CZVGEView::OpenDiagramView(nullptr, doc, 1, true), nullptr);
    // A project is a valid element that has no diagram kind. CreateDiagramView is called directly,
    // with a rectangle of its own, so the refusal is checked in the step that makes the view.
    IProject* left = doc->GetManager().getLeftProject();
    EXPECT_EQ(CZVGEView::CreateDiagramView(left, doc, 1, 0, 0, 100, 100, true), nullptr);   // no diagram kind
    // This one passes the kind check, as a plain IDiagram counts as an object model diagram, and
    // has to be refused for its missing chart.
    IDiagram chartless;
    EXPECT_EQ(CZVGEView::CreateDiagramView(&chartless, doc, 1, 0, 0, 100, 100, true), nullptr);
}

TEST_F(ViewsTest, TwoUpdatesGiveOneCaption)
{
    CZVGEView* left = CZVGEView::OpenDiagramView(diagram("Checkout", 1), doc, 1, true);
    CZVGEView* base = CZVGEView::OpenDiagramView(diagram("Checkout", 3), doc, 3, true);
    ASSERT_TRUE(left && base);
    const std::string leftCaption = doc->GetManager().getLeftCaption();
    EXPECT_EQ(left->GetParentFrame()->GetWindowText(), leftCaption + " - Checkout");
    // Two rounds in a row, because a caption built by adding to the current window text would come
    // out as "... - Checkout - Checkout".
    doc->UpdateAllViews(nullptr, 1, nullptr);
    doc->UpdateAllViews(nullptr, 1, nullptr);
    EXPECT_EQ(left->GetParentFrame()->GetWindowText(), leftCaption + " - Checkout");
    EXPECT_EQ(base->GetParentFrame()->GetWindowText(), doc->GetManager().getBaseCaption() + " - Checkout");
    // The merge side's caption is the string table's.
    CZVGEView* merge = CZVGEView::CreateDiagramView(diagram("Checkout", 1), doc, 4, 0, 0, 200, 200, false);
    ASSERT_NE(merge, nullptr);
    // Called directly on this view, so its caption is set without sending another update through
    // the document.
    merge->OnUpdate(nullptr, 0, nullptr);
    EXPECT_EQ(merge->GetParentFrame()->GetWindowText(), "Merge - Checkout");
}

// A view whose first update fails, and a frame that cannot be made.
class FailingView : public CZVGEView {
    // The template is handed the class object from GetThisClass() and creates the view from it, so
    // the class has to be creatable at run time.
    FX_DECLARE_DYNCREATE(FailingView)
public:
    // By the time the first update runs the view exists and has its side, which is why opening can
    // still return it.
    void OnInitialUpdate() override { throw std::runtime_error("view failed"); }
};
class FailingFrame : public CGEMDIChildWnd {
    FX_DECLARE_DYNCREATE(FailingFrame)
public:
    // Throws at once without calling the base, so there is no view yet and opening has nothing to
    // return.
    int OnCreate(CCreateContext*) override { throw std::runtime_error("frame failed"); }
};

// Runs two failures through the same visible sequence template: first one after the view exists,
// then one before. In both cases the exception must not leave OpenDiagramView; the result is the
// view made so far, or null.
TEST_F(ViewsTest, AnExceptionWhileTheFrameIsMadeEndsWithTheViewMadeSoFar)
{
    CZVMapDiagramDocTemplate& templates = CZVMapDiagramDocTemplate::Instance();
    templates.ReplaceTemplate(IGEMainFrameInterface::Sequence, true,
                              std::make_unique<CMultiDocTemplate>(4849, CBrowserDoc::GetThisClass(),
                                                                  CHeaderMDIChildWnd::GetThisClass(),
                                                                  FailingView::GetThisClass()));
    CZVGEView* view = CZVGEView::OpenDiagramView(diagram("Checkout", 1), doc, 1, true);
    ASSERT_NE(view, nullptr);
    EXPECT_NE(dynamic_cast<FailingView*>(view), nullptr);
    EXPECT_EQ(view->GetSide(), 1u);   // made up to its first update
    // The half-made view is removed before the next stage, so that it cannot be found or reused
    // there.
    view->GetParentFrame()->DestroyWindow();
    FxFlushDestroyedWindows();

    templates.ReplaceTemplate(IGEMainFrameInterface::Sequence, true,
                              std::make_unique<CMultiDocTemplate>(4849, CBrowserDoc::GetThisClass(),
                                                                  FailingFrame::GetThisClass(),
                                                                  CZVGEView::GetThisClass()));
    EXPECT_EQ(CZVGEView::OpenDiagramView(diagram("Checkout", 2), doc, 2, true), nullptr);
    // The template map is a shared instance that outlives this test. Left in place, the failing
    // frame would break sequence views opened later; the final opening shows that a null entry is
    // replaced by a working template.
    templates.ReplaceTemplate(IGEMainFrameInterface::Sequence, true, nullptr);   // made again on use
    EXPECT_NE(CZVGEView::OpenDiagramView(diagram("Checkout", 2), doc, 2, true), nullptr);
}

TEST_F(ViewsTest, AViewOpenedFromOutsideItsDocumentFindsItsNode)
{
    CZeltaVineManager* before = CZeltaVineManager::getGlobal();
    // With no global manager the view can find its tree node only by way of the document passed
    // in.
    CZeltaVineManager::setGlobal(nullptr);
    CZVGEView* view = CZVGEView::OpenDiagramView(diagram("Checkout", 2), doc, 2, false);
    // Opening has to leave the global as it found it, which here is null and not the document's
    // manager.
    EXPECT_EQ(CZeltaVineManager::getGlobal(), nullptr);   // restored
    // Put back before the ASSERT below, which leaves the test on failure and would otherwise carry
    // the null global into teardown.
    CZeltaVineManager::setGlobal(before);
    ASSERT_NE(view, nullptr);
    EXPECT_NE(view->GetTreeNode(), nullptr);
}

TEST_F(ViewsTest, TheEditorsRequestOpensAShownViewWithoutPlacement)
{
    CGIChart* chart = getChartOf(diagram("Checkout", 2));
    ASSERT_TRUE(CZVMainFrame::GetHooks().diagrams.createDiagramView);
    main().MDIActivate(main().MDIGetActive());
    // The request carries a chart and a name but neither side nor document, so side 2, checked
    // below, has to be worked out from the diagram the chart belongs to.
    main().Env().OpenDiagramView(chart, "Checkout");
    CZVGEView* view = findDiagramView(diagram("Checkout", 2));
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->GetSide(), 2u);
    EXPECT_TRUE(view->GetParentFrame()->IsWindowVisible());
    const SZVDiagramViewInfo info = CZVMainFrame::GetHooks().diagrams.viewInfo(view);
    EXPECT_TRUE(info.isDiagramView);
    EXPECT_TRUE(info.selectedItems.empty());
}

TEST_F(ViewsTest, ThePictureOfCheckoutShowsItsLifelinesAndMessages)
{
    CZVGEView* view = CZVGEView::OpenDiagramView(diagram("Checkout", 1), doc, 1, true);
    ASSERT_NE(view, nullptr);
    QWidget* frame = view->GetParentFrame()->GetWidget();
    frame->resize(640, 480);
    QTest::qWait(30);   // the posted zoom to fit
    const QImage shot = frame->grab().toImage();
    ASSERT_TRUE(shot.save(ZV_SHOT_DIR "/checkout-left.png"));
    // The lifeline heads' fill, the dark lines and names, and a white drawing area.
    const QRect inside(0, 0, shot.width(), shot.height());
    // A tolerance of 6 keeps this fill apart from the white background: white has blue 255 against
    // 240 here, a difference of 15, so it is not counted.
    EXPECT_GT(pixelsNear(shot, inside, QColor(255, 255, 240), 6), 2000);
    // The wider tolerance takes in the dark grey pixels that smoothing leaves along thin lines and
    // letters.
    EXPECT_GT(pixelsNear(shot, inside, QColor(0, 0, 0), 60), 300);
    // At least a quarter of the picture must be nearly pure white. For a 640 x 480 shot that is
    // more than 76800 pixels, and the tolerance of 3 leaves the head fill out.
    EXPECT_GT(pixelsNear(shot, inside, QColor(255, 255, 255), 3), shot.width() * shot.height() / 4);
    // The whole chart fits: the rightmost lifeline's head lies inside the frame.
    QGraphicsView* graphics = view->GetGraphicsView();
    // Scene units are turned into viewport pixels, so the point has to be tested against the
    // viewport's rectangle and not the frame's.
    const QPoint articleHead = graphics->mapFromScene(QPointF(44000, 2500));
    EXPECT_TRUE(graphics->viewport()->rect().contains(articleHead));
}

// At fit zoom, in the quarters the compared views open in and in a larger frame, the names drawn
// keep clear of one another and of the message lines, and the first messages keep theirs.
TEST_F(ViewsTest, CheckoutNamesDoNotOverlapAtFitZoom)
{
    for (const QSize frameSize : {QSize(490, 290), QSize(640, 480)}) {
        for (int side = 1; side <= 3; ++side) {
            SCOPED_TRACE(std::to_string(frameSize.width()) + "x" + std::to_string(frameSize.height()) + " side " +
                         std::to_string(side));
            // On the second frame size this returns the views opened in the first round, since a
            // shown view is reused. The resize and the explicit ZoomToFit below are therefore
            // needed to fit the chart again.
            CZVGEView* view = CZVGEView::OpenDiagramView(diagram("Checkout", side), doc, ZVDiagramViewSide(side), true);
            ASSERT_NE(view, nullptr);
            QWidget* frame = view->GetParentFrame()->GetWidget();
            frame->resize(frameSize);
            view->ZoomToFit();
            QTest::qWait(30);
            QGraphicsView* graphics = view->GetGraphicsView();
            // The viewport is grabbed, not the frame, so that the picture has the same origin as
            // the label boxes and they can be used as areas of it without a shift.
            const QImage shot = graphics->viewport()->grab().toImage();
            shot.save(QString(ZV_SHOT_DIR "/checkout-names-%1x%2-%3.png")
                          .arg(frameSize.width()).arg(frameSize.height()).arg(side));
            std::vector<CGEChartItem::PlacedLabel> names;
            for (QGraphicsItem* item : graphics->scene()->items())
                if (item->type() == CGEChartItem::Type)
                    for (auto& placed : static_cast<CGEChartItem*>(item)->placeLabels(
                             item->deviceTransform(graphics->viewportTransform())))
                        names.push_back(std::move(placed));
            // The message lines are taken from the model's points, first and last only, and mapped
            // to viewport pixels. A message running right to left gives a negative width, which
            // normalized() turns round. A level line has no height, and a rectangle without height
            // intersects nothing, so half a pixel is added on every side: from (300,120) to
            // (100,120) becomes 201 wide and 1 high.
            std::vector<QRectF> lines;
            for (const CGIObject* item : getChartOf(diagram("Checkout", side))->GetElementList())
                if (dynamic_cast<const CGIMscMessage*>(item))
                    if (auto points = parseGIPoints(*item->findAttr("points")))
                        lines.push_back(QRectF(graphics->viewportTransform().map(QPointF(points->front().x, points->front().y)),
                                               graphics->viewportTransform().map(QPointF(points->back().x, points->back().y)))
                                            .normalized()
                                            .adjusted(-0.5, -0.5, 0.5, 0.5));
            // Without lines the overlap checks against them would pass while testing nothing.
            ASSERT_FALSE(lines.empty());
            std::set<std::string> shown;
            for (std::size_t i = 0; i < names.size(); ++i) {
                const CGEChartItem::PlacedLabel& name = names[i];
                shown.insert(name.text.toStdString());
                EXPECT_GE(name.pixels, CGEChartItem::kMinNamePixels);
                // Starting at i + 1 compares each pair of names once and never a name with itself.
                for (std::size_t j = i + 1; j < names.size(); ++j)
                    EXPECT_FALSE(name.box.intersects(names[j].box))
                        << name.text.toStdString() << " and " << names[j].text.toStdString();
                for (const QRectF& line : lines) EXPECT_FALSE(name.box.intersects(line)) << name.text.toStdString();
                // The text is drawn in its box.
                EXPECT_GT(pixelsNear(shot, name.box.toAlignedRect(), QColor(0, 0, 0), 100), 3) << name.text.toStdString();
            }
            // Only these two names are required. Another name may be missing at a small size
            // without failing the test, as long as those drawn keep clear of everything.
            EXPECT_TRUE(shown.count("place") && shown.count("isAvailable")) << ::testing::PrintToString(shown);
        }
    }
}

// The left view of Checkout in its quarter of the main window, at its first zoom: fitted to what is
// drawn (not the lifelines' whole length), every message's name drawn at full size, filled
// arrowheads, and head boxes that hold their names.
TEST_F(ViewsTest, CheckoutIsReadableAtItsFirstZoom)
{
    CZVGEView* view = CZVGEView::OpenDiagramView(diagram("Checkout", 1), doc, 1, true);
    ASSERT_NE(view, nullptr);
    QWidget* frame = view->GetParentFrame()->GetWidget();
    frame->resize(490, 290);
    view->ZoomToFit();
    QTest::qWait(30);
    QGraphicsView* graphics = view->GetGraphicsView();
    const QImage shot = graphics->viewport()->grab().toImage();
    ASSERT_TRUE(shot.save(ZV_SHOT_DIR "/checkout-first-zoom.png"));
    const QTransform toDevice = graphics->viewportTransform();
    const QRect port = graphics->viewport()->rect();
    std::set<std::string> named;
    // Messages are counted by their arrowheads, so an item with an empty head polygon is treated
    // below as a lifeline head or other labelled box.
    int messages = 0;
    for (QGraphicsItem* item : graphics->scene()->items()) {
        if (item->type() != CGEChartItem::Type) continue;
        auto* drawn = static_cast<CGEChartItem*>(item);
        // Combines the item's place in the scene with the view's zoom and scroll, so that labels,
        // arrowheads and head boxes all come out in pixels of the grabbed picture.
        const QTransform itemToDevice = item->deviceTransform(toDevice);
        const auto labels = drawn->placeLabels(itemToDevice);
        const QPolygonF head = drawn->arrowHeadOnDevice(itemToDevice);
        if (!head.isEmpty()) {
            ++messages;
            // In view, a triangle of the full size, filled: its inside is the line's colour.
            const QRectF bounds = head.boundingRect();
            EXPECT_TRUE(QRectF(port).contains(bounds));
            // The longer side of the bounds is compared, so the check holds whichever way the
            // arrow points. The half pixel allows for rounding in the transform.
            EXPECT_GE(std::max(bounds.width(), bounds.height()), CGEChartItem::kHeadPixels - 0.5);
            // The mean of the three corners lies well inside the triangle, away from its smoothed
            // edges.
            const QPointF centre = (head[0] + head[1] + head[2]) / 3;
            const QRect inside(centre.toPoint() - QPoint(1, 1), QSize(3, 3));
            // The square holds 9 pixels, of which 7 must be dark, so up to two may be lighter. A
            // head drawn only as an outline would show the background here and fail.
            EXPECT_GE(pixelsNear(shot, inside, QColor(0, 0, 0), 90), 7) << "arrowhead at " << centre.x() << "," << centre.y();
            // An ASSERT, because the four expected messages are named one by one further down and
            // each must carry exactly one label.
            ASSERT_EQ(labels.size(), 1u);
        }
        for (const auto& label : labels) {
            named.insert(label.text.toStdString());
            // Stricter than the overlap test, which accepts names down to the minimum size: here
            // each must be drawn at the full one.
            EXPECT_EQ(label.pixels, CGEChartItem::kNamePixels) << label.text.toStdString();
            EXPECT_TRUE(QRectF(port).contains(label.box)) << label.text.toStdString();
            // Pixels of text in the name's box.
            EXPECT_GT(pixelsNear(shot, label.box.toAlignedRect(), QColor(0, 0, 0), 100), 8) << label.text.toStdString();
            const QRectF headBox = drawn->headOnDevice(itemToDevice);
            if (head.isEmpty()) {
                // A head box around its name: no edge runs through the text.
                EXPECT_TRUE(headBox.adjusted(1, 1, -1, -1).contains(label.box)) << label.text.toStdString();
            }
        }
    }
    EXPECT_EQ(messages, 4);
    // Four message names and three lifeline names, matching the count of four arrowheads above.
    for (const char* name : {"place", "isAvailable", "confirm", "sendInvoice", "buyer", "order", "article"})
        EXPECT_TRUE(named.count(name)) << name << " in " << ::testing::PrintToString(named);
    // Fitted to the drawn items: far larger than a fit of the whole scene with the lifelines'
    // full length, where every message was squeezed into the top tenth.
    const QRectF scene = graphics->scene()->sceneRect();
    // The scale at which the whole scene would just fit, set by the tighter direction. For
    // example, a 480 x 280 viewport and a scene of 48000 x 56000 give 0.01 and 0.005, so 0.005
    // counts and the actual vertical scale would have to exceed 0.0075.
    const double wholeFit = std::min(port.width() / scene.width(), port.height() / scene.height());
    EXPECT_GT(toDevice.m22(), 1.5 * wholeFit);
    EXPECT_TRUE(port.contains(toDevice.map(QPointF(8000, 11000)).toPoint()));
}

TEST_F(ViewsTest, ScrollingTheLeftViewScrollsTheRightOneWhenCoupled)
{
    CZVGEView* left = CZVGEView::OpenDiagramView(diagram("Checkout", 1), doc, 1, true);
    CZVGEView* right = CZVGEView::OpenDiagramView(diagram("Checkout", 2), doc, 2, true);
    ASSERT_TRUE(left && right);
    // Lets the posted zoom to fit run first. If it came after SetZoom it would replace the zoom
    // chosen here, and the scroll bars could lose their range.
    QTest::qWait(20);
    left->SetZoom(6);
    // Both views get the same zoom, so the two scroll bar values can be compared directly.
    right->SetZoom(6);
    CGEViewPortSynchronizer sync;
    sync.SyncZoom(true);
    sync.SyncHScroll(true);
    sync.SyncVScroll(true);
    sync.SyncDestroy(true);
    sync.AddView(left);
    sync.AddView(right);
    QScrollBar* leftBar = left->GetGraphicsView()->verticalScrollBar();
    // Without any range a third of the maximum would be 0, and both bars would agree without
    // having moved.
    ASSERT_GT(leftBar->maximum(), 0);
    // Only the left bar is moved; the right one can reach the same value only through the
    // synchronizer.
    leftBar->setValue(leftBar->maximum() / 3);
    EXPECT_EQ(right->GetGraphicsView()->verticalScrollBar()->value(), leftBar->value());
    // Closing the right view closes no other.
    right->GetParentFrame()->DestroyWindow();
    FxFlushDestroyedWindows();
    // The synchronizer outlives the right view, so the closed view has to leave its list;
    // otherwise the next scroll would reach for a view that is gone.
    EXPECT_EQ(sync.GetViews().size(), 1u);
    EXPECT_TRUE(left->GetParentFrame()->IsWindowVisible());
}

} // namespace

// The editor's view: the scene drawn from a chart, marks, the picture, zoom, visibility and the
// view registry.
#include <QGraphicsPathItem>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QImage>
#include <QScrollBar>
#include <QTest>

#include "platform/geditor/CGEView.h"
#include "platform/geditor/GEMarkPen.h"
#include "platform/geditor/GEViewLibrary.h"
#include "tests/platform/geditor/GEditorFixture.h"

using namespace getest;

namespace {

// The mark overlay drawn over an item's shape, or null.
QGraphicsPathItem* overlayOf(CGEView& view, const CGIObject* item)
{
    QGraphicsItem* shape = view.FindSceneItem(item);
    if (!shape) return nullptr;
    // The overlay is a child of the item's shape, told from other children by its type number; the
    // cast relies on that number being used for path items alone.
    for (QGraphicsItem* child : shape->childItems())
        if (child->type() == QGraphicsItem::UserType + 1) return static_cast<QGraphicsPathItem*>(child);
    return nullptr;
}

// Where a chart point lies in a picture of the view at zoom 1.
QPoint inPicture(CGEView& view, QPointF chartPoint)
{
    const QRectF scene = view.GetScene()->sceneRect();
    // 2540 chart units become 96 pixels, so a box 10000 wide takes about 378. The scene's corner
    // is subtracted because the picture starts there and not at the chart's origin.
    const double scale = 96.0 / 2540.0;
    return ((chartPoint - scene.topLeft()) * scale).toPoint();
}

TEST_F(EditorTest, ChartItemsBecomeSceneItemsAndTheViewRegisters)
{
    CGEView view;
    view.SetGIChart(chart);
    EXPECT_EQ(view.GetCoreDiagram(), diagram);
    EXPECT_NE(view.FindSceneItem(boxA), nullptr);
    EXPECT_NE(view.FindSceneItem(boxB), nullptr);
    EXPECT_NE(view.FindSceneItem(arrow), nullptr);
    // Compartments are drawn inside their box, not as items of their own.
    EXPECT_EQ(view.FindSceneItem(boxA->GetCompartments().front()), nullptr);
    // One view is found under two keys, its diagram and its chart.
    EXPECT_EQ(LookupView(diagram, ""), &view);
    EXPECT_EQ(LookupView(chart, ""), &view);

    CGEView sequenceView;
    sequenceView.SetGIChart(sequenceChart);
    ASSERT_EQ(sequenceView.GetLifelines().size(), 2u);
    EXPECT_EQ(sequenceView.GetLifelines()[0].name, "buyer");
    EXPECT_EQ(sequenceView.GetLifelines()[1].name, "order");
}

TEST_F(EditorTest, LineStylesAndColoursMapToPens)
{
    // Pairs of line style code and expected pen; 7 stands for a code outside 0 to 4, which falls
    // back to a solid line.
    const std::pair<int, Qt::PenStyle> styles[] = {{0, Qt::SolidLine},      {1, Qt::DashLine},
                                                   {2, Qt::DotLine},        {3, Qt::DashDotLine},
                                                   {4, Qt::DashDotDotLine}, {7, Qt::SolidLine}};
    CGEView view;
    view.SetGIChart(chart);
    for (const auto& [code, style] : styles) {
        view.MarkElementForZeltaVine(boxA, false, false, true, 0x0000FF, code);
        // Looked up again after each marking, since a new mark may replace the overlay item.
        QGraphicsPathItem* overlay = overlayOf(view, boxA);
        ASSERT_NE(overlay, nullptr);
        EXPECT_EQ(overlay->pen().style(), style) << code;
        EXPECT_EQ(gePenStyle(code), style);
    }
    EXPECT_EQ(overlayOf(view, boxA)->pen().color(), QColor(255, 0, 0));   // 0x0000FF is red
    // Red sits in the lowest byte: 0x408000 splits into blue 0x40, green 0x80 and red 0x00.
    EXPECT_EQ(geColour(0x408000), QColor(0, 0x80, 0x40));
}

TEST_F(EditorTest, AnElementIsMarkedThroughTheItemsThatShowIt)
{
    // A second box for the element box A already shows, so that one mark call has two items to
    // reach.
    auto* second = builder.make<CGIClass>(chart);
    second->SetModelObject(classA);
    second->setAttr("position", "2000,20000,12000,26000");
    CGEView view;
    view.SetGIChart(chart);
    // Passes the model element, not a chart item; the view finds the items that show it.
    view.MarkElementForZeltaVine(classA, false, false, true, 0xFF0000, 1);
    ASSERT_NE(view.GetMark(boxA), nullptr);
    ASSERT_NE(view.GetMark(second), nullptr);
    EXPECT_EQ(view.GetMark(boxB), nullptr);
    EXPECT_EQ(view.GetMark(second)->lineStyle, 1);
    // Something no item shows marks nothing.
    view.MarkElementForZeltaVine(builder.cls(nullptr, "Elsewhere"), false, false, true, 0xFF0000, 0);
    // Still the two marks on class A's boxes.
    EXPECT_EQ(view.GetMarkCount(), 2u);
}

TEST_F(EditorTest, ANewCurrentMarkDemotesThePreviousOneAndClearingDropsAll)
{
    CGEView view;
    view.SetGIChart(chart);
    // After the element the arguments are current, blink, highlight, colour and line style.
    view.MarkElementForZeltaVine(arrow, true, true, true, 0x0000FF, 0);
    EXPECT_EQ(view.GetCurrentMarkedItem(), arrow);
    EXPECT_EQ(overlayOf(view, arrow)->pen().width(), 6);                // blink phase on: wider
    EXPECT_NE(overlayOf(view, arrow)->brush().style(), Qt::NoBrush);   // and filled
    view.MarkElementForZeltaVine(boxB, true, false, true, 0xFF0000, 0);
    EXPECT_EQ(view.GetCurrentMarkedItem(), boxB);
    ASSERT_NE(view.GetMark(arrow), nullptr);
    EXPECT_FALSE(view.GetMark(arrow)->current);
    // Demotion takes the width from 6 back to 2, although the arrow was marked with blink on; the
    // mark itself stays.
    EXPECT_EQ(overlayOf(view, arrow)->pen().width(), 2);
    EXPECT_EQ(overlayOf(view, arrow)->pen().color(), QColor(255, 0, 0));   // keeps its colour

    // Selected in the reverse of chart order, so the result below can't just echo the order given.
    view.SelectGIObjects({boxB, boxA});
    CListGIObject selected;
    view.GetSelectedGIObjects(selected);
    EXPECT_EQ(selected, (CListGIObject{boxA, boxB}));   // chart order
    view.ClearDiffMarksAndSelections();
    EXPECT_EQ(view.GetMarkCount(), 0u);
    EXPECT_EQ(view.GetCurrentMarkedItem(), nullptr);
    EXPECT_EQ(overlayOf(view, boxB), nullptr);
    view.GetSelectedGIObjects(selected);
    EXPECT_TRUE(selected.empty());
}

TEST_F(EditorTest, ThePictureShowsTheMarkInItsColourOnTheItem)
{
    CGEView view;
    view.SetGIChart(chart);
    view.MarkElementForZeltaVine(boxB, true, false, true, 0xFF0000, 0);   // blue
    const QImage picture = view.RenderPicture(1.0);
    ASSERT_TRUE(picture.save(ZV_SHOT_DIR "/geditor-mark.png"));
    const QPoint topLeftB = inPicture(view, QPointF(30000, 2000));
    const QPoint bottomRightB = inPicture(view, QPointF(40000, 8000));
    // A strip 5 pixels wide centred on the box's left edge. It stops 3 pixels short of both
    // corners to keep the horizontal edges out of the count.
    const QRect edgeB(topLeftB.x() - 2, topLeftB.y() + 3, 5, bottomRightB.y() - topLeftB.y() - 6);
    // The box is 6000 units high, about 227 pixels, so the strip has about 221 rows; more blue
    // pixels than rows means the line is more than one pixel wide on average.
    EXPECT_GT(pixelsNear(picture, edgeB, QColor(0, 0, 255)), edgeB.height());
    const QPoint topLeftA = inPicture(view, QPointF(2000, 2000));
    const QPoint bottomRightA = inPicture(view, QPointF(12000, 8000));
    const QRect edgeA(topLeftA.x() - 2, topLeftA.y() + 3, 5, bottomRightA.y() - topLeftA.y() - 6);
    // Box A is unmarked: no blue on the same strip of its edge, but its own black outline in at
    // least half of the rows' worth of pixels.
    EXPECT_EQ(pixelsNear(picture, edgeA, QColor(0, 0, 255)), 0);
    EXPECT_GT(pixelsNear(picture, edgeA, QColor(0, 0, 0)), edgeA.height() / 2);
    // Inside the boxes: the fill, no mark.
    const QRect insideB(topLeftB + QPoint(20, 20), QSize(10, 10));
    EXPECT_EQ(pixelsNear(picture, insideB, QColor(0, 0, 255)), 0);
}

TEST_F(EditorTest, ZoomToFitPutsTheWholeChartIntoTheViewport)
{
    CGEView view;
    view.resize(400, 300);
    view.show();
    view.SetGIChart(chart);
    // Starts far from the fitting zoom, so that the command has something to change.
    view.SetZoom(6);
    view.SendMessage(WM_COMMAND, 44560);
    QGraphicsView* graphics = view.GetGraphicsView();
    const QRect shown = graphics->mapFromScene(view.GetScene()->sceneRect()).boundingRect();
    const QRect port = graphics->viewport()->rect();
    // Two pixels of slack for rounding when scene coordinates are mapped to the viewport.
    EXPECT_TRUE(port.adjusted(-2, -2, 2, 2).contains(shown)) << shown.width() << "x" << shown.height();
    // Containment alone would also hold for a tiny chart; one side has to fill the viewport to
    // within 3 pixels. The other may fall short, as the proportions are kept.
    EXPECT_TRUE(std::abs(shown.width() - port.width()) <= 3 || std::abs(shown.height() - port.height()) <= 3);
}

TEST_F(EditorTest, AZoomToFitOfAViewWithoutSizeWaitsForItsSize)
{
    CGEView view;
    view.SetGIChart(chart);
    view.ZoomToFit();
    // Read after the request, so the difference found below comes from the fit carried out once
    // the view has been resized and shown.
    const double before = view.GetZoom();
    view.resize(300, 120);
    view.show();
    QTest::qWait(10);
    EXPECT_NE(view.GetZoom(), before);
}

TEST_F(EditorTest, EnsureVisibilityScrollsToTheItem)
{
    CGEView view;
    view.resize(200, 150);
    view.show();
    view.SetGIChart(chart);
    view.SetZoom(4);
    QScrollBar* bar = view.GetGraphicsView()->horizontalScrollBar();
    // Box B starts at x 30000, so from the left end the bar has to move to reach it.
    bar->setValue(bar->minimum());
    view.EnsureVisibility(boxB);
    EXPECT_GT(bar->value(), bar->minimum());
    // Only a corner of the box is tested, as the whole box need not fit into the small viewport at
    // this zoom.
    const QRect shown = view.GetGraphicsView()->mapFromScene(QRectF(30000, 2000, 1000, 1000)).boundingRect();
    EXPECT_TRUE(view.GetGraphicsView()->viewport()->rect().intersects(shown));
}

TEST_F(EditorTest, AFullRefreshRedrawsMovedItemsAndKeepsTheMarks)
{
    CGEView view;
    view.SetGIChart(chart);
    view.MarkElementForZeltaVine(boxB, false, false, true, 0x0000FF, 0);
    boxB->setAttr("position", "50000,2000,60000,8000");
    view.refreshCGEView(false);
    // The shape is still at its old left edge, near 30000: a refresh with false doesn't read the
    // positions again.
    EXPECT_LT(view.FindSceneItem(boxB)->sceneBoundingRect().left(), 40000);
    view.refreshCGEView(true);
    // The new left edge is 50000; the bound is 1000 lower because the shape's rectangle may reach
    // past the box by its outline.
    EXPECT_GT(view.FindSceneItem(boxB)->sceneBoundingRect().left(), 49000);
    // The rebuilt scene has new shapes, so the mark has to be drawn over box B again.
    EXPECT_NE(overlayOf(view, boxB), nullptr);
}

TEST_F(EditorTest, AViewGoingAwayGivesItsRegistrationBackToTheOpenOne)
{
    auto open = std::make_unique<CGEView>();
    open->SetGIChart(chart);
    {
        CGEView hidden;   // a picture's view of the same diagram
        hidden.SetGIChart(chart);
        // The view registered last answers for the diagram while it lives.
        EXPECT_EQ(LookupView(diagram, ""), &hidden);
    }
    // Once the inner view is destroyed, both keys lead back to the one still open.
    EXPECT_EQ(LookupView(diagram, ""), open.get());
    EXPECT_EQ(LookupView(chart, ""), open.get());
    open.reset();
    EXPECT_EQ(LookupView(diagram, ""), nullptr);
    EXPECT_FALSE(registry->HasViewNames());
}

TEST_F(EditorTest, TheViewKeyHandedOverWinsOverTheDiagram)
{
    // Only the address serves as the key; the value is never read.
    int key = 0;
    // Both keys have to be set before SetGIChart, because that is where the view registers.
    setTheViewKey(&key);
    setTheSecViewKey("merge");
    CGEView view;
    view.SetGIChart(chart);
    EXPECT_EQ(LookupView(&key, "merge"), &view);
    // The key handed over replaces the diagram as key and isn't added beside it.
    EXPECT_EQ(LookupView(diagram, ""), nullptr);
    // These keys outlive the test, so they are cleared to let later views register under their
    // diagram again.
    setTheViewKey(nullptr);
    setTheSecViewKey({});
}

TEST_F(EditorTest, MarkCallsReachTheRecorder)
{
    std::vector<SGEMarkCall> calls;
    // The recorder is shared by all views and holds calls by reference, so it is taken out below
    // before that vector goes.
    CGEView::SetMarkRecorder([&calls](const CGEView&, const SGEMarkCall& call) { calls.push_back(call); });
    CGEView view;
    view.SetGIChart(chart);
    view.MarkElementForZeltaVine(boxA, true, true, false, 0x123456, 3);
    CGEView::SetMarkRecorder(nullptr);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].element, boxA);
    // Three flags with different values, so a swap of highlight with either of the others would
    // show.
    EXPECT_TRUE(calls[0].current && calls[0].blink && !calls[0].highlight);
    EXPECT_EQ(calls[0].colour, 0x123456u);
    EXPECT_EQ(calls[0].lineStyle, 3);
}

} // namespace

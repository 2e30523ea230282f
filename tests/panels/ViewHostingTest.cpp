// Panel controls hosted in a diagram view: one host per control item, laid over its rectangle,
// following zoom and scrolling, interactive only while the chart is edited, drawn into pictures.
#include <gtest/gtest.h>

#include <QGraphicsView>
#include <QScrollBar>
#include <QTest>

#include "gemdi/panels/CBubbleKnobCtrl.h"
#include "gemdi/panels/CGEAXManager.h"
#include "platform/geditor/CAxWindow.h"
#include "platform/geditor/CGEControlHost.h"
#include "platform/geditor/CGEControlHosts.h"
#include "platform/geditor/CGEView.h"
#include "platform/geditor/GEViewLibrary.h"
#include "platform/graphics/CGIChart.h"
#include "platform/graphics/CGIItems.h"
#include "platform/graphics/GraphicsMetaclasses.h"
#include "platform/repository/Undoer.h"
#include "tests/platform/fx/FxTestApp.h"
#include "tests/support/ModelBuilder.h"

namespace {
// Puts two control items into a chart shown by a real, visible CGEView and checks how the live
// widgets follow it. SetUp makes the items first and hands the chart to the view last; the tests
// then reach a control through the view's host list, keyed by item. Geometry, mouse input, the
// modified flag and a rendered picture tell whether the hosting works. The chart starts outside
// edit mode, and the drag test switches it on halfway.
class ViewHosting : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        fxTestApplication();
        registerGraphicsMetaclasses();
        CGEAXManager::Register();
    }
    void SetUp() override
    {
        setTheViewKey(nullptr);
        // A position is left, top, right, bottom in hundredths of a millimetre: a width of 2646
        // times 96 / 2540 gives 100 pixels.
        knob = control("Knob", "1000,1000,3646,3646");     // 100 x 100 pixels at zoom 1
        slider = control("Slider", "1000,5000,8938,6323"); // 300 x 50
        view.resize(600, 400);
        view.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
        view.SetGIChart(chart);
    }
    CGIControl* control(const char* metaclass, const char* position)
    {
        auto* c = b.make<CGIControl>(chart);
        c->setAttr("metaclassName", metaclass);
        c->setAttr("position", position);
        return c;
    }
    // Null both for an item without a host and for a host whose control is of another class.
    CBubbleKnobCtrl* knobOf(CGIControl* item)
    {
        CGEControlHost* host = view.GetControlHosts().Find(item);
        return host ? dynamic_cast<CBubbleKnobCtrl*>(host->GetControl()) : nullptr;
    }

    // Declared before chart, whose initialiser uses it. The view comes last, so it is destroyed
    // before the model it shows.
    ModelBuilder b;
    CGIChart* chart = b.make<CGIChart>(b.make<IDiagram>(b.package("P"), "Panel"));
    CGIControl* knob = nullptr;
    CGIControl* slider = nullptr;
    CGEView view;
};

TEST_F(ViewHosting, OneHostPerControlItemOverItsRectangle)
{
    ASSERT_EQ(view.GetControlHosts().Count(), 2u);
    CBubbleKnobCtrl* k = knobOf(knob);
    ASSERT_NE(k, nullptr);
    EXPECT_FALSE(k->IsSlider());
    EXPECT_TRUE(knobOf(slider)->IsSlider());
    EXPECT_EQ(k->parentWidget()->parentWidget()->parentWidget(), view.GetGraphicsView());
    const QRect at1 = k->parentWidget()->geometry();
    EXPECT_NEAR(at1.width(), 100, 1);
    EXPECT_NEAR(at1.height(), 100, 1);
    // User mode is on although the chart is not being edited, so user mode alone does not let
    // drags through.
    EXPECT_TRUE(k->AmbientUserMode());
    view.SetZoom(2.0);
    const QRect at2 = k->parentWidget()->geometry();
    EXPECT_NEAR(at2.width(), 200, 2);
    EXPECT_EQ(k->size(), at2.size());
    // a full refresh keeps the host of an item that stays
    view.refreshCGEView(true);
    // The same pointer means the control was kept, not replaced by a new one that looks alike.
    EXPECT_EQ(knobOf(knob), k);
    CListGIObject gone;
    gone.push_back(slider);
    chart->DeleteItems(gone);
    Undoer::instance()->clearHistory();
    view.refreshCGEView(true);
    EXPECT_EQ(view.GetControlHosts().Count(), 1u);
}

TEST_F(ViewHosting, ScrolledOutOfSightAValueWriteRepaintsNothing)
{
    CBubbleKnobCtrl* k = knobOf(knob);
    ASSERT_NE(k, nullptr);
    view.SetZoom(4.0);
    QScrollBar* bar = view.GetGraphicsView()->verticalScrollBar();
    bar->setValue(bar->maximum());
    // The knob must really have left the visible area upwards, or the check after the write would
    // prove nothing.
    ASSERT_LT(k->parentWidget()->geometry().bottom(), 0);
    // The modified flag serves as the trace of a repaint: a write out of sight succeeds but leaves
    // it clear, a write in sight sets it.
    k->SetModifiedFlag(false);
    ASSERT_TRUE(k->SetProperty(11, COleVariant::R4(30.0f)));
    EXPECT_FALSE(k->IsModified());
    bar->setValue(0);
    ASSERT_TRUE(k->SetProperty(11, COleVariant::R4(40.0f)));
    EXPECT_TRUE(k->IsModified());
}

TEST_F(ViewHosting, DragsTurnTheKnobOnlyWhileTheChartIsEdited)
{
    CBubbleKnobCtrl* k = knobOf(knob);
    ASSERT_NE(k, nullptr);
    k->repaint();
    CGEControlHost* host = view.GetControlHosts().Find(knob);
    // Straight above the centre is the middle of the scale, so a drag to this point asks for 50 of
    // 0 to 100.
    const QPoint top(k->width() / 2, 5);
    QTest::mousePress(k, Qt::LeftButton, {}, top);
    QTest::mouseMove(k, top);
    QTest::mouseRelease(k, Qt::LeftButton, {}, top);
    EXPECT_FLOAT_EQ(k->m_value, 0.0f);
    EXPECT_EQ(host->GetValueChangeCount(), 0);
    chart->SetEditMode(true);
    QTest::mousePress(k, Qt::LeftButton, {}, top);
    QTest::mouseMove(k, top);
    QTest::mouseRelease(k, Qt::LeftButton, {}, top);
    EXPECT_NEAR(k->m_value, 50.0f, 1.0f);
    // Press, move and release together count as one change.
    EXPECT_EQ(host->GetValueChangeCount(), 1);
    EXPECT_FLOAT_EQ(host->GetLastFloatValue(), k->m_value);
}

TEST_F(ViewHosting, PictureShowsTheControls)
{
    view.SetZoom(3.0); // the picture is drawn at its own zoom, whatever the view's
    CBubbleKnobCtrl* k = knobOf(knob);
    const QImage picture = view.RenderPicture(1.0);
    const QRectF scene = view.GetScene()->sceneRect();
    const double scale = 96.0 / 2540.0;
    // The picture begins at the scene's corner, not at the origin, so that offset comes off before
    // scaling.
    const QPointF knobTopLeft = (QPointF(1000, 1000) - scene.topLeft()) * scale;
    // the dot of a knob at value 0 lies at the lower left: (34, 65) of 100 x 100
    const QColor dot = picture.pixelColor((knobTopLeft + QPointF(34.5, 65.5)).toPoint());
    EXPECT_GT(dot.blue(), 200) << dot.name().toStdString();
    EXPECT_LT(dot.red(), 80) << dot.name().toStdString();
    const QColor face = picture.pixelColor((knobTopLeft + QPointF(5, 5)).toPoint());
    EXPECT_EQ(face, QColor(0xC0, 0xC0, 0xC0)) << face.name().toStdString();
    ASSERT_NE(k, nullptr);
}
} // namespace

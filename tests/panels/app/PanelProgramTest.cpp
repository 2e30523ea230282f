// The program on the panel fixture: the panel diagram's views show its knob and slider as live
// controls; only the merge view's knob turns under the mouse, and the host hears it.
#include "tests/diagrams/marker/ProgramFixture.h"

#include <QScrollBar>

#include "gemdi/app/CZeltaVineApp.h"
#include "gemdi/browser/frame/CZVMainFrameEnv.h"
#include "gemdi/diagrams/marker/CZVDiagramMarker.h"
#include "gemdi/panels/CBubbleKnobCtrl.h"
#include "gemdi/panels/CGEAXManager.h"
#include "gemdi/res/ZVMenus.h"
#include "platform/fx/CMDIChildWnd.h"
#include "platform/fx/CFrameWnd.h"
#include "platform/geditor/CGEControlHost.h"
#include "platform/geditor/CGEControlHosts.h"
#include "platform/graphics/CGIItems.h"

namespace programtest {
namespace {

const std::string kPanel = ZV_FIXTURES "/panel/";

class PanelProgram : public ProgramTest {
protected:
    static void SetUpTestSuite()
    {
        CZeltaVineApp::SetStartupHooks({&CGEAXManager::Register}); // as main sets them
        startProgram(kPanel, {"-recursive", "-IgnoreGraphDiffs=0", kPanel + "left/Panel.zvp", kPanel + "right/Panel.zvp"});
    }
    void TearDown() override
    {
        for (CMDIChildWnd* child : frame().GetMDIChildren())
            for (CView* view : child->GetViews())
                if (dynamic_cast<CZVGEView*>(view)) child->DestroyWindow();
        QTest::qWait(20);
    }
    static CZVGEView* viewOf(IZVTreeNode* node, const char* entry, IDObject* diagram)
    {
        if (!node || !rightClickAndChoose(node, entry)) return nullptr;
        QTest::qWait(60);
        return findDiagramView(diagram);
    }
    static CGIControl* itemNamed(CGEView& view, const std::string& name)
    {
        for (CGIObject* object : view.GetGIChart()->GetElementList())
            if (auto* c = dynamic_cast<CGIControl*>(object); c && c->getAttr("name") == name) return c;
        return nullptr;
    }
    static CBubbleKnobCtrl* controlOf(CGEView& view, const std::string& name)
    {
        CGEControlHost* host = view.GetControlHosts().Find(itemNamed(view, name));
        return host ? dynamic_cast<CBubbleKnobCtrl*>(host->GetControl()) : nullptr;
    }
    static bool drag(CBubbleKnobCtrl& control, QPoint to)
    {
        const float before = control.m_value;
        QTest::mousePress(&control, Qt::LeftButton, {}, to);
        QTest::mouseMove(&control, to);
        QTest::mouseRelease(&control, Qt::LeftButton, {}, to);
        return control.m_value != before;
    }
};

TEST_F(PanelProgram, ComparedViewShowsTheControlsAndIgnoresDrags)
{
    IZVTreeNode* node = nodeNamed<IPanelDiagram>("Dashboard");
    ASSERT_NE(node, nullptr);
    CZVGEView* view = viewOf(node, "View left diagram", elementNamed<IPanelDiagram>(document()->GetManager().getLeftProject(), "Dashboard"));
    ASSERT_NE(view, nullptr);
    ASSERT_EQ(view->GetControlHosts().Count(), 2u);
    CBubbleKnobCtrl* knob = controlOf(*view, "Speed");
    CBubbleKnobCtrl* slider = controlOf(*view, "Volume");
    ASSERT_NE(knob, nullptr);
    ASSERT_NE(slider, nullptr);
    EXPECT_TRUE(slider->IsSlider());
    view->SetZoom(1.0);
    QTest::qWait(30);
    const QImage window = frame().grab().toImage();
    const QImage shown = regionOf(window, view);
    shown.save(QString::fromLatin1(ZV_SHOT_DIR "/panel_left_view.png"));
    const QPoint knobAt = knob->mapTo(view->GetGraphicsView(), knob->IndicatorCentre());
    const QColor dot = shown.pixelColor(knobAt);
    EXPECT_GT(dot.blue(), 200) << dot.name().toStdString();
    EXPECT_LT(dot.red(), 60) << dot.name().toStdString();
    const QPoint thumb = slider->mapTo(view->GetGraphicsView(), slider->IndicatorCentre());
    EXPECT_EQ(shown.pixelColor(thumb), QColor(255, 0, 0));
    // zoom 2: the knob covers the item's doubled rectangle
    const QSize at1 = knob->size();
    view->SetZoom(2.0);
    EXPECT_NEAR(knob->width(), 2 * at1.width(), 2);
    EXPECT_NEAR(knob->height(), 2 * at1.height(), 2);
    // a compared side is never edited
    EXPECT_FALSE(drag(*knob, QPoint(knob->width() / 2, 5)));
    // scrolled out of sight, a value write repaints nothing
    view->SetZoom(8.0);
    QScrollBar* bar = view->GetGraphicsView()->verticalScrollBar();
    bar->setValue(bar->maximum());
    knob->SetModifiedFlag(false);
    ASSERT_TRUE(knob->SetProperty(11, COleVariant::R4(20.0f)));
    EXPECT_FALSE(knob->IsModified());
    // the exported picture shows the knob
    const QImage picture = view->RenderPicture(1.0);
    const QRectF scene = view->GetScene()->sceneRect();
    const QPointF topLeft = (QPointF(1000, 1000) - scene.topLeft()) * (96.0 / 2540.0);
    const QColor face = picture.pixelColor((topLeft + QPointF(3, 3)).toPoint());
    EXPECT_EQ(face, QColor(0xC0, 0xC0, 0xC0)) << face.name().toStdString();
}

// The right knob's stored string (maximum 10, value 5, red dot) shows in the right view; the left
// view shows the defaults; the knob's row differs graphically and both views mark it.
TEST_F(PanelProgram, StoredSettingsShowAndDifferGraphically)
{
    IZVTreeNode* node = nodeNamed<IPanelDiagram>("Dashboard");
    ASSERT_NE(node, nullptr);
    ASSERT_TRUE(rightClickAndChoose(node, "View all diagrams"));
    QTest::qWait(80);
    CZVGEView* left = findDiagramView(node->getLeftElement());
    CZVGEView* right = findDiagramView(node->getRightElement());
    ASSERT_NE(left, nullptr);
    ASSERT_NE(right, nullptr);
    left->SetZoom(1.0);
    right->SetZoom(1.0);
    QTest::qWait(30);
    CBubbleKnobCtrl* leftKnob = controlOf(*left, "Speed");
    CBubbleKnobCtrl* rightKnob = controlOf(*right, "Speed");
    ASSERT_NE(leftKnob, nullptr);
    ASSERT_NE(rightKnob, nullptr);
    EXPECT_FLOAT_EQ(leftKnob->m_maximumValue, 100.0f);
    EXPECT_FLOAT_EQ(leftKnob->m_value, 0.0f);
    EXPECT_EQ(leftKnob->m_dotColor, 0xFF0000u);
    EXPECT_FLOAT_EQ(rightKnob->m_maximumValue, 10.0f);
    EXPECT_FLOAT_EQ(rightKnob->m_value, 5.0f);
    EXPECT_EQ(rightKnob->m_dotColor, 0x0000FFu);
    EXPECT_FLOAT_EQ(controlOf(*right, "Volume")->m_value, 75.0f);
    const QImage window = frame().grab().toImage();
    window.save(QString::fromLatin1(ZV_SHOT_DIR "/panel_stored_settings.png"));
    // the right dot is red, at the top of the scale; the left one blue, down at the scale's start
    const QImage shownRight = regionOf(window, right), shownLeft = regionOf(window, left);
    const QPoint rightDot = rightKnob->IndicatorCentre(), leftDot = leftKnob->IndicatorCentre();
    EXPECT_NEAR(rightDot.x(), rightKnob->width() / 2, 2);
    EXPECT_LT(rightDot.y(), rightKnob->height() / 2 - 10);
    EXPECT_LT(leftDot.x(), leftKnob->width() / 2 - 10);
    EXPECT_GT(leftDot.y(), leftKnob->height() / 2 + 10);
    const QColor red = shownRight.pixelColor(rightKnob->mapTo(right->GetGraphicsView(), rightDot));
    EXPECT_GT(red.red(), 200) << red.name().toStdString();
    EXPECT_LT(red.blue(), 60) << red.name().toStdString();
    const QColor blue = shownLeft.pixelColor(leftKnob->mapTo(left->GetGraphicsView(), leftDot));
    EXPECT_GT(blue.blue(), 200) << blue.name().toStdString();
    EXPECT_LT(blue.red(), 60) << blue.name().toStdString();
    // the knob's pair differs graphically and is marked in both views
    auto* marker = dynamic_cast<CZVDiagramMarker*>(frame().Env().FindDiagramMarker(node));
    ASSERT_NE(marker, nullptr);
    CGIControl* leftItem = itemNamed(*left, "Speed");
    CGIControl* rightItem = itemNamed(*right, "Speed");
    const SDiagramItem* knobRow = nullptr;
    for (const SDiagramItem& item : marker->GetItems())
        if (item.left == leftItem && item.right == rightItem) knobRow = &item;
    ASSERT_NE(knobRow, nullptr);
    EXPECT_TRUE(knobRow->differsGraphically);
    EXPECT_NE(left->GetMark(leftItem), nullptr);
    EXPECT_NE(right->GetMark(rightItem), nullptr);
}

TEST_F(PanelProgram, MergeViewKnobTurnsAndTheHostHearsIt)
{
    QTest::qWait(20);
    s_presenter.oneTimeAnswer = QlOneTime::No; // Start merge takes nothing automatically
    frame().SendMessage(WM_COMMAND, ZVCmd::StartMerge);
    QTest::qWait(30);
    ASSERT_TRUE(document()->GetManager().testStateFlags(ZVManagerFlag::MergeStarted))
        << ::testing::PrintToString(s_presenter.messages);
    IZVTreeNode* node = nodeNamed<IPanelDiagram>("Dashboard");
    ASSERT_NE(node, nullptr);
    ASSERT_TRUE(rightClickAndChoose(node, "Merge graphically"));
    QTest::qWait(80);
    CZVGEView* merge = nullptr;
    for (CMDIChildWnd* child : frame().GetMDIChildren())
        for (CView* v : child->GetViews())
            if (auto* gv = dynamic_cast<CZVGEView*>(v); gv && gv->GetSide() == 4) merge = gv;
    ASSERT_NE(merge, nullptr);
    ASSERT_TRUE(merge->GetGIChart()->IsInEditMode());
    CBubbleKnobCtrl* knob = controlOf(*merge, "Speed");
    ASSERT_NE(knob, nullptr);
    merge->SetZoom(1.0);
    QTest::qWait(30);
    EXPECT_TRUE(drag(*knob, QPoint(knob->width() / 2, 5)));
    EXPECT_NEAR(knob->m_value, 50.0f, 1.0f);
    CGEControlHost* host = merge->GetControlHosts().Find(itemNamed(*merge, "Speed"));
    EXPECT_EQ(host->GetValueChangeCount(), 1);
    EXPECT_FLOAT_EQ(host->GetLastFloatValue(), knob->m_value);
}
} // namespace
} // namespace programtest

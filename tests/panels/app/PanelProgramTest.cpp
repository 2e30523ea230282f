// The program on the panel fixture: the panel diagram's views show its knob and slider as live
// controls; only the merge view's knob turns under the mouse, and the host hears it.
#include "tests/diagrams/marker/ProgramFixture.h"

#include <QScrollBar>

#include "gemdi/app/CZeltaVineApp.h"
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

// The program on the panel fixture: the panel diagram's views show its knob and slider as live
// controls; only the merge view's knob turns under the mouse, and the host hears it.
#include "tests/diagrams/marker/ProgramFixture.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QPainter>
#include <QScrollBar>

#include "gemdi/app/CZeltaVineApp.h"
#include "gemdi/panels/CAnalogMeterHQCtrl.h"
#include "gemdi/panels/CBitmapLEDCtrl.h"
#include "gemdi/panels/CLevelIndicatorCtrl.h"
#include "gemdi/panels/CRoundGaugeCtrl.h"
#include "gemdi/panels/CBitmapLEDSettingsPage.h"
#include "gemdi/panels/CBubbleKnobCtrl.h"
#include "gemdi/panels/CDigital7SegmentsDisplayCtrl.h"
#include "gemdi/panels/CGEAXManager.h"
#include "gemdi/panels/CMatrixDigitalDisplayCtrl.h"
#include "gemdi/panels/COnOffSwitchCtrl.h"
#include "gemdi/res/ZVPanelPictures.h"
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
    static CBubbleKnobCtrl* controlOf(CGEView& view, const std::string& name) { return control<CBubbleKnobCtrl>(view, name); }
    template <class C>
    static C* control(CGEView& view, const std::string& name)
    {
        CGEControlHost* host = view.GetControlHosts().Find(itemNamed(view, name));
        return host ? dynamic_cast<C*>(host->GetControl()) : nullptr;
    }
    // The view's pixels as the user sees them, with the place of a control's point in them.
    static QImage shot(CZVGEView& view, const char* name)
    {
        const QImage shown = regionOf(frame().grab().toImage(), &view);
        shown.save(QString::fromLatin1(ZV_SHOT_DIR "/") + QString::fromLatin1(name) + ".png");
        return shown;
    }
    // Scrolled to the diagram's top left, where the knob, the switch and the displays are.
    static void reveal(CZVGEView& view)
    {
        view.GetGraphicsView()->horizontalScrollBar()->setValue(view.GetGraphicsView()->horizontalScrollBar()->minimum());
        view.GetGraphicsView()->verticalScrollBar()->setValue(view.GetGraphicsView()->verticalScrollBar()->minimum());
        QTest::qWait(30);
    }
    static QPoint at(CZVGEView& view, QWidget& control, QPoint p) { return control.mapTo(view.GetGraphicsView(), p); }
    static CZVGEView* mergeView()
    {
        for (CMDIChildWnd* child : frame().GetMDIChildren())
            for (CView* v : child->GetViews())
                if (auto* gv = dynamic_cast<CZVGEView*>(v); gv && gv->GetSide() == 4) return gv;
        return nullptr;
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
    ASSERT_EQ(view->GetControlHosts().Count(), 9u); // every control item, with a control or not
    CBubbleKnobCtrl* knob = controlOf(*view, "Speed");
    CBubbleKnobCtrl* slider = controlOf(*view, "Volume");
    ASSERT_NE(knob, nullptr);
    ASSERT_NE(slider, nullptr);
    EXPECT_TRUE(slider->IsSlider());
    view->SetZoom(1.0);
    reveal(*view);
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

TEST_F(PanelProgram, ComparedViewShowsTheSmallControlsAndTheirValues)
{
    IZVTreeNode* node = nodeNamed<IPanelDiagram>("Dashboard");
    ASSERT_NE(node, nullptr);
    CZVGEView* view = viewOf(node, "View left diagram", elementNamed<IPanelDiagram>(document()->GetManager().getLeftProject(), "Dashboard"));
    ASSERT_NE(view, nullptr);
    view->SetZoom(1.0);
    reveal(*view);
    auto* power = control<COnOffSwitchCtrl>(*view, "Power");
    auto* alarm = control<CBitmapLEDCtrl>(*view, "Alarm");
    auto* reading = control<CDigital7SegmentsDisplayCtrl>(*view, "Reading");
    auto* message = control<CMatrixDigitalDisplayCtrl>(*view, "Message");
    ASSERT_TRUE(power && alarm && reading && message);
    // the defaults: the lever off, the lamp dark red, both displays blank
    const QImage before = shot(*view, "panel_small_defaults");
    const QImage& off = ZVPanelPicture(347);
    const int left = COnOffSwitchCtrl::PictureLeft(power->width(), 1.0f, off.width());
    EXPECT_EQ(before.pixel(at(*view, *power, QPoint(left + 16, 44))), off.pixel(16, 44));
    EXPECT_EQ(before.pixelColor(at(*view, *alarm, QPoint(6, 6))), QColor(110, 0, 0));
    const QPoint lit = ZVSegmentProbe(3, false); // segment d of a cell
    EXPECT_EQ(before.pixel(at(*view, *reading, QPoint(80, 0) + lit)), ZVPanelPicture(431).pixel(lit)); // a blank LCD cell
    // the editor pushes values through the bridge
    CGEAXManager& bridge = *CGEAXManager::Instance();
    auto windowOf = [&](const char* name) { return view->GetControlHosts().Find(itemNamed(*view, name))->GetAXWindow(); };
    bridge.SetBoolValue(windowOf("Power"), true, "OnOffSwitch");
    bridge.SetBoolValue(windowOf("Alarm"), true, "Led");
    bridge.SetStringValue(windowOf("Reading"), "3.14", "DigitalDisplay");
    bridge.SetStringValue(windowOf("Message"), "HELLO", "MatrixDisplay");
    QTest::qWait(30);
    const QImage after = shot(*view, "panel_small_values");
    const QImage& on = ZVPanelPicture(335);
    EXPECT_EQ(after.pixel(at(*view, *power, QPoint(left + 16, 4))), on.pixel(16, 4));
    EXPECT_NE(on.pixel(16, 4), off.pixel(16, 4));
    EXPECT_EQ(after.pixelColor(at(*view, *alarm, QPoint(6, 6))), QColor(255, 0, 0));
    // "3.14" in five LCD cells: the 4 in the last cell, the dot after the 3 at (60 - 3, 27)
    const QImage& lcd = ZVPanelPicture(431);
    const QPoint four = ZVSegmentProbe(5, false);
    EXPECT_EQ(after.pixel(at(*view, *reading, QPoint(80, 0) + four)), lcd.pixel(QPoint(20 * ('4' - 32), 0) + four));
    EXPECT_EQ(after.pixel(at(*view, *reading, QPoint(58, 28))), lcd.pixel(20 * ('.' - 32) + 18, 28));
    EXPECT_NE(lcd.pixel(20 * ('.' - 32) + 18, 28), lcd.pixel(18, 28));
    // "HELLO" cut to three cells of 22: H's first column lit in the top row
    EXPECT_EQ(after.pixelColor(at(*view, *message, ZVMatrixDotCentre(22, 0, 0))), QColor(Qt::black));
    EXPECT_EQ(message->GetText(), QStringLiteral("HELLO"));
    // a compared side is never edited: a click leaves the switch as it is
    QTest::mouseClick(power, Qt::LeftButton, {}, QPoint(50, 20));
    EXPECT_EQ(power->m_state, 1);
}

TEST_F(PanelProgram, ComparedViewShowsTheScaleControlsAtTheirValues)
{
    const QSize frameSize = frame().size();
    frame().resize(1800, 1500); // a quarter that shows the whole panel
    QTest::qWait(30);
    IZVTreeNode* node = nodeNamed<IPanelDiagram>("Dashboard");
    ASSERT_NE(node, nullptr);
    CZVGEView* view = viewOf(node, "View right diagram", elementNamed<IPanelDiagram>(document()->GetManager().getRightProject(), "Dashboard"));
    ASSERT_NE(view, nullptr);
    view->SetZoom(1.0);
    auto* gauge = control<CRoundGaugeCtrl>(*view, "Pressure");
    auto* meter = control<CAnalogMeterHQCtrl>(*view, "Load");
    auto* tank = control<CLevelIndicatorCtrl>(*view, "Tank");
    ASSERT_TRUE(gauge && meter && tank);
    // the editor pushes the values: the gauge's as a float, the meter's as a double
    CGEAXManager& bridge = *CGEAXManager::Instance();
    auto windowOf = [&](const char* name) { return view->GetControlHosts().Find(itemNamed(*view, name))->GetAXWindow(); };
    bridge.SetDoubleValue(windowOf("Pressure"), 70.0, "Gauge");
    bridge.SetDoubleValue(windowOf("Load"), 50.0, "Meter");
    bridge.SetDoubleValue(windowOf("Tank"), 60.0, "LevelIndicator");
    reveal(*view);
    const QImage shown = shot(*view, "panel_scale_controls");
    const auto& g = gauge->GetGeometry();
    const double a = gauge->ValueAngle(70.0) * 3.1415926535 / 180.0;
    const QPoint onNeedle(int(std::lround(g.cx + 20 * std::cos(a))), int(std::lround(g.cy - 20 * std::sin(a))));
    EXPECT_EQ(shown.pixelColor(at(*view, *gauge, onNeedle)), QColor(0, 0, 0xC0));
    QPoint base, tip;
    ASSERT_TRUE(meter->NeedleLine(base, tip));
    EXPECT_EQ(tip.x(), meter->width() / 2); // 50 of 0 to 100 stands straight up
    EXPECT_EQ(shown.pixelColor(at(*view, *meter, (base + tip) / 2)), QColor(255, 255, 0));
    // the liquid up to its ring: below the surface liquid-coloured, above it the empty tank
    const auto f = tank->Figure(tank->width(), tank->height());
    if (tank->mapTo(view->GetGraphicsView(), QPoint(0, f.C.bottom)).y() < view->GetGraphicsView()->viewport()->height()) {
        const QColor liquid = shown.pixelColor(at(*view, *tank, QPoint(tank->width() / 3, (f.C.top + f.C.bottom) / 2 + 2)));
        EXPECT_GT(liquid.blue(), liquid.red()) << liquid.name().toStdString();
        EXPECT_EQ(shown.pixelColor(at(*view, *tank, QPoint(tank->width() / 3, f.C.top - 4))), QColor(0xC0, 0xC0, 0xC0));
    }
    frame().resize(frameSize);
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
    ASSERT_EQ(merge, mergeView());
    ASSERT_NE(knob, nullptr);
    merge->SetZoom(1.0);
    QTest::qWait(30);
    reveal(*merge);
    EXPECT_TRUE(drag(*knob, QPoint(knob->width() / 2, 5)));
    EXPECT_NEAR(knob->m_value, 50.0f, 1.0f);
    CGEControlHost* host = merge->GetControlHosts().Find(itemNamed(*merge, "Speed"));
    EXPECT_EQ(host->GetValueChangeCount(), 1);
    EXPECT_FLOAT_EQ(host->GetLastFloatValue(), knob->m_value);

    // the switch flips under a click and the host hears it
    auto* power = control<COnOffSwitchCtrl>(*merge, "Power");
    ASSERT_NE(power, nullptr);
    const int before = power->m_state;
    QTest::mouseClick(power, Qt::LeftButton, {}, QPoint(50, 20));
    EXPECT_NE(power->m_state, before);
    CGEControlHost* powerHost = merge->GetControlHosts().Find(itemNamed(*merge, "Power"));
    EXPECT_EQ(powerHost->GetValueChangeCount(), 1);
    EXPECT_EQ(powerHost->GetLastBoolValue(), power->m_state != 0);
    // the LED's settings page turns the lamp green
    CGEControlHost* alarmHost = merge->GetControlHosts().Find(itemNamed(*merge, "Alarm"));
    ASSERT_NE(alarmHost, nullptr);
    auto* alarm = control<CBitmapLEDCtrl>(*merge, "Alarm");
    std::vector<QWidget*> pages;
    CGEAXManager::Instance()->GetPropertyPages(pages, alarmHost);
    ASSERT_FALSE(pages.empty());
    auto* page = dynamic_cast<CBitmapLEDSettingsPage*>(pages.front());
    ASSERT_NE(page, nullptr);
    page->OnInitDialog();
    auto* colours = page->Item<QComboBox>(1211);
    colours->setCurrentIndex(colours->findText(QStringLiteral("Green")));
    page->Item<QAbstractButton>(1219)->click(); // "On"
    page->UpdateData(true);
    page->OnApply();
    for (QWidget* p : pages) delete p;
    QTest::qWait(30);
    EXPECT_EQ(alarm->m_color, 0);
    const QImage shown = shot(*merge, "panel_merge_led_green");
    EXPECT_EQ(shown.pixelColor(at(*merge, *alarm, QPoint(6, 6))), QColor(0, 230, 0));

    // the meter's maximum written as its settings page writes it: the needle moves left
    auto* meter = control<CAnalogMeterHQCtrl>(*merge, "Load");
    ASSERT_NE(meter, nullptr);
    auto needleTip = [meter] {
        QImage image(meter->size(), QImage::Format_RGB32);
        QPainter painter(&image);
        meter->PaintInto(painter);
        QPoint base, tip;
        EXPECT_TRUE(meter->NeedleLine(base, tip));
        return tip;
    };
    ASSERT_TRUE(meter->SetProperty(13, COleVariant::R8(50.0)));
    const QPoint at50 = needleTip();
    ASSERT_TRUE(meter->SetProperty(11, COleVariant::R4(200.0f)));
    const QPoint tip = needleTip();
    EXPECT_LT(tip.x(), at50.x());
}
} // namespace
} // namespace programtest

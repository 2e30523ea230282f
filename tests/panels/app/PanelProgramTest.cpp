// The program on the panel fixture: the panel diagram's views show its knob and slider as live
// controls; only the merge view's knob turns under the mouse, and the host hears it.
#include "tests/diagrams/marker/ProgramFixture.h"

#include <functional>
#include <memory>

#include <QAbstractButton>
#include <QComboBox>
#include <QGraphicsItem>
#include <QGraphicsView>
#include <QPainter>
#include <QScrollBar>

#include "gemdi/app/CZeltaVineApp.h"
#include "gemdi/browser/frame/CZVMainFrameEnv.h"
#include "gemdi/diagrams/marker/CZVDiagramMarker.h"
#include "gemdi/panels/CAnalogMeterHQCtrl.h"
#include "gemdi/panels/CBitmapLEDCtrl.h"
#include "gemdi/panels/CLevelIndicatorCtrl.h"
#include "gemdi/panels/CRoundGaugeCtrl.h"
#include "gemdi/panels/CBitmapLEDSettingsPage.h"
#include "gemdi/panels/CBubbleKnobCtrl.h"
#include "gemdi/panels/CDigital7SegmentsDisplayCtrl.h"
#include "gemdi/panels/CGEAXManager.h"
#include "gemdi/panels/CBubbleKnobSettingsPage.h"
#include "gemdi/panels/CGEAXPropertyPage.h"
#include "gemdi/panels/propertybrowser/CGEColorPicker.h"
#include "gemdi/panels/propertybrowser/CGEPropBrowseWnd.h"
#include "gemdi/panels/propertybrowser/CGEPropertyBrowserPage.h"
#include "gemdi/panels/propertybrowser/GEEditorDialogs.h"
#include <QDir>
#include "platform/fx/CPropertyPage.h"
#include "platform/geditor/CGEPropertySheet.h"
#include "platform/geditor/GECommands.h"
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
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

// Runs the whole program on a left and a right panel project and checks the controls in its
// diagram views. A test finds the "Dashboard" tree node, opens a view from its context menu, looks
// a control up by item name through the view's hosts, and then compares member values and pixels
// of a frame grab. Values change through the mouse, through the CGEAXManager bridge or through a
// property sheet, whose modal run is replaced by a callback set beforehand and removed afterwards.
// Program, document and a started merge are shared by the suite, while the diagram windows are
// closed after each test.
const std::string kPanel = ZV_FIXTURES "/panel/";

class PanelProgram : public ProgramTest {
protected:
    static void SetUpTestSuite()
    {
        // Has to come before startProgram, because the hooks are meant for the startup that call
        // performs.
        CZeltaVineApp::SetStartupHooks({&CGEAXManager::Register}); // as main sets them
        // With IgnoreGraphDiffs at 0 graphical differences count, which
        // StoredSettingsShowAndDifferGraphically needs for its knob row.
        startProgram(kPanel, {"-recursive", "-IgnoreGraphDiffs=0", kPanel + "left/Panel.zvp", kPanel + "right/Panel.zvp"});
    }
    // Closes the child windows that hold a diagram view, so the next test opens its own. The
    // document stays as it is, and a merge started by one test is still running in the next.
    void TearDown() override
    {
        for (CMDIChildWnd* child : frame().GetMDIChildren())
            for (CView* view : child->GetViews())
                if (dynamic_cast<CZVGEView*>(view)) child->DestroyWindow();
        // Lets the event loop finish the closing before another test searches the windows.
        QTest::qWait(20);
    }
    // Chooses the entry on the node's row and then looks for the view of the given diagram. The
    // diagram must be the element of the side that the entry opens. Null when the node is null,
    // the entry cannot be chosen or no such view appears.
    static CZVGEView* viewOf(IZVTreeNode* node, const char* entry, IDObject* diagram)
    {
        if (!node || !rightClickAndChoose(node, entry)) return nullptr;
        // The view is looked up after the event loop has had time to open and lay out its window.
        QTest::qWait(60);
        return findDiagramView(diagram);
    }
    // "Merge graphically" on the node's row: the merge view, or null.
    static CZVGEView* mergeViewOf(IZVTreeNode* node)
    {
        if (!node || !rightClickAndChoose(node, "Merge graphically")) return nullptr;
        QTest::qWait(80);
        // The menu command hands back no view, so the open windows are searched. Side 4 is the
        // merge view.
        for (CMDIChildWnd* child : frame().GetMDIChildren())
            for (CView* v : child->GetViews())
                if (auto* gv = dynamic_cast<CZVGEView*>(v); gv && gv->GetSide() == 4) return gv;
        return nullptr;
    }
    // Finds a control item by its name attribute, the first match winning. The view must already
    // have a chart, which is used here without a check.
    static CGIControl* itemNamed(CGEView& view, const std::string& name)
    {
        for (CGIObject* object : view.GetGIChart()->GetElementList())
            if (auto* c = dynamic_cast<CGIControl*>(object); c && c->getAttr("name") == name) return c;
        return nullptr;
    }
    static CBubbleKnobCtrl* controlOf(CGEView& view, const std::string& name) { return control<CBubbleKnobCtrl>(view, name); }
    // Goes from name to item, from item to host and from host to control. The result is null when
    // the item has no host or when the control is of another class than C, so a test that expects
    // the wrong class fails on its null check.
    template <class C>
    static C* control(CGEView& view, const std::string& name)
    {
        CGEControlHost* host = view.GetControlHosts().Find(itemNamed(view, name));
        return host ? dynamic_cast<C*>(host->GetControl()) : nullptr;
    }
    // The view's pixels as the user sees them, with the place of a control's point in them.
    static QImage shot(CZVGEView& view, const char* name)
    {
        // The whole frame is grabbed and the view's part cut out, so the controls appear as they
        // are composed on screen.
        const QImage shown = regionOf(frame().grab().toImage(), &view);
        shown.save(QString::fromLatin1(ZV_SHOT_DIR "/") + QString::fromLatin1(name) + ".png");
        return shown;
    }
    // Scrolled to the diagram's top left, where the knob, the switch and the displays are.
    static void reveal(CZVGEView& view)
    {
        // The minimum is used and not 0, because a graphics view's scroll range may start at a
        // negative value.
        view.GetGraphicsView()->horizontalScrollBar()->setValue(view.GetGraphicsView()->horizontalScrollBar()->minimum());
        view.GetGraphicsView()->verticalScrollBar()->setValue(view.GetGraphicsView()->verticalScrollBar()->minimum());
        // Hosts and pixels are read after this, so scrolling and repainting get time to finish.
        QTest::qWait(30);
    }
    // Turns a point inside a control into a pixel position in a shot() image. This fits because
    // the graphics view begins at the top left of the view that shot() cuts out.
    static QPoint at(CZVGEView& view, QWidget& control, QPoint p) { return control.mapTo(view.GetGraphicsView(), p); }
    // Starts the merge unless it runs, declining the one-time question.
    static void startMergeOnce()
    {
        // The answer must be in place first: SendMessage returns when the command is done, so the
        // question comes up during the call.
        s_presenter.oneTimeAnswer = QlOneTime::No;
        // The document is shared by the suite, so an earlier test may have started the merge
        // already; the command is then left out.
        if (!document()->GetManager().testStateFlags(ZVManagerFlag::MergeStarted)) frame().SendMessage(WM_COMMAND, ZVCmd::StartMerge);
        QTest::qWait(30);
    }
    // The grid of the sheet's last page (its properties), once laid out in the sheet so that its rows
    // can be clicked; null, with a failure, otherwise.
    static CGEPropBrowseWnd* laidOutPropertiesGrid(CGEPropertySheet& sheet)
    {
        // The properties page is a wrapper: the browser page with the grid is embedded in it. The
        // sheet must have at least one page, since back() on an empty list is undefined.
        auto* properties = dynamic_cast<CGEAXPropertyPage*>(sheet.GetPages().back());
        auto* browser = properties ? dynamic_cast<CGEPropertyBrowserPage*>(properties->GetEmbeddedPage()) : nullptr;
        CGEPropBrowseWnd* grid = browser ? browser->GetGrid() : nullptr;
        // The comma operator records the failure first and then makes nullptr the returned value.
        if (!grid) return ADD_FAILURE() << "no grid", nullptr;
        // Row rectangles are of use for clicks once the grid is visible and has its height.
        // Waiting on both, for up to five seconds, is steadier than a fixed delay.
        if (!QTest::qWaitFor([&] { return grid->isVisible() && grid->viewport()->height() > 200; }, 5000))
            return ADD_FAILURE() << "grid not laid out", nullptr;
        return grid;
    }
    // Searches as mergeViewOf does but opens nothing, so a test can confirm which merge view is
    // open.
    static CZVGEView* mergeView()
    {
        for (CMDIChildWnd* child : frame().GetMDIChildren())
            for (CView* v : child->GetViews())
                if (auto* gv = dynamic_cast<CZVGEView*>(v); gv && gv->GetSide() == 4) return gv;
        return nullptr;
    }
    // Presses, moves and releases at one point and tells whether the value changed. A point that
    // stands for the present value also gives false, so a test for ignored drags needs a target
    // away from it: the knob at 0 is dragged to the top, which means 50.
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
    // The element comes from the left project because the name "Dashboard" exists on both sides
    // and the entry opens the left one.
    CZVGEView* view = viewOf(node, "View left diagram", elementNamed<IPanelDiagram>(document()->GetManager().getLeftProject(), "Dashboard"));
    ASSERT_NE(view, nullptr);
    ASSERT_EQ(view->GetControlHosts().Count(), 9u); // every control item, with a control or not
    CBubbleKnobCtrl* knob = controlOf(*view, "Speed");
    CBubbleKnobCtrl* slider = controlOf(*view, "Volume");
    ASSERT_NE(knob, nullptr);
    ASSERT_NE(slider, nullptr);
    EXPECT_TRUE(slider->IsSlider());
    // Zoom 1 makes the pixel positions below hold, and reveal brings the knob into the grabbed
    // area.
    view->SetZoom(1.0);
    reveal(*view);
    const QImage window = frame().grab().toImage();
    const QImage shown = regionOf(window, view);
    shown.save(QString::fromLatin1(ZV_SHOT_DIR "/panel_left_view.png"));
    // IndicatorCentre is in the control's own coordinates and is mapped to the graphics view
    // before it can index the image.
    const QPoint knobAt = knob->mapTo(view->GetGraphicsView(), knob->IndicatorCentre());
    const QColor dot = shown.pixelColor(knobAt);
    // Limits and not an exact colour, so shading of the dot does not matter. The slider's thumb
    // below is compared exactly.
    EXPECT_GT(dot.blue(), 200) << dot.name().toStdString();
    EXPECT_LT(dot.red(), 60) << dot.name().toStdString();
    const QPoint thumb = slider->mapTo(view->GetGraphicsView(), slider->IndicatorCentre());
    EXPECT_EQ(shown.pixelColor(thumb), QColor(255, 0, 0));
    // zoom 2: the knob covers the item's doubled rectangle
    const QSize at1 = knob->size();
    view->SetZoom(2.0);
    // Two pixels of tolerance cover rounding: the size at zoom 1 is already rounded and is then
    // doubled.
    EXPECT_NEAR(knob->width(), 2 * at1.width(), 2);
    EXPECT_NEAR(knob->height(), 2 * at1.height(), 2);
    // a compared side is never edited
    EXPECT_FALSE(drag(*knob, QPoint(knob->width() / 2, 5)));
    // scrolled out of sight, a value write repaints nothing
    view->SetZoom(8.0);
    QScrollBar* bar = view->GetGraphicsView()->verticalScrollBar();
    bar->setValue(bar->maximum());
    // Cleared so that a repaint would show as a set flag. The write itself must succeed, and the
    // flag must still be clear after it.
    knob->SetModifiedFlag(false);
    ASSERT_TRUE(knob->SetProperty(11, COleVariant::R4(20.0f)));
    EXPECT_FALSE(knob->IsModified());
    // the exported picture shows the knob
    const QImage picture = view->RenderPicture(1.0);
    // The view is at zoom 8 and scrolled to the bottom at this point, so the check also shows that
    // the picture depends on neither.
    const QRectF scene = view->GetScene()->sceneRect();
    // The knob's item begins at (1000, 1000) in hundredths of a millimetre. With a scene starting
    // at 0 that would be 1000 * 96 / 2540, about pixel 38; the scene's own corner is taken off
    // first.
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
    // One command opens both sides, so the two views are told apart by the node's left and right
    // elements.
    CZVGEView* left = findDiagramView(node->getLeftElement());
    CZVGEView* right = findDiagramView(node->getRightElement());
    ASSERT_NE(left, nullptr);
    ASSERT_NE(right, nullptr);
    left->SetZoom(1.0);
    right->SetZoom(1.0);
    reveal(*left);
    reveal(*right);
    CBubbleKnobCtrl* leftKnob = controlOf(*left, "Speed");
    CBubbleKnobCtrl* rightKnob = controlOf(*right, "Speed");
    ASSERT_NE(leftKnob, nullptr);
    ASSERT_NE(rightKnob, nullptr);
    EXPECT_FLOAT_EQ(leftKnob->m_maximumValue, 100.0f);
    EXPECT_FLOAT_EQ(leftKnob->m_value, 0.0f);
    // Colours are stored with red in the lowest byte: 0xFF0000 is blue and 0x0000FF is red.
    EXPECT_EQ(leftKnob->m_dotColor, 0xFF0000u);
    EXPECT_FLOAT_EQ(rightKnob->m_maximumValue, 10.0f);
    EXPECT_FLOAT_EQ(rightKnob->m_value, 5.0f);
    EXPECT_EQ(rightKnob->m_dotColor, 0x0000FFu);
    EXPECT_FLOAT_EQ(controlOf(*right, "Volume")->m_value, 75.0f);
    // One grab serves both views, so they are compared in the same state of the window.
    const QImage window = frame().grab().toImage();
    window.save(QString::fromLatin1(ZV_SHOT_DIR "/panel_stored_settings.png"));
    // the right dot is red, at the top of the scale; the left one blue, down at the scale's start
    const QImage shownRight = regionOf(window, right), shownLeft = regionOf(window, left);
    const QPoint rightDot = rightKnob->IndicatorCentre(), leftDot = leftKnob->IndicatorCentre();
    // The right value is 5 of 0 to 10, half the scale, which puts the dot at the top centre. The
    // left value 0 is the scale's start at the lower left. Pixel rows grow downwards, so a smaller
    // y is higher up.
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
    // The row is found by its pair of item pointers. A row that held just one of the two items
    // would mean the knobs were not matched with each other, and it would not be accepted.
    for (const SDiagramItem& item : marker->GetItems())
        if (item.left == leftItem && item.right == rightItem) knobRow = &item;
    ASSERT_NE(knobRow, nullptr);
    EXPECT_TRUE(knobRow->differsGraphically);
    // A mark is kept per view and item, so both sides are asked.
    EXPECT_NE(left->GetMark(leftItem), nullptr);
    EXPECT_NE(right->GetMark(rightItem), nullptr);
}

// The right side's stored strings of the small and the scale controls are applied as the view makes
// them; the left view, without strings, shows the defaults.
TEST_F(PanelProgram, StoredStringsOfTheOtherControlsShow)
{
    IZVTreeNode* node = nodeNamed<IPanelDiagram>("Dashboard");
    ASSERT_NE(node, nullptr);
    ASSERT_TRUE(rightClickAndChoose(node, "View all diagrams"));
    QTest::qWait(80);
    CZVGEView* left = findDiagramView(node->getLeftElement());
    CZVGEView* right = findDiagramView(node->getRightElement());
    ASSERT_NE(left, nullptr);
    ASSERT_NE(right, nullptr);
    // Both views are prepared before the loop over the sides, because the pixel check there needs
    // zoom 1 and a visible lamp.
    for (CZVGEView* view : {left, right}) {
        view->SetZoom(1.0);
        reveal(*view);
    }
    // What one side is expected to show, so that the same checks run on both. The gauge, meter and
    // tank values are kept as double and narrowed where the control stores a float.
    struct SSide {
        CZVGEView* view;
        int power, alarm, alarmColour;
        const char *reading, *message;
        double gauge, meter, tank;
    };
    // The left row holds the controls' defaults, and the tank's default is 20, not 0. Lamp colour
    // 2 is red and 0 is green, so the left lamp is red and off, the right one green and on.
    for (const SSide& side : {SSide{left, 0, 0, 2, "", "", 0.0, 0.0, 20.0}, SSide{right, 1, 1, 0, "3.14", "HELLO", 50.0, 50.0, 50.0}}) {
        CZVGEView& view = *side.view;
        auto* power = control<COnOffSwitchCtrl>(view, "Power");
        auto* alarm = control<CBitmapLEDCtrl>(view, "Alarm");
        auto* reading = control<CDigital7SegmentsDisplayCtrl>(view, "Reading");
        auto* message = control<CMatrixDigitalDisplayCtrl>(view, "Message");
        auto* gauge = control<CRoundGaugeCtrl>(view, "Pressure");
        auto* meter = control<CAnalogMeterHQCtrl>(view, "Load");
        auto* tank = control<CLevelIndicatorCtrl>(view, "Tank");
        // One missing or wrongly typed control stops the test here, before the pointers are used.
        ASSERT_TRUE(power && alarm && reading && message && gauge && meter && tank);
        const char* name = side.view == left ? "left" : "right";
        EXPECT_EQ(power->m_state, side.power) << name;
        EXPECT_EQ(alarm->m_state, side.alarm) << name;
        EXPECT_EQ(alarm->m_color, side.alarmColour) << name;
        EXPECT_EQ(reading->m_displayedString, QString::fromLatin1(side.reading)) << name;
        EXPECT_EQ(message->GetText(), QString::fromLatin1(side.message)) << name;
        EXPECT_FLOAT_EQ(gauge->m_value, float(side.gauge)) << name;
        EXPECT_DOUBLE_EQ(meter->m_value, side.meter) << name;
        EXPECT_FLOAT_EQ(tank->m_currentValue, float(side.tank)) << name;
        // the lamp as shown: lit green on the right, dark red on the left
        const QImage shown = shot(view, side.view == left ? "panel_stored_left" : "panel_stored_right");
        // This pixel depends on state and colour together: red and off gives (110, 0, 0), green
        // and on gives (0, 230, 0). A string applied by half would show another colour.
        EXPECT_EQ(shown.pixelColor(at(view, *alarm, QPoint(6, 6))), side.view == left ? QColor(110, 0, 0) : QColor(0, 230, 0)) << name;
    }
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
    // Picture 347 is the switch with the lever off, picture 335 further down the one with the
    // lever on.
    const QImage& off = ZVPanelPicture(347);
    // The picture need not start at the control's left edge. PictureLeft gives the column where it
    // begins for this width at scale 1, and picture columns are added to that.
    const int left = COnOffSwitchCtrl::PictureLeft(power->width(), 1.0f, off.width());
    EXPECT_EQ(before.pixel(at(*view, *power, QPoint(left + 16, 44))), off.pixel(16, 44));
    EXPECT_EQ(before.pixelColor(at(*view, *alarm, QPoint(6, 6))), QColor(110, 0, 0));
    const QPoint lit = ZVSegmentProbe(3, false); // segment d of a cell
    // The display has five cells of 20 pixels, so x = 80 is the start of the last one. The blank
    // cell is compared with the picture's first cell, which belongs to the space character.
    EXPECT_EQ(before.pixel(at(*view, *reading, QPoint(80, 0) + lit)), ZVPanelPicture(431).pixel(lit)); // a blank LCD cell
    // the editor pushes values through the bridge
    CGEAXManager& bridge = *CGEAXManager::Instance();
    // The bridge addresses a control by its window and not by its item. The names used must have a
    // host, since the result of Find is used without a check.
    auto windowOf = [&](const char* name) { return view->GetControlHosts().Find(itemNamed(*view, name))->GetAXWindow(); };
    // The last argument names the kind of control. These writes take effect in a compared view
    // too, while the click at the end of the test does not.
    bridge.SetBoolValue(windowOf("Power"), true, "OnOffSwitch");
    bridge.SetBoolValue(windowOf("Alarm"), true, "Led");
    bridge.SetStringValue(windowOf("Reading"), "3.14", "DigitalDisplay");
    bridge.SetStringValue(windowOf("Message"), "HELLO", "MatrixDisplay");
    QTest::qWait(30);
    const QImage after = shot(*view, "panel_small_values");
    const QImage& on = ZVPanelPicture(335);
    EXPECT_EQ(after.pixel(at(*view, *power, QPoint(left + 16, 4))), on.pixel(16, 4));
    // Guards the probe: at (16, 4) the two pictures must differ, or the check before it could not
    // tell on from off.
    EXPECT_NE(on.pixel(16, 4), off.pixel(16, 4));
    // Switching on leaves the colour at its default red, so the lamp goes from (110, 0, 0) to
    // (255, 0, 0).
    EXPECT_EQ(after.pixelColor(at(*view, *alarm, QPoint(6, 6))), QColor(255, 0, 0));
    // "3.14" in five LCD cells: the 4 in the last cell, the dot after the 3 at (60 - 3, 27)
    const QImage& lcd = ZVPanelPicture(431);
    const QPoint four = ZVSegmentProbe(5, false);
    // The picture holds one 20-pixel cell per character, starting with the space at code 32. '4'
    // is code 52, so its cell begins at 20 * (52 - 32) = 400.
    EXPECT_EQ(after.pixel(at(*view, *reading, QPoint(80, 0) + four)), lcd.pixel(QPoint(20 * ('4' - 32), 0) + four));
    // The dot takes no cell of its own: 3, 1 and 4 fill the cells at 40, 60 and 80. x = 58 is
    // column 18 of the 3's cell, and in the picture it is column 18 of the '.' cell, 20 * 14 + 18
    // = 298.
    EXPECT_EQ(after.pixel(at(*view, *reading, QPoint(58, 28))), lcd.pixel(20 * ('.' - 32) + 18, 28));
    // At the probed pixel the dot's cell must differ from a blank cell, otherwise the check above
    // would pass without a dot.
    EXPECT_NE(lcd.pixel(20 * ('.' - 32) + 18, 28), lcd.pixel(18, 28));
    // "HELLO" cut to three cells of 22: H's first column lit in the top row
    EXPECT_EQ(after.pixelColor(at(*view, *message, ZVMatrixDotCentre(22, 0, 0))), QColor(Qt::black));
    // Cutting affects the drawing; the control keeps the full text.
    EXPECT_EQ(message->GetText(), QStringLiteral("HELLO"));
    // a compared side is never edited: a click leaves the switch as it is
    QTest::mouseClick(power, Qt::LeftButton, {}, QPoint(50, 20));
    // Still 1, the state set through the bridge, so the click changed nothing.
    EXPECT_EQ(power->m_state, 1);
}

TEST_F(PanelProgram, ComparedViewShowsTheScaleControlsAtTheirValues)
{
    // The frame is shared by the suite, so its size is kept here and put back at the end.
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
    // Looks up the window by item name, as the bridge needs it; a name without a host must not be
    // passed.
    auto windowOf = [&](const char* name) { return view->GetControlHosts().Find(itemNamed(*view, name))->GetAXWindow(); };
    bridge.SetDoubleValue(windowOf("Pressure"), 70.0, "Gauge");
    bridge.SetDoubleValue(windowOf("Load"), 50.0, "Meter");
    bridge.SetDoubleValue(windowOf("Tank"), 60.0, "LevelIndicator");
    // Scrolling comes after the values are pushed, and the wait inside it also gives the controls
    // time to repaint before the grab.
    reveal(*view);
    const QImage shown = shot(*view, "panel_scale_controls");
    const auto& g = gauge->GetGeometry();
    // ValueAngle is in degrees and the library functions take radians.
    const double a = gauge->ValueAngle(70.0) * 3.1415926535 / 180.0;
    // A point 20 pixels from the hub along the needle. The sine is subtracted because y grows
    // downwards while angles grow counter-clockwise.
    const QPoint onNeedle(int(std::lround(g.cx + 20 * std::cos(a))), int(std::lround(g.cy - 20 * std::sin(a))));
    EXPECT_EQ(shown.pixelColor(at(*view, *gauge, onNeedle)), QColor(0, 0, 0xC0));
    QPoint base, tip;
    // NeedleLine fills both points and reports success. The points mean nothing to the test unless
    // it returned true.
    ASSERT_TRUE(meter->NeedleLine(base, tip));
    EXPECT_EQ(tip.x(), meter->width() / 2); // 50 of 0 to 100 stands straight up
    // Halfway between base and tip is well inside the needle, away from its ends.
    EXPECT_EQ(shown.pixelColor(at(*view, *meter, (base + tip) / 2)), QColor(255, 255, 0));
    // the liquid up to its ring: below the surface liquid-coloured, above it the empty tank
    const auto f = tank->Figure(tank->width(), tank->height());
    // The tank may lie partly below the visible area even in the enlarged frame. Its pixels are
    // then not in the grab, so the colour checks are left out.
    if (tank->mapTo(view->GetGraphicsView(), QPoint(0, f.C.bottom)).y() < view->GetGraphicsView()->viewport()->height()) {
        // A third of the width keeps clear of the middle, and two rows further down keeps clear of
        // the edge. The liquid is shaded, so just its blue against its red is compared.
        const QColor liquid = shown.pixelColor(at(*view, *tank, QPoint(tank->width() / 3, (f.C.top + f.C.bottom) / 2 + 2)));
        EXPECT_GT(liquid.blue(), liquid.red()) << liquid.name().toStdString();
        EXPECT_EQ(shown.pixelColor(at(*view, *tank, QPoint(tank->width() / 3, f.C.top - 4))), QColor(0xC0, 0xC0, 0xC0));
    }
    // Later tests rely on the usual frame size for their layout.
    frame().resize(frameSize);
}

TEST_F(PanelProgram, MergeViewKnobTurnsAndTheHostHearsIt)
{
    QTest::qWait(20);
    // Set before the command, which asks its question while SendMessage is running.
    s_presenter.oneTimeAnswer = QlOneTime::No; // Start merge takes nothing automatically
    frame().SendMessage(WM_COMMAND, ZVCmd::StartMerge);
    QTest::qWait(30);
    // The presenter's messages are printed on failure, since they are what the program said while
    // the merge was refused.
    ASSERT_TRUE(document()->GetManager().testStateFlags(ZVManagerFlag::MergeStarted))
        << ::testing::PrintToString(s_presenter.messages);
    IZVTreeNode* node = nodeNamed<IPanelDiagram>("Dashboard");
    ASSERT_NE(node, nullptr);
    CZVGEView* merge = mergeViewOf(node);
    ASSERT_NE(merge, nullptr);
    // Edit mode on the merge chart is what lets the drags and clicks below reach the controls.
    ASSERT_TRUE(merge->GetGIChart()->IsInEditMode());
    CBubbleKnobCtrl* knob = controlOf(*merge, "Speed");
    ASSERT_EQ(merge, mergeView());
    ASSERT_NE(knob, nullptr);
    merge->SetZoom(1.0);
    QTest::qWait(30);
    reveal(*merge);
    // The top is half the scale, and this knob still runs from 0 to 100, so the drag gives about
    // 50. With the right side's maximum of 10 the same drag would give about 5.
    EXPECT_TRUE(drag(*knob, QPoint(knob->width() / 2, 5)));
    EXPECT_NEAR(knob->m_value, 50.0f, 1.0f);
    CGEControlHost* host = merge->GetControlHosts().Find(itemNamed(*merge, "Speed"));
    // A complete drag is reported to the host as one change, and the reported float equals the
    // control's value.
    EXPECT_EQ(host->GetValueChangeCount(), 1);
    EXPECT_FLOAT_EQ(host->GetLastFloatValue(), knob->m_value);

    // the switch flips under a click and the host hears it
    auto* power = control<COnOffSwitchCtrl>(*merge, "Power");
    ASSERT_NE(power, nullptr);
    // The starting state is read and not assumed, so the check holds whichever way the switch
    // stood.
    const int before = power->m_state;
    QTest::mouseClick(power, Qt::LeftButton, {}, QPoint(50, 20));
    EXPECT_NE(power->m_state, before);
    CGEControlHost* powerHost = merge->GetControlHosts().Find(itemNamed(*merge, "Power"));
    // Counts are kept per host: the knob's drag does not show up here.
    EXPECT_EQ(powerHost->GetValueChangeCount(), 1);
    EXPECT_EQ(powerHost->GetLastBoolValue(), power->m_state != 0);
    // the LED's settings page turns the lamp green
    CGEControlHost* alarmHost = merge->GetControlHosts().Find(itemNamed(*merge, "Alarm"));
    ASSERT_NE(alarmHost, nullptr);
    auto* alarm = control<CBitmapLEDCtrl>(*merge, "Alarm");
    // The pages are made outside a sheet and belong to the caller, who deletes them after use.
    std::vector<QWidget*> pages;
    CGEAXManager::Instance()->GetPropertyPages(pages, alarmHost);
    ASSERT_FALSE(pages.empty());
    auto* page = dynamic_cast<CBitmapLEDSettingsPage*>(pages.front());
    ASSERT_NE(page, nullptr);
    // Called by hand because no sheet is shown that would initialise the page. It has to run
    // before the page's controls are read or set.
    page->OnInitDialog();
    auto* colours = page->Item<QComboBox>(1211);
    colours->setCurrentIndex(colours->findText(QStringLiteral("Green")));
    page->Item<QAbstractButton>(1219)->click(); // "On"
    // Moves the choices from the page's widgets into its members. OnApply comes after it, so that
    // it works with the new choices.
    page->UpdateData(true);
    page->OnApply();
    // Deleted after the apply; page points to the first of them and is not used again.
    for (QWidget* p : pages) delete p;
    QTest::qWait(30);
    EXPECT_EQ(alarm->m_color, 0);
    const QImage shown = shot(*merge, "panel_merge_led_green");
    EXPECT_EQ(shown.pixelColor(at(*merge, *alarm, QPoint(6, 6))), QColor(0, 230, 0));

    // the meter's maximum written as its settings page writes it: the needle moves left
    auto* meter = control<CAnalogMeterHQCtrl>(*merge, "Load");
    ASSERT_NE(meter, nullptr);
    // Draws the meter into an image of its own size and then reads the needle's tip, so the
    // position follows the drawing with the current values and does not depend on the window being
    // repainted.
    auto needleTip = [meter] {
        QImage image(meter->size(), QImage::Format_RGB32);
        QPainter painter(&image);
        meter->PaintInto(painter);
        QPoint base, tip;
        EXPECT_TRUE(meter->NeedleLine(base, tip));
        return tip;
    };
    // Property numbers belong to the control class: on this meter 13 is the value and 11 the
    // maximum, while on the knob 11 is the value.
    ASSERT_TRUE(meter->SetProperty(13, COleVariant::R8(50.0)));
    const QPoint at50 = needleTip();
    ASSERT_TRUE(meter->SetProperty(11, COleVariant::R4(200.0f)));
    const QPoint tip = needleTip();
    // 50 of 0 to 100 is the middle of the scale, 50 of 0 to 200 only a quarter of it, so the tip
    // moves left.
    EXPECT_LT(tip.x(), at50.x());
}
// In the merge view a double click on the knob opens its sheet; Maximum 10 on "Settings" and a
// Value of 5 typed on "Properties", applied: the dot stands at the top and the merged item stores
// both; a fresh merge view shows the same. A compared view opens nothing.
TEST_F(PanelProgram, SheetInTheMergeViewStoresTheSettings)
{
    startMergeOnce();
    ASSERT_TRUE(document()->GetManager().testStateFlags(ZVManagerFlag::MergeStarted));
    IZVTreeNode* node = nodeNamed<IPanelDiagram>("Dashboard");
    ASSERT_NE(node, nullptr);
    // a compared view opens nothing
    CZVGEView* left = viewOf(node, "View left diagram", node->getLeftElement());
    ASSERT_NE(left, nullptr);
    int comparedSheets = 0;
    // Takes the place of the modal run: it counts the sheet and answers as if it had been
    // cancelled, so an unexpected sheet fails the test and does not block it.
    CGEPropertySheet::SetRunner([&](CGEPropertySheet&) { return ++comparedSheets, int(QDialog::Rejected); });
    CBubbleKnobCtrl* leftKnob = controlOf(*left, "Speed");
    ASSERT_NE(leftKnob, nullptr);
    QTest::mouseDClick(leftKnob, Qt::LeftButton, {}, QPoint(leftKnob->width() / 2, leftKnob->height() / 2));
    QTest::qWait(50);
    // The command works on the selected item, so the knob is selected first. This tries the second
    // way to a sheet after the double click.
    left->SelectGIObjects({itemNamed(*left, "Speed")});
    left->SendMessage(WM_COMMAND, ID_GE_CONTROL_PROPERTIES); // disabled outside the merge view
    QTest::qWait(20);
    // The callback holds references to local variables and must be gone before they are.
    CGEPropertySheet::SetRunner(nullptr);
    EXPECT_EQ(comparedSheets, 0);
    left->GetParentFrame()->DestroyWindow();
    QTest::qWait(30);
    CZVGEView* merge = mergeViewOf(node);
    ASSERT_NE(merge, nullptr);
    merge->SetZoom(1.0);
    reveal(*merge);
    CBubbleKnobCtrl* knob = controlOf(*merge, "Speed");
    ASSERT_NE(knob, nullptr);
    std::vector<QString> tabs;
    // The pixel counts start at -1, so both checks fail if the callback gives up before it has
    // counted.
    int sheets = 0, pageModifiedPixels = -1, pageTextPixels = -1;
    // Runs while the double click below is being handled. It acts as the user on the open sheet,
    // and its return value is taken as the sheet's result.
    CGEPropertySheet::SetRunner([&](CGEPropertySheet& sheet) {
        ++sheets;
        for (int i = 0; i < sheet.GetTabs()->count(); ++i) tabs.push_back(sheet.GetTabs()->tabText(i));
        if (sheet.GetPages().size() != 2) return ADD_FAILURE() << "pages", int(QDialog::Rejected);
        sheet.resize(600, 500);
        sheet.show();
        QTest::qWait(20);
        CPropertyPage* settings = sheet.GetPages()[0];
        // Typed but not yet applied. The text has to survive the change of tab, because one Apply
        // later commits both pages.
        qobject_cast<QLineEdit*>(settings->GetDlgItem(IDC_MAXIMUM))->setText("10");
        sheet.GetTabs()->setCurrentIndex(1);
        QTest::qWait(20);
        CGEPropBrowseWnd* grid = laidOutPropertiesGrid(sheet);
        if (!grid) return int(QDialog::Rejected);
        // The row is looked up by name, so its place in the grid does not matter.
        for (int row = 0; row < grid->count(); ++row)
            if (grid->PropertyAt(row)->m_name == "Value") {
                const QRect r = grid->visualItemRect(grid->item(row));
                grid->scrollToItem(grid->item(row));
                QTest::qWait(10);
                // Measured after the scrolling, since item rectangles are in viewport coordinates
                // and move with the content.
                const QRect shown = grid->visualItemRect(grid->item(row));
                // Ten pixels right of the name column is inside the value cell, where a click
                // opens the editor.
                QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, QPoint(grid->GetNameColumnWidth() + 10, shown.center().y()));
                EXPECT_TRUE(QTest::qWaitFor([&] { return grid->GetEdit()->isVisible(); }, 5000));
                (void)r;
                break;
            }
        if (!grid->GetEdit()->isVisible()) return ADD_FAILURE() << "no edit", int(QDialog::Rejected);
        grid->GetEdit()->setText("5");
        // The editor is still open with its text uncommitted; Apply must take the 5 over without
        // an Enter.
        QTest::mouseClick(sheet.GetApplyButton(), Qt::LeftButton);
        QTest::qWait(20);
        // the page after the apply: every row written, no value left in the modified colour
        const QImage page = sheet.grab().toImage();
        page.save(QString::fromLatin1(ZV_SHOT_DIR "/panel_sheet_properties.png"));
        const QImage rows = grid->viewport()->grab().toImage();
        // This colour marks values that are changed but not applied. After the apply no such pixel
        // may remain.
        pageModifiedPixels = pixelsOf(rows, QColor(192, 0, 0));
        // The counterpart to the check above: enough text pixels prove that rows were drawn, so a
        // blank grab cannot pass as free of changes.
        pageTextPixels = pixelsOf(rows, grid->palette().color(QPalette::Text));
        sheet.GetTabs()->setCurrentIndex(0);
        QTest::qWait(10);
        sheet.grab().toImage().save(QString::fromLatin1(ZV_SHOT_DIR "/panel_sheet_settings.png"));
        // Cancelling after the apply closes the sheet; the values applied before must remain.
        sheet.PressCancel();
        return int(QDialog::Rejected);
    });
    QTest::mouseDClick(knob, Qt::LeftButton, {}, QPoint(knob->width() / 2, knob->height() / 2));
    QTest::qWait(100);
    CGEPropertySheet::SetRunner(nullptr);
    // Stops here unless the sheet ran exactly once, since the checks below read what the callback
    // left behind.
    ASSERT_EQ(sheets, 1);
    EXPECT_EQ(tabs, (std::vector<QString>{"Settings", "Properties"}));
    EXPECT_EQ(pageModifiedPixels, 0);
    EXPECT_GT(pageTextPixels, 100);
    EXPECT_FLOAT_EQ(knob->m_maximumValue, 10.0f);
    EXPECT_FLOAT_EQ(knob->m_value, 5.0f);
    const QImage window = frame().grab().toImage();
    window.save(QString::fromLatin1(ZV_SHOT_DIR "/panel_merge_sheet_applied.png"));
    const QPoint dot = knob->IndicatorCentre();
    EXPECT_NEAR(dot.x(), knob->width() / 2, 2);
    // Value 5 of a maximum of 10 is half the scale, so the dot stands at the top.
    EXPECT_LT(dot.y(), knob->height() / 2 - 10);
    const QImage shownMerge = regionOf(window, merge);
    shownMerge.save(QString::fromLatin1(ZV_SHOT_DIR "/panel_merge_view_applied.png"));
    const QPoint at = knob->mapTo(merge->GetGraphicsView(), dot);
    const QColor colour = shownMerge.pixelColor(at);
    // Still blue: the sheet changed the maximum and the value, not the dot's colour.
    EXPECT_GT(colour.blue(), 200) << colour.name().toStdString() << " at " << at.x() << "," << at.y();
    EXPECT_LT(colour.red(), 60) << colour.name().toStdString();
    CGIControl* merged = itemNamed(*merge, "Speed");
    // command 5435 on the selected control item opens the sheet too
    merge->SelectGIObjects({merged});
    // Unlike in the compared view, where the same command opened nothing, one sheet is expected
    // here.
    int commandSheets = 0;
    CGEPropertySheet::SetRunner([&](CGEPropertySheet& sheet) { return ++commandSheets, (void)sheet, int(QDialog::Rejected); });
    merge->SendMessage(WM_COMMAND, ID_GE_CONTROL_PROPERTIES);
    QTest::qWait(20);
    CGEPropertySheet::SetRunner(nullptr);
    EXPECT_EQ(commandSheets, 1);
    const std::string stored = merged->GetFormatProperty(kControlPropertiesFormat);
    EXPECT_NE(stored.find("MaximumValue;10;"), std::string::npos) << stored;
    // The string is a list of name;value; pairs. The leading semicolon ties the match to the
    // property called Value; without it the tail of "MaximumValue;5;" would match as well.
    EXPECT_NE(stored.find(";Value;5;"), std::string::npos) << stored;
    // a fresh view of the merged diagram, once the merge view is gone
    CGIChart* mergedChart = merge->GetGIChart();
    merge->GetParentFrame()->DestroyWindow();
    QTest::qWait(30);
    // A plain view without a frame or a visible window. Its controls are newly made, so the values
    // checked below can come only from what the item stores.
    CGEView fresh;
    fresh.resize(400, 300);
    fresh.SetGIChart(mergedChart);
    CBubbleKnobCtrl* again = controlOf(fresh, "Speed");
    ASSERT_NE(again, nullptr);
    EXPECT_FLOAT_EQ(again->m_maximumValue, 10.0f);
    EXPECT_FLOAT_EQ(again->m_value, 5.0f);
}
// The knob's DotColor row in the merge view's sheet: a palette cell chosen and applied colours the
// dot and the stored string.
TEST_F(PanelProgram, DotColourFromThePalette)
{
    startMergeOnce();
    IZVTreeNode* node = nodeNamed<IPanelDiagram>("Dashboard");
    ASSERT_NE(node, nullptr);
    CZVGEView* merge = mergeViewOf(node);
    ASSERT_NE(merge, nullptr);
    merge->SetZoom(1.0);
    reveal(*merge);
    CBubbleKnobCtrl* knob = controlOf(*merge, "Speed");
    ASSERT_NE(knob, nullptr);
    CGIControl* item = itemNamed(*merge, "Speed");
    std::vector<std::string> stored;
    std::vector<QColor> dots;
    // Read by the picker hook through a reference, so the callback below can choose another cell
    // for each pass.
    int cellToPick = 17;
    // Called when the picker has opened. It clicks the wanted cell in the palette window, which
    // ends the choice without a user.
    CGEColorPicker::SetShownHook([&](CGEColorPicker& picker) {
        QTest::qWait(5);
        const QPoint at = picker.CellRect(cellToPick).center();
        QTest::mousePress(picker.GetPaletteWindow(), Qt::LeftButton, {}, at);
        QTest::mouseRelease(picker.GetPaletteWindow(), Qt::LeftButton, {}, at);
    });
    CGEPropertySheet::SetRunner([&](CGEPropertySheet& sheet) {
        sheet.resize(600, 500);
        sheet.show();
        sheet.GetTabs()->setCurrentIndex(1);
        QTest::qWait(20);
        CGEPropBrowseWnd* grid = laidOutPropertiesGrid(sheet);
        if (!grid) return int(QDialog::Rejected);
        // Cell 17 is red and cell 22 blue. Blue is also the knob's default, so red goes first and
        // both passes change something.
        for (int cell : {17, 22}) {
            // Must be set before the row is clicked, because that click opens the picker and the
            // hook reads it then.
            cellToPick = cell;
            for (int row = 0; row < grid->count(); ++row)
                if (grid->PropertyAt(row)->m_name == "DotColor") {
                    const QRect r = grid->visualItemRect(grid->item(row));
                    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, QPoint(grid->GetNameColumnWidth() + 30, r.center().y()));
                }
            // The text is the stored number in hexadecimal with red in the lowest byte: 000000FF
            // is 255, red, and 00FF0000 is 16711680, blue.
            const std::string wanted = cell == 17 ? "&H000000FF&" : "&H00FF0000&";
            // The choice reaches the row through the event loop. Apply is pressed after the text
            // has changed, or it could write the old colour.
            EXPECT_TRUE(QTest::qWaitFor([&] {
                for (int row = 0; row < grid->count(); ++row)
                    if (grid->PropertyAt(row)->m_name == "DotColor") return grid->PropertyAt(row)->m_displayText == QString::fromStdString(wanted);
                return false;
            }, 5000)) << cell;
            QTest::mouseClick(sheet.GetApplyButton(), Qt::LeftButton);
            QTest::qWait(30);
            // Read inside the loop, after each apply, because the second pass overwrites the first
            // one's string.
            stored.push_back(item->GetFormatProperty(kControlPropertiesFormat));
            const QImage window = frame().grab().toImage();
            window.save(QString::fromLatin1(ZV_SHOT_DIR "/panel_dot_colour_%1.png").arg(cell));
            // Taken from a new grab, so it shows the dot as repainted after this pass.
            dots.push_back(regionOf(window, merge).pixelColor(knob->mapTo(merge->GetGraphicsView(), knob->IndicatorCentre())));
        }
        sheet.PressCancel();
        return int(QDialog::Rejected);
    });
    merge->SelectGIObjects({item});
    merge->SendMessage(WM_COMMAND, ID_GE_CONTROL_PROPERTIES);
    QTest::qWait(50);
    // Both hooks refer to local variables and are removed before the test ends.
    CGEPropertySheet::SetRunner(nullptr);
    CGEColorPicker::SetShownHook(nullptr);
    // A callback that gave up early leaves fewer entries, and the indexing below would then run
    // past the end.
    ASSERT_EQ(stored.size(), 2u);
    EXPECT_NE(stored[0].find("DotColor;255;"), std::string::npos) << stored[0];
    EXPECT_NE(stored[1].find("DotColor;16711680;"), std::string::npos) << stored[1];
    ASSERT_EQ(dots.size(), 2u);
    EXPECT_GT(dots[0].red(), 200) << dots[0].name().toStdString();
    EXPECT_LT(dots[0].blue(), 60) << dots[0].name().toStdString();
    EXPECT_GT(dots[1].blue(), 200) << dots[1].name().toStdString();
    EXPECT_LT(dots[1].red(), 60) << dots[1].name().toStdString();
}
// The LED's sheet in the merge view holds its "Settings" page beside "Properties"; green and on,
// applied through the sheet, light the lamp green.
TEST_F(PanelProgram, LedSheetHasItsSettingsPage)
{
    startMergeOnce();
    IZVTreeNode* node = nodeNamed<IPanelDiagram>("Dashboard");
    ASSERT_NE(node, nullptr);
    CZVGEView* merge = mergeViewOf(node);
    ASSERT_NE(merge, nullptr);
    merge->SetZoom(1.0);
    reveal(*merge);
    auto* alarm = control<CBitmapLEDCtrl>(*merge, "Alarm");
    ASSERT_NE(alarm, nullptr);
    // The lamp is switched off first, so that a lit lamp at the end comes from the sheet and not
    // from an earlier test in the shared merge.
    alarm->SetProperty(1, COleVariant::Bool(false));
    std::vector<QString> tabs;
    CGEPropertySheet::SetRunner([&](CGEPropertySheet& sheet) {
        for (int i = 0; i < sheet.GetTabs()->count(); ++i) tabs.push_back(sheet.GetTabs()->tabText(i));
        // The settings page stands directly in the sheet's list, while the properties page is
        // wrapped, so a plain cast is enough here.
        auto* page = dynamic_cast<CBitmapLEDSettingsPage*>(sheet.GetPages().front());
        if (!page) return ADD_FAILURE() << "no settings page", int(QDialog::Rejected);
        sheet.show();
        QTest::qWait(20);
        auto* colours = page->Item<QComboBox>(1211);
        colours->setCurrentIndex(colours->findText(QStringLiteral("Green")));
        page->Item<QAbstractButton>(1219)->click(); // "On"
        // The sheet's button does the work that MergeViewKnobTurnsAndTheHostHearsIt does by hand
        // with UpdateData and OnApply.
        QTest::mouseClick(sheet.GetApplyButton(), Qt::LeftButton);
        QTest::qWait(20);
        sheet.PressCancel();
        return int(QDialog::Rejected);
    });
    merge->SelectGIObjects({itemNamed(*merge, "Alarm")});
    merge->SendMessage(WM_COMMAND, ID_GE_CONTROL_PROPERTIES);
    QTest::qWait(50);
    CGEPropertySheet::SetRunner(nullptr);
    EXPECT_EQ(tabs, (std::vector<QString>{"Settings", "Properties"}));
    EXPECT_EQ(alarm->m_color, 0);
    const QImage shown = shot(*merge, "panel_merge_led_sheet");
    EXPECT_EQ(shown.pixelColor(at(*merge, *alarm, QPoint(6, 6))), QColor(0, 230, 0));
}
// The gauge's BackgroundPicture row in the merge view's sheet: a bitmap chosen through the picture
// editor and applied fills the gauge's face.
TEST_F(PanelProgram, GaugeBackgroundPictureFromTheEditor)
{
    startMergeOnce();
    IZVTreeNode* node = nodeNamed<IPanelDiagram>("Dashboard");
    ASSERT_NE(node, nullptr);
    CZVGEView* merge = mergeViewOf(node);
    ASSERT_NE(merge, nullptr);
    merge->SetZoom(1.0);
    reveal(*merge);
    auto* gauge = control<CRoundGaugeCtrl>(*merge, "Pressure");
    ASSERT_NE(gauge, nullptr);
    // A real file is needed because the editor loads the picture from the path that the file
    // dialog returns.
    const QString path = QDir::temp().filePath(QStringLiteral("face.bmp"));
    QImage face(40, 40, QImage::Format_RGB32);
    face.fill(QColor(0, 128, 64));
    ASSERT_TRUE(face.save(path, "BMP"));
    int asked = 0;
    // Replaces the file dialog: it counts the question and answers with the bitmap's path.
    GEEditorDialogs::SetFileDialog([&](const QString&, QWidget*) { return ++asked, path; });
    CGEPropertySheet::SetRunner([&](CGEPropertySheet& sheet) {
        sheet.resize(600, 500);
        sheet.show();
        sheet.GetTabs()->setCurrentIndex(1);
        QTest::qWait(20);
        CGEPropBrowseWnd* grid = laidOutPropertiesGrid(sheet);
        if (!grid) return int(QDialog::Rejected);
        for (int row = 0; row < grid->count(); ++row)
            if (grid->PropertyAt(row)->m_name == "BackgroundPicture") {
                // The row may lie below the visible part of the grid, so it is scrolled into view
                // before its rectangle is taken.
                grid->scrollToItem(grid->item(row));
                QTest::qWait(10);
                const QRect r = grid->visualItemRect(grid->item(row));
                QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, QPoint(r.right() - 3, r.center().y())); // its button
                QTest::qWait(20);
            }
        QTest::mouseClick(sheet.GetApplyButton(), Qt::LeftButton);
        QTest::qWait(30);
        sheet.PressCancel();
        return int(QDialog::Rejected);
    });
    merge->SelectGIObjects({itemNamed(*merge, "Pressure")});
    merge->SendMessage(WM_COMMAND, ID_GE_CONTROL_PROPERTIES);
    QTest::qWait(50);
    CGEPropertySheet::SetRunner(nullptr);
    GEEditorDialogs::SetFileDialog(nullptr);
    // One click on the row's button asks for one file. Zero would mean that the click missed the
    // button.
    EXPECT_EQ(asked, 1);
    ASSERT_NE(gauge->m_backgroundPicture, nullptr);
    EXPECT_EQ(gauge->m_backgroundPicture->GetType(), PICTYPE_BITMAP);
    // The gauge is rendered into its own image, so the result does not depend on scrolling or on
    // what the frame shows.
    QImage drawn(gauge->size(), QImage::Format_RGB32);
    gauge->render(&drawn);
    drawn.save(QString::fromLatin1(ZV_SHOT_DIR "/panel_gauge_background.png"));
    // Close to the corner, so the picture must cover the gauge's rectangle beyond the round dial.
    EXPECT_EQ(drawn.pixelColor(3, 3), QColor(0, 128, 64));
}
// The scale controls' sheets in the merge view open on "Settings"; a maximum of 200 typed there and
// applied reaches the gauge, the meter and the level indicator.
TEST_F(PanelProgram, ScaleControlsSettingsPageSetsTheMaximum)
{
    startMergeOnce();
    IZVTreeNode* node = nodeNamed<IPanelDiagram>("Dashboard");
    ASSERT_NE(node, nullptr);
    CZVGEView* merge = mergeViewOf(node);
    ASSERT_NE(merge, nullptr);
    merge->SetZoom(1.0);
    auto* gauge = control<CRoundGaugeCtrl>(*merge, "Pressure");
    auto* meter = control<CAnalogMeterHQCtrl>(*merge, "Load");
    auto* tank = control<CLevelIndicatorCtrl>(*merge, "Tank");
    ASSERT_TRUE(gauge && meter && tank);
    // The maximum is read through a function, because the members sit in three classes and differ
    // in type between float and double.
    const struct {
        const char* name;
        std::function<double()> maximum;
    } rows[] = {{"Pressure", [&] { return double(gauge->m_maximumValue); }},
                {"Load", [&] { return meter->m_maximumValue; }},
                {"Tank", [&] { return double(tank->m_maximumValue); }}};
    for (const auto& row : rows) {
        std::vector<QString> tabs;
        // Set anew in each pass, since it refers to this pass's row and tabs.
        CGEPropertySheet::SetRunner([&](CGEPropertySheet& sheet) {
            for (int i = 0; i < sheet.GetTabs()->count(); ++i) tabs.push_back(sheet.GetTabs()->tabText(i));
            sheet.show();
            QTest::qWait(20);
            // The three settings pages use the same id for their maximum field, so one callback
            // serves them.
            auto* maximum = qobject_cast<QLineEdit*>(sheet.GetPages().front()->GetDlgItem(IDC_MAXIMUM));
            if (!maximum) return ADD_FAILURE() << row.name << ": no maximum", int(QDialog::Rejected);
            maximum->setText("200");
            QTest::mouseClick(sheet.GetApplyButton(), Qt::LeftButton);
            QTest::qWait(20);
            sheet.PressCancel();
            return int(QDialog::Rejected);
        });
        merge->SelectGIObjects({itemNamed(*merge, row.name)});
        merge->SendMessage(WM_COMMAND, ID_GE_CONTROL_PROPERTIES);
        QTest::qWait(40);
        // Removed within the pass: tabs ends with the loop body, and the callback refers to it.
        CGEPropertySheet::SetRunner(nullptr);
        EXPECT_EQ(tabs, (std::vector<QString>{"Settings", "Properties"})) << row.name;
        EXPECT_DOUBLE_EQ(row.maximum(), 200.0) << row.name;
    }
}

// The knob's "Features..." in its right-click menu: disabled in a compared view; in the merge view after
// "Start merge" enabled, and chosen it opens the knob's property sheet.
TEST_F(PanelProgram, KnobsFeaturesEntryOpensTheSheetOnlyInTheMergeView)
{
    startMergeOnce();
    ASSERT_TRUE(document()->GetManager().testStateFlags(ZVManagerFlag::MergeStarted));
    IZVTreeNode* node = nodeNamed<IPanelDiagram>("Dashboard");
    ASSERT_NE(node, nullptr);
    // Selects the knob's item, builds the context menu for its centre and returns the
    // "Features..." action, or null. The action belongs to the menu, so the menu is handed out as
    // well and must be kept as long as the action is used.
    auto featuresOf = [](CZVGEView& view, std::unique_ptr<QMenu>& menu) -> QAction* {
        CGIControl* item = itemNamed(view, "Speed");
        QGraphicsItem* drawn = item ? view.FindSceneItem(item) : nullptr;
        if (!drawn) return nullptr;
        view.SelectGIObjects({item});
        // The item's centre is in scene coordinates, while the menu wants a point in the view.
        menu.reset(view.CreateContextMenu(view.GetGraphicsView()->mapFromScene(drawn->sceneBoundingRect().center())));
        if (!menu) return nullptr;
        for (QAction* action : menu->actions())
            if (action->text() == "Features...") return action;
        return nullptr;
    };
    int sheets = 0;
    // Installed before the compared view opens, so one counter covers both views and a sheet
    // opened from the wrong one would show in the total.
    CGEPropertySheet::SetRunner([&](CGEPropertySheet&) { return ++sheets, int(QDialog::Rejected); });
    CZVGEView* left = viewOf(node, "View left diagram", node->getLeftElement());
    ASSERT_NE(left, nullptr);
    reveal(*left);
    std::unique_ptr<QMenu> menu;
    QAction* compared = featuresOf(*left, menu);
    ASSERT_NE(compared, nullptr);
    EXPECT_FALSE(compared->isEnabled());
    // The menu goes before the view it was made for. After this, compared no longer points to an
    // action.
    menu.reset();
    left->GetParentFrame()->DestroyWindow();
    QTest::qWait(30);

    CZVGEView* merge = mergeViewOf(node);
    ASSERT_NE(merge, nullptr);
    reveal(*merge);
    QAction* merged = featuresOf(*merge, menu);
    ASSERT_NE(merged, nullptr);
    EXPECT_TRUE(merged->isEnabled());
    merged->trigger();
    QTest::qWait(30);
    CGEPropertySheet::SetRunner(nullptr);
    // Exactly one sheet over the whole test, and it comes from the entry triggered in the merge
    // view.
    EXPECT_EQ(sheets, 1);
}
} // namespace
} // namespace programtest

// The knob and the slider: pixels of the drawing, the drag and its notification threshold.
#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTest>

#include "gemdi/panels/CBubbleKnobCtrl.h"
#include "tests/panels/PanelTestHost.h"

namespace {
// Packs a pixel the way the control's colours are stored, with red in the low byte, so 0x0000FF
// means red and not blue.
uint32_t bgr(const QImage& image, QPoint p)
{
    const QRgb c = image.pixel(p);
    return FxRGB(qRed(c), qGreen(c), qBlue(c));
}

// A control in the editor's window chain with a host, painted once.
struct SKnobBench {
    SEditorChain chain;
    CRecordingHost host;
    CBubbleKnobCtrl control;
    std::unique_ptr<QSignalSpy> changed;
    // The first paint works out the geometry that dragging depends on. The spy is made after it,
    // so events from the setup do not enter the counts, and it is held by pointer because it can
    // only be built this late.
    SKnobBench(bool slider, QSize size) : chain(QRect(QPoint(0, 0), size), size + QSize(40, 40)), control(slider)
    {
        control.SetHost(&host);
        chain.Adopt(control);
        PaintToImage(control);
        changed = std::make_unique<QSignalSpy>(&control, &COleControl::Event);
    }
    ~SKnobBench() { control.setParent(nullptr); }
    // Press, move and release all happen at the same point, so the value depends on where the
    // mouse is and not on the distance it travelled.
    float DragTo(QPoint p)
    {
        QTest::mousePress(&control, Qt::LeftButton, {}, p);
        QTest::mouseMove(&control, p);
        QTest::mouseRelease(&control, Qt::LeftButton, {}, p);
        return control.m_value;
    }
    void Set(DISPID id, const COleVariant& v) { ASSERT_TRUE(control.SetProperty(id, v)); }
};

TEST(BubbleKnob, KnobPixelsAtDefaults)
{
    const struct {
        float value;
        QPoint centre;
        uint32_t colour;
    } cases[] = {
        // the dot's centre lies on the light side: LightenColor(blue, 2 rDot / (dx + dy))
        {0.0f, QPoint(34, 65), FxRGB(15, 15, 255)},
        {50.0f, QPoint(50, 28), FxRGB(19, 19, 255)},
        {100.0f, QPoint(65, 65), FxRGB(11, 11, 255)},
    };
    for (const auto& c : cases) {
        SKnobBench b(false, QSize(100, 100));
        // The scale runs from 225 degrees at 0 down to -45 degrees at 100. The dot circles (50,
        // 50) at radius 22, so 0 puts it at 50 - 15.6 = 34 and 50 + 15.6 = 65, and 50 puts it
        // straight above at y 28.
        b.Set(11, COleVariant::R4(c.value));
        const QImage image = ThroughPng(PaintToImage(b.control), "knob");
        ASSERT_FALSE(image.isNull());
        EXPECT_EQ(b.control.IndicatorCentre(), c.centre) << c.value;
        EXPECT_EQ(bgr(image, c.centre), c.colour) << std::hex << bgr(image, c.centre);
        // bubble: R 30 around (50, 50); upper left lightened, lower right darkened
        EXPECT_EQ(bgr(image, QPoint(38, 38)), FxRGB(209, 209, 209));
        EXPECT_EQ(bgr(image, QPoint(62, 62)), FxRGB(159, 159, 159));
        EXPECT_EQ(bgr(image, QPoint(2, 2)), 0xC0C0C0u);
    }
}

TEST(BubbleKnob, SliderTrackAndThumb)
{
    // The track takes nine tenths of the width, cut down to a multiple of the divisions. For 300
    // that is 270; with 7 divisions it is 38 * 7 = 266, and the left edge is (300 - 266) / 2 = 17.
    // With 0 divisions the 270 stays uncut.
    const struct {
        int divisions;
        int length, left;
    } cases[] = {{10, 270, 15}, {7, 266, 17}, {0, 270, 15}};
    for (const auto& c : cases) {
        SKnobBench b(true, QSize(300, 100));
        b.Set(1, COleVariant::I2(static_cast<int16_t>(c.divisions)));
        b.Set(11, COleVariant::R4(50.0f));
        const QImage image = ThroughPng(PaintToImage(b.control), "slider");
        const auto& g = b.control.GetGeometry();
        EXPECT_EQ(g.trackLength, c.length);
        EXPECT_EQ(g.trackLeft, c.left);
        const int xv = c.length / 2 + c.left;
        EXPECT_EQ(b.control.IndicatorCentre().x(), xv);
        // The thumb is a red line at the value's column. The loop stops before cy + 2 rDot, so the
        // lower end is exclusive, and the check after it shows that the column to the left is not
        // red.
        for (int y = g.cy - 2 * g.rDot; y < g.cy + 2 * g.rDot; ++y) EXPECT_EQ(bgr(image, QPoint(xv, y)), 0x0000FFu) << y;
        EXPECT_EQ(bgr(image, QPoint(xv - 1, g.cy)), 0xC0C0C0u);
        EXPECT_EQ(bgr(image, QPoint(c.left + 1, g.cy)), 0xC0C0C0u); // the track
        EXPECT_EQ(bgr(image, QPoint(2, 2)), 0x404040u);
    }
}

TEST(BubbleKnob, KnobDragsTable)
{
    // The last two points lie just left and right of straight down, in the gap the scale leaves
    // open. Each gives the end of the scale nearer to it.
    const struct {
        QPoint to;
        float value;
    } cases[] = {
        {QPoint(20, 80), 0.0f}, {QPoint(50, 10), 50.0f}, {QPoint(80, 80), 100.0f},
        {QPoint(49, 95), 0.0f}, {QPoint(51, 95), 100.0f},
    };
    // 585 is 225 plus a full turn. The directions are the same, so the drag has to give the same
    // values whichever turn the angles are written in.
    for (const float start : {225.0f, 585.0f}) {
        for (const auto& c : cases) {
            SKnobBench b(false, QSize(100, 100));
            b.Set(8, COleVariant::R4(start));
            b.Set(9, COleVariant::R4(start - 270.0f));
            // The drag works with the geometry of the last paint, so the new angles count only
            // after another one.
            PaintToImage(b.control);
            EXPECT_NEAR(b.DragTo(c.to), c.value, 1e-3) << start << " " << c.to.x() << "," << c.to.y();
        }
    }
}

TEST(BubbleKnob, ThresholdFiresOnceAUnit)
{
    SKnobBench b(true, QSize(223, 100)); // track 200 from 11: half a unit a pixel
    EXPECT_FLOAT_EQ(b.DragTo(QPoint(12, 50)), 0.5f);
    EXPECT_EQ(b.changed->count(), 0);
    // The value moves by only 0.5 here, yet the event fires, because the change is measured from
    // the last value notified, 0, and not from the last drag.
    EXPECT_FLOAT_EQ(b.DragTo(QPoint(13, 50)), 1.0f);
    EXPECT_EQ(b.changed->count(), 1);
    EXPECT_FLOAT_EQ(b.control.GetNotificationThreshold(), 1.0f);
    EXPECT_FLOAT_EQ(b.DragTo(QPoint(13, 10)), 1.0f); // above the thumb: no change
}

TEST(BubbleKnob, ThresholdOfASmallRange)
{
    SKnobBench b(false, QSize(100, 100));
    // The threshold follows the range: 1 for the default 100, and 0.1 for a maximum of 10. Halfway
    // up the scale the value is 5, well past it, so one event is sent.
    b.Set(4, COleVariant::R4(10.0f));
    PaintToImage(b.control);
    b.DragTo(QPoint(50, 10));
    EXPECT_FLOAT_EQ(b.control.m_value, 5.0f);
    EXPECT_FLOAT_EQ(b.control.GetNotificationThreshold(), 0.1f);
    EXPECT_EQ(b.changed->count(), 1);
}

TEST(BubbleKnob, ValueWritesClampAndNeverFire)
{
    SKnobBench b(false, QSize(100, 100));
    b.Set(11, COleVariant::R4(150.0f));
    EXPECT_FLOAT_EQ(b.control.m_value, 100.0f);
    // A string is converted to a number first and then clamped like any other value, so "-3" ends
    // at the minimum.
    b.Set(11, COleVariant::Str("-3"));
    EXPECT_FLOAT_EQ(b.control.m_value, 0.0f);
    EXPECT_EQ(b.changed->count(), 0);
}

TEST(BubbleKnob, NoHostOrRefusingHostChangesNothing)
{
    SKnobBench refused(false, QSize(100, 100));
    // The host is asked before a drag changes anything. A refusal and a missing host have the same
    // effect: the value stays at 0 and no event is sent.
    refused.host.allowInteraction = false;
    EXPECT_FLOAT_EQ(refused.DragTo(QPoint(50, 10)), 0.0f);
    EXPECT_EQ(refused.changed->count(), 0);
    SKnobBench alone(false, QSize(100, 100));
    alone.control.SetHost(nullptr);
    EXPECT_FLOAT_EQ(alone.DragTo(QPoint(50, 10)), 0.0f);
    EXPECT_EQ(alone.changed->count(), 0);
}

TEST(BubbleKnob, DragBeforeFirstPaintChangesNothing)
{
    SEditorChain chain(QRect(0, 0, 100, 100));
    CRecordingHost host;
    CBubbleKnobCtrl control(false);
    control.SetHost(&host);
    // The parent is set by hand instead of through Adopt, so that the control stays hidden and
    // gets no paint.
    control.setParent(chain.hostWindow);
    control.setGeometry(0, 0, 100, 100); // not shown: never painted
    QSignalSpy changed(&control, &COleControl::Event);
    // A span of 0 shows that the geometry has not been worked out, which is the state the mouse
    // events must cope with.
    EXPECT_EQ(control.GetGeometry().span, 0.0f);
    QTest::mousePress(&control, Qt::LeftButton, {}, QPoint(50, 10));
    QTest::mouseMove(&control, QPoint(50, 10));
    EXPECT_FLOAT_EQ(control.m_value, 0.0f);
    EXPECT_EQ(changed.count(), 0);
    control.setParent(nullptr);
}

TEST(BubbleKnob, UnsafeFormatDrawsAsDefault)
{
    SKnobBench plain(false, QSize(120, 120));
    SKnobBench unsafe(false, QSize(120, 120));
    unsafe.Set(14, COleVariant::Str("%s%n"));
    // The value format alone does not rebuild the cached background, so without this write the
    // comparison could pass on old labels. The colour has to equal the default for the two images
    // to match.
    unsafe.Set(19, COleVariant::UI4(0x404040)); // a layout write: the labels are rebuilt
    EXPECT_EQ(PaintToImage(unsafe.control), PaintToImage(plain.control));
}

TEST(BubbleKnob, DegenerateRangesDrawWithIndicatorAtTheStart)
{
    for (const bool slider : {false, true}) {
        SKnobBench b(slider, QSize(120, 120));
        const QPoint start = b.control.IndicatorCentre();
        b.Set(4, COleVariant::R4(0.0f)); // maximum equal to minimum
        PaintToImage(b.control);
        EXPECT_EQ(b.control.IndicatorCentre(), start) << slider;
        // The scale ends at -45 by default, so starting there leaves no angle to drag over. The
        // drag must neither divide by that span nor change the value.
        b.Set(8, COleVariant::R4(-45.0f)); // span 0
        PaintToImage(b.control);
        EXPECT_FLOAT_EQ(b.DragTo(QPoint(50, 10)), 0.0f);
        EXPECT_EQ(b.changed->count(), 0);
    }
}

TEST(BubbleKnob, ColourFunctions)
{
    // Darkening by half halves each channel: C0 becomes 60. Lightening by half goes half the way
    // to 255: 192 + 63 / 2 = 223, which is DF, with the fraction dropped.
    EXPECT_EQ(DarkenColor(0x00C08040, 0.5f), 0x00604020u);
    EXPECT_EQ(LightenColor(0x00C08040, 0.5f), 0x00DFBF9Fu);
    // Factors are held between 0 and 1. 2.0 acts as full darkening, which also clears the top
    // byte, and -1.0 leaves the colour alone.
    EXPECT_EQ(DarkenColor(0xFF102030, 2.0f), 0u);
    EXPECT_EQ(LightenColor(0x00102030, -1.0f), 0x00102030u);
}

TEST(BubbleKnob, LayoutWritesRebuildValueFormatWaits)
{
    SKnobBench b(false, QSize(100, 100));
    // The count is taken after the bench's first paint and compared as a difference, so the test
    // does not depend on how many rebuilds the setup needed.
    const int rebuilds = b.control.BackgroundRebuilds();
    b.Set(14, COleVariant::Str("%.2f"));
    PaintToImage(b.control);
    EXPECT_EQ(b.control.BackgroundRebuilds(), rebuilds);
    b.Set(19, COleVariant::UI4(0x000000));
    PaintToImage(b.control);
    EXPECT_EQ(b.control.BackgroundRebuilds(), rebuilds + 1);
}
} // namespace

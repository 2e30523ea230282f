// The round gauge: geometry, labels, needle, zones, StepIt and ranges that give no angles.
#include <gtest/gtest.h>

#include <cmath>

#include <QEvent>

#include "gemdi/panels/CRoundGaugeCtrl.h"
#include "tests/panels/PanelTestHost.h"

namespace {
// Paints a round gauge offscreen and checks its pixels, geometry, labels and property values. Each
// bench puts a fresh control with a recording host into an editor chain; properties are written by
// dispatch id, and a painted image comes back for probing. Probe points are worked out from the
// control's own geometry, so the tests paint first and ask for geometry or angles afterwards.
// Rebuild and paint counts tell a cached scale from one laid out again.
struct SGaugeBench {
    SEditorChain chain{QRect(0, 0, 100, 100)};
    CRecordingHost host;
    CRoundGaugeCtrl control;
    SGaugeBench()
    {
        control.SetHost(&host);
        chain.Adopt(control);
    }
    // The control is a member, so no parent may be left that would delete it. Members go in
    // reverse order: control, host, chain.
    ~SGaugeBench() { control.setParent(nullptr); }
    // A failed ASSERT leaves only this helper; the test that called it runs on.
    void Set(DISPID id, const COleVariant& v) { ASSERT_TRUE(control.SetProperty(id, v)); }
    QImage Paint(const char* name) { return ThroughPng(PaintToImage(control), name); }
    // Degrees run counter-clockwise from three o'clock. The sine is subtracted because pixel rows
    // grow downwards: with the centre at (50, 55), 90 degrees and r = 20 give (50, 35).
    QPoint OnAngle(double degrees, double r) const
    {
        const auto& g = control.GetGeometry();
        const double a = degrees * 3.1415926535 / 180.0;
        return QPoint(int(std::lround(g.cx + r * std::cos(a))), int(std::lround(g.cy - r * std::sin(a))));
    }
};
} // namespace

TEST(RoundGauge, GeometryAndLabelsAtTheDefaults)
{
    SGaugeBench b;
    const QImage image = b.Paint("gauge_defaults");
    const auto& g = b.control.GetGeometry();
    EXPECT_EQ(g.cx, 50);
    EXPECT_EQ(g.cy, 55);
    EXPECT_EQ(g.R, 35);
    EXPECT_EQ(g.rOut, 38);
    EXPECT_EQ(g.rSub, 36);
    EXPECT_EQ(g.rIdx, 42);
    EXPECT_EQ(g.rBack, 10);
    EXPECT_EQ(g.rEnc, 98);
    EXPECT_FLOAT_EQ(g.span, 270.0f);
    const std::vector<QString> labels = {"0", "10", "20", "30", "40", "50", "60", "70", "80", "90", "100"};
    EXPECT_EQ(b.control.GetLabels(), labels);
    // the disc fills the control
    EXPECT_EQ(image.pixelColor(2, 2), QColor(0xC0, 0xC0, 0xC0));
}

TEST(RoundGauge, NeedleOnTheValuesAngle)
{
    // On the default scale the angle is 225 - 270 * v / 100, so the three values stand at 225, 90
    // and -45 degrees.
    for (float v : {0.0f, 50.0f, 100.0f}) {
        SGaugeBench b;
        b.Set(14, COleVariant::R4(v));
        const QImage image = b.Paint("gauge_needle");
        const QPoint p = b.OnAngle(b.control.ValueAngle(v), 20);
        EXPECT_EQ(image.pixelColor(p), QColor(0, 0, 0xC0)) << v;
    }
    SGaugeBench b;
    // The write itself clamps to the maximum of 100; no paint is needed for it.
    b.Set(14, COleVariant::R4(150.0f));
    EXPECT_FLOAT_EQ(b.control.m_value, 100.0f);
}

TEST(RoundGauge, ZonesGreenYellowRed)
{
    SGaugeBench b;
    for (DISPID id : {7, 8, 24, 25}) b.Set(id, COleVariant::I2(0)); // arcs and ticks off
    const QImage image = b.Paint("gauge_zones");
    const struct {
        float value;
        QColor colour;
    } cases[] = {{65, QColor(0, 255, 0)}, {80, QColor(255, 255, 0)}, {95, QColor(255, 0, 0)}, {30, QColor(0xC0, 0xC0, 0xC0)}};
    // Radius 36 is the default rSub. The value 30 lies in no zone and must show the plain disc
    // colour.
    for (const auto& c : cases) EXPECT_EQ(image.pixelColor(b.OnAngle(b.control.ValueAngle(c.value), 36)), c.colour) << c.value;
}

TEST(RoundGauge, StepItStopsAtTheMaximum)
{
    SGaugeBench b;
    // Half a unit below the maximum, so a step must land on 100 exactly. The second step starts at
    // the end and must neither pass it nor wrap to the minimum.
    b.Set(14, COleVariant::R4(99.5f));
    b.control.StepIt();
    EXPECT_FLOAT_EQ(b.control.m_value, 100.0f);
    b.control.StepIt();
    EXPECT_FLOAT_EQ(b.control.m_value, 100.0f);
}

TEST(RoundGauge, ScaleColourWriteRecoloursAtTheNextPaint)
{
    SGaugeBench b;
    b.Paint("gauge_before");
    // 171 degrees is the value 20 on the default scale: 225 - 270 * 0.2.
    const QPoint onArc = b.OnAngle(171.0, 35); // the inner arc where no zone lies
    const int rebuilds = b.control.Rebuilds();
    EXPECT_EQ(b.Paint("gauge_again").pixelColor(onArc), QColor(Qt::white));
    EXPECT_EQ(b.control.Rebuilds(), rebuilds); // no write, no rebuild
    // The colour is a COLORREF with red in the low byte, so 0x0000FF is pure red.
    b.Set(22, COleVariant::UI4(0x0000FF));
    EXPECT_EQ(b.Paint("gauge_red_scale").pixelColor(onArc), QColor(255, 0, 0));
}

namespace {
struct SPaintCounter : QObject {
    int paints = 0;
    bool eventFilter(QObject*, QEvent* e) override
    {
        paints += e->type() == QEvent::Paint;
        // False lets the event go on to the control, which still paints.
        return false;
    }
};
} // namespace

TEST(RoundGauge, FontChangeRepaintsWithoutRebuild)
{
    SGaugeBench b;
    b.Paint("gauge_font_before");
    SPaintCounter counter;
    b.control.installEventFilter(&counter);
    const int rebuilds = b.control.Rebuilds();
    // This is the control's own font object, so a write through it bypasses the control's
    // SetProperty.
    std::shared_ptr<COleFont> held = b.control.m_numberFont;
    ASSERT_TRUE(held->SetProperty(2, COleVariant::CY(20.0)));
    // The test runs no event loop here, so the repaint must have happened by the time the font's
    // SetProperty returns.
    EXPECT_GE(counter.paints, 1);
    EXPECT_EQ(b.control.Rebuilds(), rebuilds);
    // a font written whole keeps the sink; a write through the control rebuilds
    ASSERT_TRUE(b.control.SetProperty(38, COleVariant::Dispatch(std::make_shared<COleFont>(QStringLiteral("Courier"), 9.0, 400))));
    b.Paint("gauge_font_after");
    EXPECT_EQ(b.control.Rebuilds(), rebuilds + 1);
    const int before = counter.paints;
    // The old pointer still causes repaints: the whole-font write copied its values into this
    // object and did not swap it.
    ASSERT_TRUE(held->SetProperty(4, COleVariant::Bool(true)));
    EXPECT_GT(counter.paints, before);
    b.control.removeEventFilter(&counter);
}

TEST(RoundGauge, FontOutlivesTheControl)
{
    std::shared_ptr<COleFont> held;
    {
        SGaugeBench b;
        held = b.control.m_captionFont;
    }
    EXPECT_TRUE(held->SetProperty(2, COleVariant::CY(14.0))); // no sink left behind
}

TEST(RoundGauge, ScaleRunsClockwiseFromTheStart)
{
    SGaugeBench b;
    // Start 0 and end 180 give a span of 180. Clockwise means falling angles, so 50 of 100 stands
    // at 0 - 90 = -90, six o'clock.
    b.Set(3, COleVariant::R4(0.0f));
    b.Set(4, COleVariant::R4(180.0f));
    b.Paint("gauge_half");
    EXPECT_FLOAT_EQ(b.control.GetGeometry().span, 180.0f);
    EXPECT_DOUBLE_EQ(b.control.ValueAngle(50.0), -90.0);
    EXPECT_DOUBLE_EQ(b.control.ValueAngle(100.0), -180.0);
}

TEST(RoundGauge, EqualMinimumAndMaximumAndHostileFormats)
{
    SGaugeBench b;
    // With no distance between the ends a value has no fraction of the scale, so the angle falls
    // back to the start.
    b.Set(9, COleVariant::R4(50.0f));
    b.Set(10, COleVariant::R4(50.0f));
    b.Set(29, COleVariant::Str(QStringLiteral("%s%n")));
    const QImage image = b.Paint("gauge_flat");
    EXPECT_DOUBLE_EQ(b.control.ValueAngle(50.0), 225.0); // the needle stands at the minimum end
    EXPECT_EQ(image.pixelColor(b.OnAngle(225.0, 20)), QColor(0, 0, 0xC0));
    for (const QString& label : b.control.GetLabels()) EXPECT_EQ(label, QStringLiteral("50"));
    // no zones: nothing green at the scale
    EXPECT_NE(image.pixelColor(b.OnAngle(0.0, 36)), QColor(0, 255, 0));
}

TEST(RoundGauge, EveryMemberReadsBackWhatWasWritten)
{
    CRoundGaugeCtrl control;
    std::vector<DISPID> ids;
    for (const SFxMember& m : control.GetMembers()) {
        ids.push_back(m.dispid);
        COleVariant v;
        ASSERT_TRUE(control.GetProperty(m.dispid, v)) << m.name;
        ASSERT_TRUE(control.SetProperty(m.dispid, v)) << m.name;
        COleVariant again;
        ASSERT_TRUE(control.GetProperty(m.dispid, again));
        // Object members are only checked for being readable and writable, not compared.
        if (m.type != VT_DISPATCH) {
            EXPECT_EQ(again, v) << m.name;
        }
    }
    ASSERT_EQ(ids.size(), 42u);
    // Ids 1 to 39 must come in order without gaps, followed by the three negative stock ids.
    for (int i = 0; i < 39; ++i) EXPECT_EQ(ids[size_t(i)], i + 1);
    EXPECT_EQ(ids[39], -501);
    EXPECT_EQ(ids[40], -513);
    EXPECT_EQ(ids[41], -518);
    // fonts are copied in, pictures replaced; a null font gives the default face
    auto font = std::make_shared<COleFont>(QStringLiteral("Courier"), 20.0, 400);
    ASSERT_TRUE(control.SetProperty(37, COleVariant::Dispatch(font)));
    EXPECT_EQ(control.m_captionFont->m_name, QStringLiteral("Courier"));
    EXPECT_NE(control.m_captionFont.get(), font.get());
    ASSERT_TRUE(control.SetProperty(38, COleVariant::Dispatch(nullptr)));
    EXPECT_EQ(control.m_numberFont->m_name, QStringLiteral("Ariel"));
    QImage red(4, 4, QImage::Format_RGB32);
    red.fill(Qt::red);
    ASSERT_TRUE(control.SetProperty(39, COleVariant::Dispatch(std::make_shared<COlePicture>(PICTYPE_BITMAP, red))));
    EXPECT_EQ(control.m_backgroundPicture->GetType(), PICTYPE_BITMAP);
    control.OnResetState();
    EXPECT_EQ(control.m_backgroundPicture->GetType(), PICTYPE_NONE);
}

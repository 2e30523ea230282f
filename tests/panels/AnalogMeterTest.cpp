// The analog meter: geometry, labels, the needle from the cover line, the bevel and hostile values.
#include <gtest/gtest.h>

#include <cmath>

#include "gemdi/panels/CAnalogMeterHQCtrl.h"
#include "tests/panels/PanelTestHost.h"

namespace {
struct SMeterBench {
    // The control is 200 by 100, and the exact coordinates in the tests below follow from that
    // size. Changing it means working all of them out again.
    SEditorChain chain{QRect(0, 0, 200, 100), QSize(260, 160)};
    CRecordingHost host;
    CAnalogMeterHQCtrl control;
    SMeterBench()
    {
        control.SetHost(&host);
        chain.Adopt(control);
    }
    // The control is a member and not a heap object, so it leaves its Qt parent before the members
    // go. Being declared last it is destroyed first, while the host it points to still exists.
    ~SMeterBench() { control.setParent(nullptr); }
    // ASSERT_TRUE returns from Set alone, so after a refused write the test is marked failed but
    // runs on.
    void Set(DISPID id, const COleVariant& v) { ASSERT_TRUE(control.SetProperty(id, v)); }
    QImage Paint(const char* name) { return ThroughPng(PaintToImage(control), name); }
};

const QColor kNeedle(255, 255, 0);

int countColour(const QImage& image, const QColor& colour)
{
    int n = 0;
    // Only exact matches count, so a blended edge pixel does not. The bool result of the
    // comparison adds 0 or 1.
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) n += image.pixelColor(x, y) == colour;
    return n;
}
} // namespace

TEST(AnalogMeter, GeometryAndLabelsAtTheDefaults)
{
    SMeterBench b;
    b.Paint("meter_defaults");
    const auto& g = b.control.GetGeometry();
    EXPECT_EQ(g.s, 100);
    EXPECT_EQ(g.cx, 100);
    EXPECT_FLOAT_EQ(g.rs, 175.0f);
    EXPECT_EQ(g.cy, 205);
    EXPECT_FLOAT_EQ(g.r1, 192.5f);
    EXPECT_FLOAT_EQ(g.r2, 186.375f);
    EXPECT_EQ(g.coverTop, 80);
    // The span is the full opening angle seen from the centre. Half of it is asin(120 / 237.5),
    // about 0.53, which doubled gives the 1.06 of the next check.
    EXPECT_NEAR(g.span, 2.0 * std::asin(120.0 / std::sqrt(205.0 * 205.0 + 120.0 * 120.0)), 1e-6);
    EXPECT_NEAR(g.span, 1.06, 0.005);
    const std::vector<QString> labels = {"0", "20", "40", "60", "80", "100"};
    EXPECT_EQ(b.control.GetLabels(), labels);
}

TEST(AnalogMeter, NeedleOnTheValuesLine)
{
    SMeterBench b;
    // 50 is the middle of the default scale from 0 to 100, so the needle stands upright at x 100.
    b.Set(13, COleVariant::R8(50.0));
    const QImage image = b.Paint("meter_50");
    QPoint base, tip;
    ASSERT_TRUE(b.control.NeedleLine(base, tip));
    EXPECT_EQ(tip, QPoint(100, 12));
    // The cover starts at y 80, so the visible needle ends one pixel above it.
    EXPECT_EQ(base, QPoint(100, 79));
    EXPECT_EQ(image.pixelColor(100, 40), kNeedle);
    // a stored value past the maximum points to the right end
    b.control.m_value = 150.0;
    b.Paint("meter_150");
    ASSERT_TRUE(b.control.NeedleLine(base, tip));
    const auto& g = b.control.GetGeometry();
    // The scale is centred on straight up, pi / 2. With a span of 1.06 its right end lies at about
    // 1.04 radians. Screen y grows downwards, so the sine is subtracted, and int() cuts the
    // fraction off as the expected pixel needs.
    const double right = (3.1415926535 - g.span) / 2.0;
    EXPECT_EQ(tip, QPoint(int(g.cx + g.rIdx * std::cos(right)), int(g.cy - g.rIdx * std::sin(right))));
    // the base lies on the line from the centre to the tip
    const double cross = double(tip.x() - g.cx) * (base.y() - g.cy) - double(tip.y() - g.cy) * (base.x() - g.cx);
    // The cross product divided by the needle's length is the distance of the base from the line.
    // Staying below the length therefore allows less than one pixel of rounding.
    EXPECT_LT(std::fabs(cross), std::hypot(tip.x() - g.cx, tip.y() - g.cy));
}

TEST(AnalogMeter, TipUnderTheCoverDrawsNoNeedle)
{
    SMeterBench b;
    b.Set(21, COleVariant::R8(0.65)); // the tip at y 92, inside the cover
    // Red and blue are equal here, so the byte order of the number does not matter when the pixels
    // are counted as QColor(255, 0, 255).
    b.Set(15, COleVariant::UI4(0xFF00FF)); // a colour nothing else has
    b.Set(13, COleVariant::R8(50.0));
    const QImage image = b.Paint("meter_short");
    QPoint base, tip;
    EXPECT_FALSE(b.control.NeedleLine(base, tip));
    EXPECT_EQ(countColour(image, QColor(255, 0, 255)), 0);
    EXPECT_EQ(image.pixelColor(5, 90), QColor(0x40, 0x40, 0x40)); // the cover is still drawn
}

TEST(AnalogMeter, SunkenBevel)
{
    SMeterBench b;
    // Column 2 lies inside the bevel and column 6 past it, which fits 0.05 of the side of 100.
    b.Set(1, COleVariant::R8(0.05));
    b.Set(13, COleVariant::R8(50.0)); // the needle away from the edges
    const QImage image = b.Paint("meter_bevel");
    EXPECT_EQ(image.pixelColor(0, 40), QColor(Qt::black)); // darkest at the outer left edge
    EXPECT_LT(image.pixelColor(2, 40).red(), 0xC0);
    EXPECT_GT(image.pixelColor(2, 40).red(), 0);
    EXPECT_EQ(image.pixelColor(6, 40), QColor(0xC0, 0xC0, 0xC0));
    EXPECT_GT(image.pixelColor(198, 40).red(), 0xC0); // lighter at the right
    SMeterBench none;
    // 0.004 of the side of 100 is less than half a pixel, so even the outermost column keeps the
    // plain background.
    none.Set(1, COleVariant::R8(0.004));
    const QImage plain = none.Paint("meter_no_bevel");
    EXPECT_EQ(plain.pixelColor(0, 40), QColor(0xC0, 0xC0, 0xC0));
    SMeterBench huge;
    // Nothing is compared after this write: the test passes when the painting comes to an end in
    // spite of the width.
    huge.Set(1, COleVariant::R8(1e12));
    huge.Paint("meter_huge_bevel");
}

TEST(AnalogMeter, StepItAndEqualRange)
{
    SMeterBench b;
    b.Set(13, COleVariant::R8(99.5));
    // A full step from 99.5 would pass the maximum, so the value stops at 100, and the second call
    // leaves it there.
    b.control.StepIt();
    EXPECT_DOUBLE_EQ(b.control.m_value, 100.0);
    b.control.StepIt();
    EXPECT_DOUBLE_EQ(b.control.m_value, 100.0);
    // Both ends of the scale become 40, so a position computed as a share of the range would
    // divide by zero. The needle is expected at the left end instead.
    b.Set(10, COleVariant::R8(40.0));
    b.Set(11, COleVariant::R8(40.0));
    b.Set(16, COleVariant::Str(QStringLiteral("%n%s")));
    const QImage image = b.Paint("meter_flat");
    QPoint base, tip;
    ASSERT_TRUE(b.control.NeedleLine(base, tip));
    const auto& g = b.control.GetGeometry();
    const double left = (3.1415926535 + g.span) / 2.0;
    EXPECT_EQ(tip, QPoint(int(g.cx + g.rIdx * std::cos(left)), int(g.cy - g.rIdx * std::sin(left))));
    EXPECT_EQ(countColour(image, QColor(0, 255, 0)), 0); // no zones
    // The labels are still plain numbers, so the "%n%s" written above never reached the formatting
    // as it stands.
    for (const QString& label : b.control.GetLabels()) EXPECT_EQ(label, QStringLiteral("40"));
}

TEST(AnalogMeter, MembersInDispatchOrder)
{
    CAnalogMeterHQCtrl control;
    const auto& members = control.GetMembers();
    ASSERT_EQ(members.size(), 33u);
    // Index i holds dispid i + 1, with no gaps up to 32. The caption has a stock dispid and comes
    // last, outside that run.
    for (int i = 0; i < 32; ++i) EXPECT_EQ(members[size_t(i)].dispid, i + 1);
    EXPECT_EQ(members[12].type, VT_R8);
    EXPECT_STREQ(members[12].name, "Value");
    EXPECT_EQ(members[32].dispid, DISPID_CAPTION);
    // Each member is read and its own value written back, so a member whose setter rejects what
    // its getter gives is reported by name.
    for (const SFxMember& m : members) {
        COleVariant v;
        ASSERT_TRUE(control.GetProperty(m.dispid, v)) << m.name;
        ASSERT_TRUE(control.SetProperty(m.dispid, v)) << m.name;
    }
    EXPECT_EQ(control.m_smallScaleFont->m_name, QStringLiteral("Ariel"));
}

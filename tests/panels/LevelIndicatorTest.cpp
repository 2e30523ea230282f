// The level indicator: the tank's rectangles, liquid, rings, labels, clamps and the flood fill.
#include <gtest/gtest.h>

#include "gemdi/panels/CLevelIndicatorCtrl.h"
#include "tests/panels/PanelTestHost.h"

namespace {
// Paints a tank-shaped level display at known sizes and compares its computed rectangles, labels
// and single pixels with worked-out values. Each bench puts one control into an editor chain, sets
// properties by dispatch id and paints into an image, which goes through a PNG file step under the
// given name. Figure gives the geometry for a width and height, so tests can check numbers apart
// from the drawing. The bench unparents its control before its members are destroyed.
struct SLevelBench {
    SEditorChain chain;
    CRecordingHost host;
    CLevelIndicatorCtrl control;
    explicit SLevelBench(QSize size = QSize(100, 200)) : chain(QRect(QPoint(0, 0), size), size + QSize(40, 40))
    {
        control.SetHost(&host);
        chain.Adopt(control);
    }
    ~SLevelBench() { control.setParent(nullptr); }
    // ASSERT_TRUE returns only from this helper; after a refused write the calling test is marked
    // failed but carries on.
    void Set(DISPID id, const COleVariant& v) { ASSERT_TRUE(control.SetProperty(id, v)); }
    // On a 100 by 200 control, 0.5 gives a tank 50 wide (25 to 75) and 0.75 one 150 high (25 to
    // 175).
    void Tank()
    {
        Set(6, COleVariant::R4(0.5f));
        Set(7, COleVariant::R4(0.75f));
        Set(8, COleVariant::R4(0.25f));
    }
    QImage Paint(const char* name) { return ThroughPng(PaintToImage(control), name); }
};

using SEdges = CLevelIndicatorCtrl::SEdges;
const QColor kBack(0xC0, 0xC0, 0xC0);
const QColor kLiquid(0x80, 0x80, 0xFF);
} // namespace

TEST(LevelIndicator, RectanglesOfTheUprightTank)
{
    SLevelBench b;
    b.Tank();
    const auto f = b.control.Figure(100, 200);
    EXPECT_EQ(f.left, 25);
    EXPECT_EQ(f.right, 75);
    EXPECT_EQ(f.top, 25);
    EXPECT_EQ(f.bottom, 175);
    EXPECT_DOUBLE_EQ(f.d, 37.5);
    // Halves are cut off when edges become integers: 25 + 37.5 = 62.5 gives 62, and 175 - 37.5 =
    // 137.5 gives 137.
    EXPECT_EQ(f.A, (SEdges{25, 25, 75, 62}));
    EXPECT_EQ(f.B, (SEdges{25, 137, 75, 175}));
    EXPECT_EQ(f.C, (SEdges{25, 114, 75, 151}));
    // Turning property 12 off paints the liquid in one flat colour, so pixels can be compared
    // exactly; the gradient test leaves it on.
    b.Set(12, COleVariant::Bool(false));
    const QImage image = b.Paint("level_plain");
    EXPECT_EQ(image.pixelColor(40, 135), kLiquid); // between the surface and the base
    EXPECT_EQ(image.pixelColor(5, 100), kBack);
    EXPECT_EQ(image.pixelColor(26, 26), kBack);  // outside the top ellipse
    EXPECT_EQ(image.pixelColor(26, 174), kBack); // outside the base ellipse: filled away
    EXPECT_EQ(image.pixelColor(35, 90), kBack);  // the empty part of the tank
    // An upright tank lists its labels from the top down, maximum first, in steps of a fifth of
    // the range. The lying tank starts with the minimum.
    const std::vector<QString> labels = {"100", "80", "60", "40", "20", "0"};
    EXPECT_EQ(b.control.GetLabels(), labels);
}

TEST(LevelIndicator, GradientLightLeftDarkRight)
{
    SLevelBench b;
    b.Tank();
    const QImage image = b.Paint("level_gradient");
    // Both samples lie on row 145, just inside the tank's edges at 25 and 75, so only the
    // horizontal shading can make them differ.
    const QColor leftSide = image.pixelColor(27, 145);
    const QColor rightSide = image.pixelColor(72, 145);
    EXPECT_GT(leftSide.red(), kLiquid.red());
    EXPECT_LT(rightSide.red(), kLiquid.red());
    // a column narrower than two pixels is filled plain and nothing faults
    SLevelBench thin(QSize(3, 200));
    thin.Paint("level_thin");
}

TEST(LevelIndicator, LyingTankLabelsFromLeftToRight)
{
    SLevelBench b(QSize(200, 100));
    b.Set(14, COleVariant::Bool(true));
    b.Set(1, COleVariant::R4(10.0f));
    b.Set(2, COleVariant::R4(110.0f));
    b.Paint("level_lying");
    const auto& labels = b.control.GetLabels();
    ASSERT_EQ(labels.size(), 6u);
    EXPECT_EQ(labels.front(), QStringLiteral("10"));
    EXPECT_EQ(labels.back(), QStringLiteral("110"));
    const auto f = b.control.Figure(200, 100);
    // Lying down, the base sits at the left end and the surface moves right towards A as the tank
    // fills; C stays left of A while it is not full.
    EXPECT_EQ(f.B.left, f.left);
    EXPECT_LT(f.C.left, f.A.left);
}

TEST(LevelIndicator, WritesAreClamped)
{
    SLevelBench b;
    b.Set(13, COleVariant::R4(1.5f));
    EXPECT_FLOAT_EQ(b.control.m_gradientFactor, 1.0f);
    b.Set(8, COleVariant::R4(-1.0f));
    EXPECT_FLOAT_EQ(b.control.m_relativeDepth, 0.0f);
    // The depth was just clamped to 0; a positive one gives the ends their thickness again before
    // the rectangles are compared.
    b.Set(8, COleVariant::R4(0.2f));
    b.Set(3, COleVariant::R4(500.0f));
    EXPECT_FLOAT_EQ(b.control.m_currentValue, 100.0f);
    const auto f = b.control.Figure(100, 200);
    // 500 is clamped to the maximum of 100, and in a full tank the liquid's surface coincides with
    // the top end.
    EXPECT_EQ(f.C, f.A);
    b.Paint("level_full");
}

TEST(LevelIndicator, StoredValuesComeBackInAnyOrder)
{
    // the values of a tank with the range 0 to 200 arrive in name order: the value first
    SLevelBench b;
    // The range still ends at 100, so 150 reads as 100. Raising the maximum to 200 brings 150
    // back, so the written value must be kept besides the clamped one; storing only the clamped
    // one would lose it.
    b.Set(3, COleVariant::R4(150.0f));
    EXPECT_FLOAT_EQ(b.control.m_currentValue, 100.0f);
    b.Set(2, COleVariant::R4(200.0f));
    b.Set(1, COleVariant::R4(0.0f));
    EXPECT_FLOAT_EQ(b.control.m_currentValue, 150.0f);
}

TEST(LevelIndicator, FirstRingAloneHidden)
{
    SLevelBench b;
    b.Tank();
    const QImage both = b.Paint("level_rings");
    b.Set(17, COleVariant::Bool(false));
    const QImage second = b.Paint("level_ring2");
    const auto f = b.control.Figure(100, 200);
    // The right and bottom edges are exclusive, while a QRect built from two points includes both
    // corners, hence the minus one.
    const QRect d(QPoint(f.D.left, f.D.top), QPoint(f.D.right - 1, f.D.bottom - 1));
    const QRect e(QPoint(f.E.left, f.E.top), QPoint(f.E.right - 1, f.E.bottom - 1));
    int changed = 0;
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 100; ++x) {
            if (both.pixel(x, y) == second.pixel(x, y)) continue;
            ++changed;
            EXPECT_TRUE(d.contains(x, y)) << x << "," << y;
            EXPECT_FALSE(e.contains(x, y) && !d.contains(x, y)) << x << "," << y;
        }
    // Without a minimum number of changed pixels the loop would also pass if property 17 had no
    // effect.
    EXPECT_GT(changed, 20);
}

TEST(LevelIndicator, BlackBackgroundStopsTheFillAtOnce)
{
    SLevelBench b;
    b.Tank();
    b.Set(-501, COleVariant::UI4(0x000000));
    const QImage image = b.Paint("level_black");
    // With the grey background this same pixel is filled away, so its staying coloured shows that
    // the fill did not run over it.
    EXPECT_NE(image.pixelColor(26, 174), QColor(Qt::black)); // the liquid lines below the base stay
}

TEST(LevelIndicator, EqualRangeAndLargeControls)
{
    SLevelBench b;
    // Minimum and maximum are both 40, so the range is zero and the level cannot be a plain
    // fraction of it. The surface then rests on the base, and each label reads 40.
    b.Set(1, COleVariant::R4(40.0f));
    b.Set(2, COleVariant::R4(40.0f));
    b.Set(10, COleVariant::Str(QStringLiteral("%s")));
    b.Paint("level_flat");
    const auto f = b.control.Figure(100, 200);
    EXPECT_EQ(f.C.top, f.B.top); // the liquid stands at the minimum end
    for (const QString& label : b.control.GetLabels()) EXPECT_EQ(label, QStringLiteral("40"));
    SLevelBench big(QSize(1500, 3000));
    const QImage image = PaintToImage(big.control);
    EXPECT_EQ(image.pixelColor(2, 2998), kBack);
}

TEST(LevelIndicator, MembersInDispatchOrder)
{
    CLevelIndicatorCtrl control;
    const auto& members = control.GetMembers();
    ASSERT_EQ(members.size(), 26u);
    // Index i holds dispatch id i + 1 for the first 24 members; the negative stock ids for
    // background colour and font follow, making 26.
    for (int i = 0; i < 24; ++i) EXPECT_EQ(members[size_t(i)].dispid, i + 1);
    EXPECT_EQ(members[24].dispid, -501);
    EXPECT_EQ(members[25].dispid, -512);
    EXPECT_EQ(control.GetBackColor(), 0xC0C0C0u);
    EXPECT_EQ(control.GetFont().m_name, QStringLiteral("Ariel"));
}

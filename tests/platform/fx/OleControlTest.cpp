// The control stand-ins: variant conversions, member tables, font and picture objects, colours.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QSignalSpy>
#include <QTest>

#include "platform/fx/COleControl.h"
#include "platform/fx/COlePicture.h"
#include "tests/platform/fx/FxTestApp.h"

namespace {
// One conversion with its locale and outcome. When ok is false, expected repeats from, because a
// failed ChangeType must leave the variant as it was.
struct ConversionCase {
    COleVariant from;
    VARTYPE to;
    const char* locale;
    bool ok;
    COleVariant expected;
};

TEST(OleVariant, ConversionsTable)
{
    // The locale decides the decimal sign in both directions, but no group separators are written:
    // 1234.25 stays "1234.25" in en_US. Integers are range-checked, so "40000" fails for VT_I2,
    // which ends at 32767. Reals are rounded rather than cut, 2.6 giving 3, and 0x80000005 is
    // printed unsigned. An empty variant converts to zero.
    const ConversionCase cases[] = {
        {COleVariant::R4(1.5f), VT_BSTR, "de_DE", true, COleVariant::Str("1,5")},
        {COleVariant::R4(1.5f), VT_BSTR, "C", true, COleVariant::Str("1.5")},
        {COleVariant::R8(1234.25), VT_BSTR, "en_US", true, COleVariant::Str("1234.25")},
        {COleVariant::Str("2,25"), VT_R8, "de_DE", true, COleVariant::R8(2.25)},
        {COleVariant::Str("2.25"), VT_R4, "C", true, COleVariant::R4(2.25f)},
        {COleVariant::Str("x"), VT_R4, "C", false, COleVariant::Str("x")},
        {COleVariant::Str("40000"), VT_I2, "C", false, COleVariant::Str("40000")},
        {COleVariant::Str("-7"), VT_I2, "C", true, COleVariant::I2(-7)},
        {COleVariant::I4(3), VT_BOOL, "C", true, COleVariant::Bool(true)},
        {COleVariant::Bool(false), VT_BSTR, "C", true, COleVariant::Str("False")},
        {COleVariant::Str("true"), VT_BOOL, "C", true, COleVariant::Bool(true)},
        {COleVariant::R8(2.6), VT_I4, "C", true, COleVariant::I4(3)},
        {COleVariant::UI4(0x80000005u), VT_BSTR, "C", true, COleVariant::Str("2147483653")},
        {COleVariant::R8(1e300), VT_I4, "C", false, COleVariant::R8(1e300)},
        {COleVariant(), VT_R4, "C", true, COleVariant::R4(0.0f)},
        {COleVariant::CY(8.25), VT_BSTR, "de_DE", true, COleVariant::Str("8,25")},
    };
    for (const ConversionCase& c : cases) {
        // ChangeType converts in place, so each case works on a copy of its constant source.
        COleVariant v = c.from;
        EXPECT_EQ(v.ChangeType(c.to, QLocale(QString::fromLatin1(c.locale))), c.ok) << c.locale << " " << c.to;
        EXPECT_TRUE(v == c.expected) << c.locale << " " << c.to << " " << v.strVal().toStdString();
    }
}

TEST(OleColors, TranslateColorTable)
{
    // A value with a zero top byte passes through unchanged. With 0x80 on top, the rest is an
    // index into the system colours: 0x18 is still accepted, 0x19 is one too far. Other top bytes
    // fail.
    const struct {
        OLE_COLOR in;
        bool ok;
        uint32_t rgb;
    } cases[] = {
        {0x00FF0000u, true, 0x00FF0000u},  {0x00404040u, true, 0x00404040u}, {0x80000005u, true, 0x00FFFFFFu},
        {0x80000008u, true, 0x00000000u},  {0x80000018u, true, 0x00E1FFFFu}, {0x80000019u, false, 0},
        {0x01000003u, false, 0},           {0xFF000000u, false, 0},
    };
    for (const auto& c : cases) {
        // The odd start value proves that a failed translation writes 0 instead of leaving the
        // output untouched.
        uint32_t rgb = 0xDEAD;
        EXPECT_EQ(TranslateColor(c.in, rgb), c.ok) << std::hex << c.in;
        EXPECT_EQ(rgb, c.rgb) << std::hex << c.in;
    }
    const SFxSystemColor* table = FxSystemColors();
    // The values run on without gaps, so a system colour's low bits are also its index in the
    // table.
    for (int i = 0; i < FX_SYSTEM_COLOR_COUNT; ++i) EXPECT_EQ(table[i].value, 0x80000000u + i);
    // One more entry follows the counted ones and has the value 0, so the array is one longer than
    // FX_SYSTEM_COLOR_COUNT.
    EXPECT_EQ(table[FX_SYSTEM_COLOR_COUNT].value, 0u);
    EXPECT_EQ(table[0].stringId, 48188u);
    EXPECT_EQ(table[20].stringId, 65171u);
    EXPECT_EQ(table[24].stringId, 50086u);
    // OLE colours keep red in the lowest byte: 0x00FF8040 has red 0x40, green 0x80 and blue 0xFF,
    // the reverse of Qt's order.
    EXPECT_EQ(FxQColor(0x00FF8040u), QColor(0x40, 0x80, 0xFF));
}

TEST(OleFont, MembersZeroAndTwoToEight)
{
    fxTestApplication();
    COleFont font;
    std::vector<DISPID> ids;
    for (const SFxMember& m : font.GetMembers()) ids.push_back(m.dispid);
    EXPECT_EQ(ids, (std::vector<DISPID>{0, 2, 3, 4, 5, 6, 7, 8}));
    COleVariant v;
    // There is no member with the id 1 between 0 and 2, so asking for it must fail.
    EXPECT_FALSE(font.GetProperty(1, v));
    ASSERT_TRUE(font.GetProperty(0, v));
    EXPECT_EQ(v.strVal(), "Ariel");
    ASSERT_TRUE(font.GetProperty(2, v));
    EXPECT_EQ(v.vt(), VT_CY);
    EXPECT_EQ(v.realVal(), 8.0);
    // The string is converted to the member's own type with the given locale before it is stored;
    // the comma is read as a decimal sign only because of de_DE.
    EXPECT_TRUE(font.SetProperty(2, COleVariant::Str("10,5"), QLocale("de_DE")));
    EXPECT_EQ(font.m_size, 10.5);
    EXPECT_TRUE(font.SetProperty(3, COleVariant::Bool(true)));
    EXPECT_EQ(font.m_weight, 700);
    // Members 3 and 7 work on the same weight. Setting bold made it 700; a weight of 300 makes
    // bold read as false again.
    EXPECT_TRUE(font.SetProperty(7, COleVariant::I4(300)));
    ASSERT_TRUE(font.GetProperty(3, v));
    EXPECT_FALSE(v.boolVal());
    EXPECT_FALSE(font.SetProperty(8, COleVariant::Str("many")));
    // A put whose conversion fails must not touch the stored value.
    EXPECT_EQ(font.m_charset, 0);
    // 10.5 * 96 / 72 gives 14 pixels, and the factor of 2 makes 28.
    EXPECT_EQ(font.ToQFont(2.0).pixelSize(), 28); // 10.5 pt at 96 dpi, doubled
}

TEST(OlePicture, TypesOneToFour)
{
    fxTestApplication();
    QImage image(4, 3, QImage::Format_RGB32);
    image.fill(Qt::red);
    for (int16_t type : {int16_t(1), int16_t(2), int16_t(3), int16_t(4)}) EXPECT_EQ(COlePicture(type, image).GetType(), type);
    // An unknown type falls back to PICTYPE_NONE, and so does a known type with a null image.
    EXPECT_EQ(COlePicture(5, image).GetType(), PICTYPE_NONE);
    EXPECT_EQ(COlePicture(1, QImage()).GetType(), PICTYPE_NONE);
    COlePicture pic(PICTYPE_BITMAP, image);
    COleVariant v;
    ASSERT_TRUE(pic.GetProperty(4, v));
    // The image is 4 wide and 3 high, so this result can't be mistaken for the height.
    EXPECT_EQ(v.intVal(), 4);
    EXPECT_FALSE(pic.SetProperty(4, COleVariant::I4(9))); // read-only
}

// A control with a writable member, a read-only one and the stock font. It counts its OnDraw
// calls, so tests can tell when painting happens.
class ProbeControl : public COleControl {
public:
    int draws = 0;
    int16_t level = 0;
    // The table is static and shared by all instances, so its functions capture nothing and get
    // the object as an argument. Their downcasts hold only while the table is used with a
    // ProbeControl.
    const std::vector<SFxMember>& GetMembers() const override
    {
        // A member's three functions read, write and notify. "Secret" has an empty write function,
        // which makes it read-only.
        static const std::vector<SFxMember> members = {
            {1, "Level", VT_I2, 0, [](const CFxDispatch& d) { return COleVariant::I2(static_cast<const ProbeControl&>(d).level); },
             [](CFxDispatch& d, const COleVariant& v) { static_cast<ProbeControl&>(d).level = static_cast<int16_t>(v.intVal()); },
             [](CFxDispatch& d) { static_cast<ProbeControl&>(d).SetModifiedFlag(); }},
            {2, "Secret", VT_I4, FUNCFLAG_FHIDDEN | FUNCFLAG_FNONBROWSABLE, [](const CFxDispatch&) { return COleVariant::I4(7); }, {}, {}},
            StockFontMember(),
        };
        return members;
    }

protected:
    void OnDraw(QPainter& dc, const QRect& bounds, const QRect&) override
    {
        ++draws;
        dc.fillRect(bounds, Qt::green);
    }
};

TEST(OleControl, MemberTablePutsByDispidAndNotifies)
{
    fxTestApplication();
    ProbeControl c;
    EXPECT_FALSE(c.IsModified());
    EXPECT_TRUE(c.AmbientUserMode());
    EXPECT_TRUE(c.SetProperty(1, COleVariant::Str("12")));
    EXPECT_EQ(c.level, 12);
    // The write function only stores the level; the modified flag comes from the notify function,
    // which has to run after a successful put.
    EXPECT_TRUE(c.IsModified());
    EXPECT_FALSE(c.SetProperty(2, COleVariant::I4(1)));
    EXPECT_FALSE(c.SetProperty(99, COleVariant::I4(1)));
    // The two flags are 0x40 and 0x400, joined to 0x440.
    EXPECT_EQ(c.FindMember("Secret")->flags, 0x440u);
    EXPECT_EQ(c.FindMember("secret"), nullptr);
    COleVariant font;
    ASSERT_TRUE(c.GetProperty(DISPID_FONT, font));
    ASSERT_EQ(font.vt(), VT_DISPATCH);
    // The variant refers to the control's own font object, so a put through it changes what
    // GetFont returns.
    EXPECT_TRUE(font.dispVal()->SetProperty(0, COleVariant::Str("Sans")));
    EXPECT_EQ(c.GetFont().m_name, "Sans");
}

TEST(OleControl, EventsAndPaintingPaths)
{
    fxTestApplication();
    ProbeControl c;
    QSignalSpy spy(&c, &COleControl::Event);
    c.FireEvent(1);
    ASSERT_EQ(spy.count(), 1);
    EXPECT_EQ(spy.at(0).at(0).toInt(), 1);
    c.resize(10, 10);
    c.show();
    // Showing a window causes paints of its own. They must be over before the count is taken, or
    // the difference below would include them.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&c));
    const int before = c.draws;
    c.Refresh();
    // No events are processed in between, so Refresh has to paint before it returns.
    EXPECT_EQ(c.draws, before + 1);
    QImage image(10, 10, QImage::Format_RGB32);
    image.fill(Qt::black);
    QPainter p(&image);
    // The image starts black, so a green pixel can only come from the control drawing through the
    // foreign painter.
    c.PaintInto(p);
    p.end();
    EXPECT_EQ(image.pixelColor(5, 5), QColor(Qt::green));
}
} // namespace

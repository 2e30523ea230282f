// The LED: defaults, the picture rule, design mode, blinking on its timer and values outside the table.
#include <gtest/gtest.h>

#include <QTest>

#include "gemdi/panels/CBitmapLEDCtrl.h"
#include "gemdi/res/ZVPanelPictures.h"
#include "tests/panels/PanelTestHost.h"

namespace {
struct SLedBench {
    // The control has exactly the size of a picture, 13 by 13, so a picture covers it without
    // scaling or margins.
    SEditorChain chain{QRect(0, 0, 13, 13)};
    CRecordingHost host;
    CBitmapLEDCtrl control;
    SLedBench()
    {
        control.SetHost(&host);
        chain.Adopt(control);
    }
    ~SLedBench() { control.setParent(nullptr); }
    void Set(DISPID id, const COleVariant& v) { ASSERT_TRUE(control.SetProperty(id, v)); }
    bool Shows(int picture)
    {
        const QImage& p = ZVPanelPicture(picture);
        // A picture that failed to load is null and counts as not shown, so a missing resource
        // cannot pass for a match.
        return !p.isNull() && ShowsPicture(PaintToImage(control), QRect(0, 0, 13, 13), p);
    }
};

// Pixel 6 is the middle of 13, where the lamp's own colour shows rather than its rim.
QColor centre(const QImage& image) { return image.pixelColor(6, 6); }
} // namespace

TEST(BitmapLED, NewLedIsRedRoundOffSteady)
{
    SLedBench b;
    // The fields are read before any property is written, so these are the constructor's values.
    EXPECT_EQ(b.control.m_color, 2);
    EXPECT_EQ(b.control.m_style, 0);
    EXPECT_EQ(b.control.m_state, 0);
    EXPECT_EQ(b.control.m_blinking, 0);
    EXPECT_EQ(b.control.m_blinkingTimeMillisec, 300);
    const QImage dark = ThroughPng(PaintToImage(b.control), "led_off");
    EXPECT_EQ(centre(dark), QColor(110, 0, 0));
    b.Set(1, COleVariant::Bool(true));
    const QImage lit = ThroughPng(PaintToImage(b.control), "led_on");
    EXPECT_EQ(centre(lit), QColor(255, 0, 0));
    EXPECT_TRUE(b.Shows(389));
    // A lit lamp that does not blink starts no timer, and 0 stands for none.
    EXPECT_EQ(b.control.BlinkTimerId(), 0);
}

TEST(BitmapLED, PictureTable)
{
    // The first argument is the colour, 0 to 2, and the second the style, 0 to 5. An index outside
    // either range answers 0, which means no picture.
    EXPECT_EQ(CBitmapLEDCtrl::LitPictureId(0, 0), 387);
    EXPECT_EQ(CBitmapLEDCtrl::DarkPictureId(1, 5), 422);
    EXPECT_EQ(CBitmapLEDCtrl::LitPictureId(2, 3), 420);
    EXPECT_EQ(CBitmapLEDCtrl::DarkPictureId(2, 3), 411);
    EXPECT_EQ(CBitmapLEDCtrl::BlackPictureId(3), 405);
    EXPECT_EQ(CBitmapLEDCtrl::LitPictureId(3, 0), 0);
    EXPECT_EQ(CBitmapLEDCtrl::DarkPictureId(0, 6), 0);
    EXPECT_EQ(CBitmapLEDCtrl::BlackPictureId(-1), 0);
    // Six styles with three lit, three dark and one black picture each make 42. The ids from 384
    // to 426 are 43, and 410 is the one left out.
    for (int id = 384; id <= 426; ++id)
        if (id != 410) {
            EXPECT_EQ(ZVPanelPicture(id).size(), QSize(13, 13)) << id;
        }
}

TEST(BitmapLED, BlackWhenOffWhateverTheColour)
{
    // Colour 7 is outside the table, yet the black picture still appears, because it is chosen by
    // the style alone.
    for (int16_t colour : {0, 1, 2, 7}) {
        SLedBench b;
        b.Set(3, COleVariant::Bool(true));
        b.Set(2, COleVariant::I2(3));
        b.Set(4, COleVariant::I2(colour));
        EXPECT_TRUE(b.Shows(405)) << colour;
    }
}

TEST(BitmapLED, DesignModeDrawsLitAndKeepsTheState)
{
    SLedBench b;
    // Outside user mode the lamp is drawn lit although its state is 0. Only the drawing differs:
    // the field and the property both still read false.
    b.control.SetAmbientUserMode(false);
    EXPECT_EQ(centre(PaintToImage(b.control)), QColor(255, 0, 0));
    EXPECT_EQ(b.control.m_state, 0);
    COleVariant v;
    ASSERT_TRUE(b.control.GetProperty(1, v));
    EXPECT_FALSE(v.boolVal());
}

TEST(BitmapLED, BlinkingAlternatesPerPaintOnItsTimer)
{
    SLedBench b;
    // Blinking needs the host's consent, so this comes before the properties that start the timer.
    b.host.allowBlinking = true;
    b.Set(5, COleVariant::Bool(true));
    b.Set(6, COleVariant::I2(40));
    b.Set(1, COleVariant::Bool(true)); // repaints once: lit, the timer starts
    EXPECT_EQ(b.control.BlinkTimerId(), 1);
    // The phase moves with every paint and not with the clock. The paint made by setting the state
    // was lit, so the next three are dark, lit and dark.
    const QColor first = centre(PaintToImage(b.control));
    const QColor second = centre(PaintToImage(b.control));
    const QColor third = centre(PaintToImage(b.control));
    EXPECT_EQ(first, QColor(110, 0, 0));
    EXPECT_EQ(second, QColor(255, 0, 0));
    EXPECT_EQ(third, first);
    // the timer repaints on its own
    const int phase = b.control.BlinkPhase();
    // The wait runs the event loop, which the timer needs in order to fire. It ends as soon as the
    // phase moves on, so the five seconds are only a limit.
    EXPECT_TRUE(QTest::qWaitFor([&] { return b.control.BlinkPhase() > phase; }, 5000));
    // clearing Blinking alone leaves the timer running; the lamp then stays lit
    b.Set(5, COleVariant::Bool(false));
    EXPECT_EQ(b.control.BlinkTimerId(), 1);
    EXPECT_EQ(centre(PaintToImage(b.control)), QColor(255, 0, 0));
    // State false stops it at the next paint
    b.Set(5, COleVariant::Bool(true));
    // The field is written directly, past SetProperty, so no repaint follows. That lets the next
    // line see the timer still running before a paint stops it.
    b.control.m_state = 0;
    EXPECT_EQ(b.control.BlinkTimerId(), 1);
    EXPECT_EQ(centre(PaintToImage(b.control)), QColor(110, 0, 0));
    EXPECT_EQ(b.control.BlinkTimerId(), 0);
}

TEST(BitmapLED, NoBlinkingWhereTheHostForbidsIt)
{
    SLedBench b;
    b.Set(5, COleVariant::Bool(true));
    b.Set(1, COleVariant::Bool(true));
    // The host was not told to allow blinking, so no timer starts even with both properties set.
    EXPECT_EQ(b.control.BlinkTimerId(), 0);
    // in user mode the phase still alternates per paint
    EXPECT_NE(centre(PaintToImage(b.control)), centre(PaintToImage(b.control)));
}

TEST(BitmapLED, ToggleAndValuesOutsideTheTable)
{
    SLedBench b;
    b.control.Toggle();
    EXPECT_EQ(b.control.m_state, 1);
    EXPECT_EQ(centre(PaintToImage(b.control)), QColor(255, 0, 0));
    // Each case breaks one index: a style too high, a negative colour, a negative style, and the
    // first colour past the end of the table.
    const struct {
        int16_t style, colour;
    } cases[] = {{9, 2}, {0, -1}, {-2, 0}, {0, 3}};
    for (const auto& c : cases) {
        b.Set(2, COleVariant::I2(c.style));
        b.Set(4, COleVariant::I2(c.colour));
        // Both states are tried because lit and dark pictures are looked up separately, and each
        // lookup has to cope with the bad index.
        for (bool state : {true, false}) {
            b.Set(1, COleVariant::Bool(state));
            const QImage image = PaintToImage(b.control); // prefilled black: nothing drawn
            EXPECT_EQ(image.pixelColor(6, 6), QColor(Qt::black)) << c.style << " " << c.colour;
            EXPECT_EQ(image.pixelColor(0, 0), QColor(Qt::black));
        }
    }
}

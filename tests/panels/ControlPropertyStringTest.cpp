// The control property string: writing and reading plain, font and picture entries, the locale's
// decimal separator, and malformed text read strictly forward with one message.
#include <gtest/gtest.h>

#include <QLocale>
#include <random>

#include "gemdi/panels/CBubbleKnobCtrl.h"
#include "gemdi/panels/ControlPropertyString.h"
#include "gemdi/res/ZVStringTable.h"
#include "platform/fx/COlePicture.h"
#include "platform/util/QlTempDir.h"
#include "tests/engine/decisions/MessageCapture.h"
#include "tests/panels/CTestPropertyCtrl.h"
#include "tests/platform/fx/FxTestApp.h"

namespace {
// Expected messages are looked up by id, so rewording a text needs no change here, while number
// and order are still compared.
std::string text(unsigned id) { return std::string(ZVStringTable::get(id)); }

// Caption, Style, Ratio (float), Enabled, Font, Picture, LiquidColor, Locked (read-only).
std::vector<STestMember> members()
{
    // The members are deliberately not in name order. The writer's output is, so the full-control
    // test can tell sorting from the order of this table. Font and picture share VT_DISPATCH, and
    // only the type entry beside it tells them apart.
    return {{1, "Caption", VT_BSTR},
            {2, "Style", VT_I2},
            {3, "Ratio", VT_R4},
            {4, "Enabled", VT_BOOL},
            {-512, "Font", VT_DISPATCH, FxFontType()},
            {5, "Picture", VT_DISPATCH, FxPictureType()},
            {6, "LiquidColor", VT_UI4, FxOleColorType()},
            {7, "Locked", VT_I4, nullptr, 0, INVOKE_VARIABLE, true}};
}

// Gives null when the member holds something other than a COleFont. The pointer shares the object
// inside the control, so a change made through it shows up in the next save.
std::shared_ptr<COleFont> fontOf(CTestPropertyCtrl& c) { return std::dynamic_pointer_cast<COleFont>(c.values[-512].dispVal()); }

// Tests may switch the locale or the temporary root without putting them back: TearDown does it,
// and gtest runs it even after a failed ASSERT.
class PropertyString : public ::testing::Test {
protected:
    void SetUp() override
    {
        fxTestApplication();
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    }
    void TearDown() override
    {
        QLocale::setDefault(QLocale::system());
        // Undoes the unusable root set by the temporary folder test. The setting would otherwise
        // carry over, and later picture tests would find no folder to work in.
        qlSetTempRootForTests("");
    }
    MessageCapture shown;

    // Caption Hello, Style 3, only those two.
    static std::unique_ptr<CTestPropertyCtrl> captionAndStyle()
    {
        auto c = std::make_unique<CTestPropertyCtrl>(std::vector<STestMember>{{1, "Caption", VT_BSTR}, {2, "Style", VT_I2}});
        c->values[1] = COleVariant::Str("Hello");
        c->values[2] = COleVariant::I2(3);
        return c;
    }
    // Every member with a value; no picture.
    static std::unique_ptr<CTestPropertyCtrl> full()
    {
        // Locked is read-only, so loading a complete saved string into this control raises message
        // 46738 once; tests that do so expect it.
        auto c = std::make_unique<CTestPropertyCtrl>(members());
        c->values[1] = COleVariant::Str("Hello");
        c->values[2] = COleVariant::I2(3);
        c->values[3] = COleVariant::R4(0.5f);
        c->values[4] = COleVariant::Bool(false);
        // The font is made anew for each control, so two results of full() do not share one and
        // loading into the second cannot alter the first.
        c->values[-512] = COleVariant::Dispatch(std::make_shared<COleFont>());
        // A picture object without an image has type PICTYPE_NONE, and the writer leaves its entry
        // out.
        c->values[5] = COleVariant::Dispatch(std::make_shared<COlePicture>());
        c->values[6] = COleVariant::UI4(0);
        c->values[7] = COleVariant::I4(9);
        return c;
    }
};

// Keys and values alternate and each field ends with a semicolon, the last one included.
TEST_F(PropertyString, PlainPairsBothWays)
{
    auto c = captionAndStyle();
    EXPECT_EQ(SaveAXControlProperties(c.get()), "Caption;Hello;Style;3;");
    auto fresh = captionAndStyle();
    // Both values are changed first, so finding Hello and 3 afterwards proves that loading wrote
    // them.
    fresh->values[1] = COleVariant::Str("x");
    fresh->values[2] = COleVariant::I2(0);
    LoadAXControlProperties(fresh.get(), "Caption;Hello;Style;3;");
    EXPECT_EQ(fresh->values[1], COleVariant::Str("Hello"));
    EXPECT_EQ(fresh->values[2], COleVariant::I2(3));
    EXPECT_TRUE(shown.texts.empty());
}

// Empty text is not malformed: it causes no put and no message, whereas a single blank is a field
// without an end. A null control and a control without members both save as empty text, also
// silently.
TEST_F(PropertyString, EmptyTextAndNullControl)
{
    auto c = full();
    LoadAXControlProperties(c.get(), "");
    EXPECT_EQ(c->puts, 0);
    EXPECT_TRUE(shown.texts.empty());
    EXPECT_EQ(SaveAXControlProperties(nullptr), "");
    // Nothing can be checked on a null control, so the point is that the call returns and stays
    // silent.
    LoadAXControlProperties(nullptr, "Caption;x;");
    CTestPropertyCtrl none({});
    EXPECT_EQ(SaveAXControlProperties(&none), "");
    EXPECT_TRUE(shown.texts.empty());
}

// Unlike null, an object that offers no properties is reported. Saving shows 46739 and returns
// empty text; loading shows 46739 and then 46735.
TEST_F(PropertyString, ObjectWithoutDispatch)
{
    QObject plain;
    EXPECT_EQ(SaveAXControlProperties(&plain), "");
    EXPECT_EQ(shown.texts, (std::vector<std::string>{text(46739)}));
    EXPECT_EQ(shown.flags, (std::vector<unsigned>{16}));
    shown.texts.clear();
    LoadAXControlProperties(&plain, "Caption;x;");
    EXPECT_EQ(shown.texts, (std::vector<std::string>{text(46739), text(46735)}));
}

// The ten font fields include the key: Font, Ariel, an empty one, 8, four booleans, 400 and 0. The
// empty field still gets its semicolon, because the reader goes by position.
TEST_F(PropertyString, FullControlWritesEveryEntryInOrder)
{
    auto c = full();
    // Caption, Enabled, Font (10 fields), LiquidColor, Locked, Picture (no picture: left out), Ratio, Style
    EXPECT_EQ(SaveAXControlProperties(c.get()),
              "Caption;Hello;Enabled;False;Font;Ariel;;8;False;False;False;False;400;0;LiquidColor;0;Locked;9;"
              "Ratio;0.5;Style;3;");
    EXPECT_TRUE(shown.texts.empty());
}

TEST_F(PropertyString, FontEntryRoundTrips)
{
    auto c = full();
    auto font = fontOf(*c);
    // Changes the font object inside the control itself, so no put is needed before saving.
    font->m_name = "Courier";
    font->m_size = 10.5;
    font->m_italic = true;
    font->m_weight = 700;
    font->m_charset = 2;
    const QString saved = SaveAXControlProperties(c.get());
    // The two True fields come from the italic flag and from the weight of 700, since the test
    // sets no separate bold flag. With the default 400 and no italics, all four are False.
    EXPECT_TRUE(saved.contains("Font;Courier;;10.5;True;True;False;False;700;2;")) << saved.toStdString();
    auto fresh = full();
    LoadAXControlProperties(fresh.get(), saved);
    auto f = fontOf(*fresh);
    EXPECT_EQ(f->m_name, "Courier");
    EXPECT_DOUBLE_EQ(f->m_size, 10.5);
    EXPECT_TRUE(f->m_italic);
    EXPECT_FALSE(f->m_underline);
    EXPECT_EQ(f->m_weight, 700);
    EXPECT_EQ(f->m_charset, 2);
    // Comparing the text once more covers the font fields that are not checked one by one above.
    EXPECT_EQ(SaveAXControlProperties(fresh.get()), saved);
    // the read-only member is refused, once, and the rest is applied
    EXPECT_EQ(shown.texts, (std::vector<std::string>{text(46738)}));
}

// Saving writes the locale's comma, and loading takes either sign. The current value decides: 0,5
// has a comma, so 1.5 is turned into 1,5 before it is converted, while 2,25 already fits.
TEST_F(PropertyString, DecimalSeparatorOfTheLocale)
{
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    auto c = full();
    c->values[3] = COleVariant::R4(1.5f);
    EXPECT_TRUE(SaveAXControlProperties(c.get()).contains("Ratio;1,5;"));
    auto fresh = full(); // Ratio reads 0,5
    LoadAXControlProperties(fresh.get(), "Ratio;1.5;");
    EXPECT_EQ(fresh->values[3], COleVariant::R4(1.5f));
    LoadAXControlProperties(fresh.get(), "Ratio;2,25;");
    EXPECT_EQ(fresh->values[3], COleVariant::R4(2.25f));
    EXPECT_TRUE(shown.texts.empty());
}

// The separator in the sample replaces the other one in the field, wherever it occurs: with 0,5
// the field 1.000.5 becomes 1,000,5. A sample without a separator, such as 0, gives no hint and
// leaves 1,5 alone. The integer and string rows show that such types are not touched even when the
// signs differ.
TEST_F(PropertyString, FixDecimalSeparatorRule)
{
    const struct {
        const char* sample;
        VARTYPE type;
        const char* field;
        const char* fixed;
    } cases[] = {
        {"0.5", VT_R4, "1,5", "1.5"},  {"0,5", VT_R8, "1.5", "1,5"},   {"0,5", VT_CY, "1.000.5", "1,000,5"},
        {"0", VT_R4, "1,5", "1,5"},    {"0.5", VT_R4, "1.5", "1.5"},   {"0.5", VT_I4, "1,5", "1,5"},
        {"0,5", VT_BSTR, "1.5", "1.5"},
    };
    for (const auto& k : cases) {
        // Made anew in each round because the call empties the sample, as the VT_EMPTY check
        // shows. The field is changed in place.
        COleVariant sample = COleVariant::Str(k.sample);
        QString field = k.field;
        FixDecimalSeparator(&sample, k.type, field);
        EXPECT_EQ(field, k.fixed) << k.sample << " " << k.field;
        EXPECT_EQ(sample.vt(), VT_EMPTY);
    }
}

TEST_F(PropertyString, BooleansReadTheirTextInAnyCaseAndNumbers)
{
    auto c = full();
    // Each text flips the value left by the one before, starting from false, so a load that did
    // nothing would fail at every step.
    for (const char* t : {"Enabled;True;", "Enabled;false;", "Enabled;TRUE;", "Enabled;0;", "Enabled;-1;"}) {
        LoadAXControlProperties(c.get(), t);
        // Works out the expectation from the text: "rue" in any case marks the spellings of True,
        // and -1 is the number that COM uses for true.
        const bool expected = QString(t).contains("rue", Qt::CaseInsensitive) || QString(t).contains("-1");
        EXPECT_EQ(c->values[4], COleVariant::Bool(expected)) << t;
    }
    EXPECT_TRUE(shown.texts.empty());
}

// The second spelling is accepted as a key for the same member. Without that the pair would count
// as unknown and be dropped without a message.
TEST_F(PropertyString, LiquidColourIsReadAsLiquidColor)
{
    auto c = full();
    LoadAXControlProperties(c.get(), "LiquidColour;255;");
    EXPECT_EQ(c->values[6].intVal(), 255);
}

// An unknown key is dropped together with its value. If only "Nothing" were skipped, 1 would be
// taken as the next key and Style as its value, and the later pairs would shift. The text need not
// follow the writer's order either: Style stands before Caption here.
TEST_F(PropertyString, UnknownPairIsSkipped)
{
    auto c = full();
    LoadAXControlProperties(c.get(), "Nothing;1;Style;4;Caption;Bye;");
    EXPECT_EQ(c->values[2], COleVariant::I2(4));
    EXPECT_EQ(c->values[1], COleVariant::Str("Bye"));
    EXPECT_TRUE(shown.texts.empty());
}

TEST_F(PropertyString, BitmapRoundTripsIconIsLeftOut)
{
    QImage image(3, 2, QImage::Format_RGB32);
    // The colours and the odd pixel are chosen to show mistakes: swapping red and blue would turn
    // the blue ground red, and rows read upside down would move the pixel from (1,1) to (1,0).
    image.fill(qRgb(0, 0, 255));
    image.setPixel(1, 1, qRgb(255, 255, 0));
    auto c = full();
    c->values[5] = COleVariant::Dispatch(std::make_shared<COlePicture>(PICTYPE_BITMAP, image));
    const QString saved = SaveAXControlProperties(c.get());
    const qsizetype at = saved.indexOf("Picture;BITMAP;");
    ASSERT_GE(at, 0) << saved.toStdString();
    // The entries after the picture must still be there, so the long data field has not swallowed
    // or displaced them.
    EXPECT_TRUE(saved.mid(at).contains(";Ratio;0.5;Style;3;"));
    auto fresh = full();
    LoadAXControlProperties(fresh.get(), saved);
    auto* picture = dynamic_cast<COlePicture*>(fresh->values[5].dispVal().get());
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->GetType(), PICTYPE_BITMAP);
    // The size is asserted before the loop, since pixel() is only valid inside the image.
    ASSERT_EQ(picture->GetImage().size(), image.size());
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x) EXPECT_EQ(picture->GetImage().pixel(x, y), image.pixel(x, y)) << x << "," << y;
    EXPECT_EQ(SaveAXControlProperties(fresh.get()), saved);
    // an icon is not written at all
    c->values[5] = COleVariant::Dispatch(std::make_shared<COlePicture>(PICTYPE_ICON, image));
    EXPECT_FALSE(SaveAXControlProperties(c.get()).contains("Picture"));
}

// Picture data needs a temporary folder in both directions. Without one, saving and loading each
// leave out just the picture, name it in message 46742 and carry on with the other entries.
TEST_F(PropertyString, WithoutPrivateTemporaryFolderThePictureIsLeftOutAndSaid)
{
    QImage image(2, 2, QImage::Format_RGB32);
    image.fill(Qt::green);
    auto c = full();
    c->values[5] = COleVariant::Dispatch(std::make_shared<COlePicture>(PICTYPE_BITMAP, image));
    // Saved while the folder still works, because the loading half of the test needs a text that
    // does contain a picture.
    const QString saved = SaveAXControlProperties(c.get());
    // /dev/null is not a directory, so no folder can be created below it, whatever rights the test
    // runs with.
    qlSetTempRootForTests("/dev/null/none");
    ASSERT_TRUE(qlGetTempDir().empty());
    const QString without = SaveAXControlProperties(c.get());
    EXPECT_FALSE(without.contains("Picture")) << without.toStdString();
    EXPECT_TRUE(without.contains("Caption;Hello;"));
    EXPECT_EQ(shown.texts, (std::vector<std::string>{ZVStringTable::format(46742, {"Picture"})}));
    shown.texts.clear();
    auto fresh = full();
    LoadAXControlProperties(fresh.get(), saved);
    EXPECT_EQ(dynamic_cast<COlePicture*>(fresh->values[5].dispVal().get())->GetType(), PICTYPE_NONE);
    EXPECT_EQ(fresh->values[2], COleVariant::I2(3)); // the entries after it are read
    // Locked refuses its put; the picture is said to be left out
    EXPECT_EQ(shown.texts, (std::vector<std::string>{text(46738), ZVStringTable::format(46742, {"Picture"})}));
}

// Written as it stands, "Caption;A;B;Enabled;" would make B the next key and shift the pairs after
// it. The writer therefore drops the entry and names it in message 46741.
TEST_F(PropertyString, ValueHoldingTheSeparatorIsLeftOutAndSaid)
{
    auto c = full();
    c->values[1] = COleVariant::Str("A;B");
    const QString saved = SaveAXControlProperties(c.get());
    EXPECT_FALSE(saved.contains("Caption"));
    EXPECT_EQ(shown.texts, (std::vector<std::string>{ZVStringTable::format(46741, {"Caption"})}));
    shown.texts.clear();
    auto fresh = full();
    // Set away from 3, so the 3 read from the source is seen to arrive although the source left
    // its Caption out.
    fresh->values[2] = COleVariant::I2(0);
    fresh->values[6] = COleVariant::UI4(77);
    auto source = full();
    source->values[6] = COleVariant::UI4(77);
    source->values[1] = COleVariant::Str("A;B");
    LoadAXControlProperties(fresh.get(), SaveAXControlProperties(source.get()));
    EXPECT_EQ(fresh->values[2], COleVariant::I2(3));
    EXPECT_EQ(fresh->values[6].intVal(), 77);
    EXPECT_EQ(fresh->values[1], COleVariant::Str("Hello")); // unchanged
    // a font whose name holds the separator: the whole font entry is left out
    shown.texts.clear();
    fontOf(*c)->m_name = "Odd;Font";
    // Caption gets a plain value again; with "A;B" still in it, a second message would join the
    // one expected for the font.
    c->values[1] = COleVariant::Str("Fine");
    const QString withFont = SaveAXControlProperties(c.get());
    EXPECT_FALSE(withFont.contains("Font"));
    EXPECT_TRUE(withFont.contains("Caption;Fine;Enabled;False;LiquidColor;0;"));
    EXPECT_EQ(shown.texts, (std::vector<std::string>{ZVStringTable::format(46741, {"Font"})}));
}

// A failed save returns a single blank and gives up the entries already gathered. Empty text is
// different: it is the result for a control without properties. Loading the blank would be
// reported as malformed, so callers have to tell it from a real result.
TEST_F(PropertyString, WriterFailures)
{
    auto c = full();
    c->values[-512] = COleVariant::Str("not a font");
    EXPECT_EQ(SaveAXControlProperties(c.get()), " ");
    EXPECT_EQ(shown.texts, (std::vector<std::string>{text(46735)}));
    shown.texts.clear();
    auto d = full();
    // Style is declared as a short, so an object in it cannot be written as text, and message
    // 46736 names the member. The wrong font value above gives the general 46735 without a name.
    d->values[2] = COleVariant::Dispatch(std::make_shared<COleFont>()); // a short that reads as an object
    EXPECT_EQ(SaveAXControlProperties(d.get()), " ");
    EXPECT_EQ(shown.texts, (std::vector<std::string>{ZVStringTable::format(46736, {"Style"})}));
}

// Pairs are applied as they are read, so what came before the break stays in the control. The
// message gives the position where the field without a semicolon begins.
TEST_F(PropertyString, MalformedTextStopsWithOneMessageAndKeepsWhatWasRead)
{
    auto unended = [](qsizetype at) { return ZVStringTable::format(46740, {std::to_string(at)}); };
    // In "Caption;Bye;Style;4" the fields take 8, 4 and 6 characters with their semicolons, so the
    // unended 4 begins at 19; Caption is already Bye, while Style keeps 3. "Nothing;" has 8
    // characters and its missing value would begin at 9, just past the end. A lone key is reported
    // at its own start, as "Cap" at 21.
    const struct {
        std::string input;
        qsizetype stopsAt; // 1-based character of the unended field
        std::string caption;
        int style;
    } cases[] = {
        {" ", 1, "Hello", 3},
        {"Caption;Bye;Style;4", 19, "Bye", 3},
        {"Caption", 1, "Hello", 3},
        {"Caption;Bye;Style;4;Cap", 21, "Bye", 4},
        {"Nothing;", 9, "Hello", 3},
        {"Style;5;Font;Courier;;12;", 26, "Hello", 5},
    };
    for (const auto& k : cases) {
        // A fresh control for each case, so that Hello and 3 stand for values the text did not
        // change.
        auto c = full();
        shown.texts.clear();
        LoadAXControlProperties(c.get(), QString::fromStdString(k.input));
        EXPECT_EQ(shown.texts, (std::vector<std::string>{unended(k.stopsAt)})) << k.input;
        EXPECT_EQ(c->values[1], COleVariant::Str(QString::fromStdString(k.caption))) << k.input;
        EXPECT_EQ(c->values[2], COleVariant::I2(k.style)) << k.input;
    }
    // the short font entry keeps the font members it had
    auto c = full();
    LoadAXControlProperties(c.get(), "Font;Courier;;12;");
    // The font is filled field by field: name, empty field and size were complete before the text
    // ran out, so they take effect.
    EXPECT_EQ(fontOf(*c)->m_name, "Courier");
    EXPECT_DOUBLE_EQ(fontOf(*c)->m_size, 12.0);
}

// Picture data that gives no picture ends the reading, unlike a missing temporary folder, which
// costs only that entry. Style comes before it and is applied; Caption comes after it and keeps
// Hello.
TEST_F(PropertyString, BadPictureTextStopsReading)
{
    for (const char* bad : {"Style;4;Picture;BITMAP;@@@@;Caption;Bye;", "Style;4;Picture;BITMAP;QUJD;Caption;Bye;"}) {
        auto c = full();
        shown.texts.clear();
        LoadAXControlProperties(c.get(), bad);
        EXPECT_EQ(shown.texts, (std::vector<std::string>{text(48215)})) << bad;
        EXPECT_EQ(c->values[2], COleVariant::I2(4));
        EXPECT_EQ(c->values[1], COleVariant::Str("Hello"));
    }
    // a picture entry without BITMAP: the field is the next key
    auto c = full();
    shown.texts.clear();
    // Picture has no value of its own here. Reading Style as its value would leave 6 as a key with
    // nothing after it and raise the message for an unended field.
    LoadAXControlProperties(c.get(), "Picture;Style;6;");
    EXPECT_EQ(c->values[2], COleVariant::I2(6));
    EXPECT_TRUE(shown.texts.empty());
}

// A long random text must end in a single message, with the valid pair in front of it applied.
TEST_F(PropertyString, OneMegabyteOfGarbage)
{
    // The fixed seed gives the same text on every run, so a failure can be repeated.
    std::mt19937 random(47);
    QString garbage;
    garbage.reserve(1 << 20);
    for (int i = 0; i < (1 << 20); ++i) {
        // Covers the codes 0 to 126, so null and control characters occur inside the text as well.
        char16_t ch = char16_t(random() % 0x7F);
        // Chance separators are taken out first, so the loop below alone sets their number: at
        // most 200, as a position may be drawn twice.
        if (ch == u';') ch = u'x';
        garbage.append(QChar(ch));
    }
    for (int i = 0; i < 200; ++i) garbage[qsizetype(random() % (1 << 20))] = u';';
    // Makes sure that the last field has no semicolon, so the text is malformed whatever the
    // random part holds.
    garbage.append(u'z');
    auto c = full();
    LoadAXControlProperties(c.get(), "Style;8;" + garbage);
    EXPECT_EQ(shown.texts.size(), 1u);
    // Tests only the beginning of the message, because the position further on depends on the
    // random text.
    EXPECT_EQ(shown.texts.front().rfind(text(46740).substr(0, 30), 0), 0u);
    EXPECT_EQ(c->values[2], COleVariant::I2(8));
}

// Knob and slider, at their defaults and with every property changed: saved and read into fresh
// controls, they compare equal.
TEST_F(PropertyString, KnobAndSliderRoundTrip)
{
    for (bool slider : {false, true}) {
        for (bool changed : {false, true}) {
            CBubbleKnobCtrl source(slider);
            if (changed) {
                for (const SFxMember& m : source.GetMembers()) {
                    // Members without a put cannot be set, and the font is an object that gets its
                    // own change after the loop.
                    if (!m.put || m.type == VT_DISPATCH) continue;
                    COleVariant v;
                    source.GetProperty(m.dispid, v);
                    // The new value has to differ and still suit the type. The text holds no
                    // semicolon, which would drop its entry; 0.25 is exact in binary, so adding it
                    // brings no odd digits; and the dispid in the last case gives each such member
                    // its own value, so mixed-up members would show.
                    if (m.type == VT_BSTR) v = COleVariant::Str("%.2f");
                    else if (m.type == VT_R4) v = COleVariant::R4(float(v.realVal() + 0.25));
                    else if (m.type == VT_I2) v = COleVariant::I2(int16_t(v.intVal() + 3));
                    else v = COleVariant::UI4(0x123456u + uint32_t(m.dispid));
                    ASSERT_TRUE(source.SetProperty(m.dispid, v)) << m.name;
                }
                // Value is set to 250.5, above the usual maximum of 100, so the maximum is raised
                // along with it.
                source.m_maximumValue = 500.0f;
                source.m_value = 250.5f;
                source.GetFont() = COleFont("Courier", 12.0, 700);
            }
            const QString saved = SaveAXControlProperties(&source);
            // Needs the same slider flag as the source, so that both controls offer the same
            // members.
            CBubbleKnobCtrl fresh(slider);
            LoadAXControlProperties(&fresh, saved);
            EXPECT_EQ(SaveAXControlProperties(&fresh), saved) << slider << changed;
            // Equal texts alone would not reveal a member that the writer leaves out for both
            // controls, so the values are compared as well.
            for (const SFxMember& m : source.GetMembers()) {
                COleVariant a, b;
                source.GetProperty(m.dispid, a);
                fresh.GetProperty(m.dispid, b);
                // The two controls hold separate font objects, so these are compared by name and
                // weight after the loop.
                if (m.type == VT_DISPATCH) continue;
                EXPECT_EQ(a, b) << m.name << " slider " << slider << " changed " << changed;
            }
            EXPECT_EQ(fresh.GetFont().m_name, source.GetFont().m_name);
            EXPECT_EQ(fresh.GetFont().m_weight, source.GetFont().m_weight);
        }
    }
    // Silence shows that loading was refused by no member here, in contrast to the test control
    // with its Locked entry.
    EXPECT_TRUE(shown.texts.empty()) << ::testing::PrintToString(shown.texts);
}
} // namespace

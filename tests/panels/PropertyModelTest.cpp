// The property model: which members are listed, their order and kinds, the display texts, typed
// text turned into values, predefined values.
#include <gtest/gtest.h>

#include <memory>

#include "gemdi/panels/propertybrowser/CGEPropertyHolder.h"
#include "platform/fx/COleFont.h"
#include "platform/fx/COlePicture.h"
#include "tests/panels/CTestPropertyCtrl.h"
#include "tests/platform/fx/FxTestApp.h"

namespace {
class PropertyModel : public ::testing::Test {
protected:
    void SetUp() override { fxTestApplication(); }
    CGEPropertyHolder holder;

    // The names in list order, so that one comparison covers both which members are listed and how
    // they are sorted.
    std::vector<QString> names() const
    {
        std::vector<QString> out;
        for (int i = 0; i < holder.GetCount(); ++i) out.push_back(holder.GetAt(i)->m_name);
        return out;
    }
    // Loads the control anew and returns its single property. The reference points into the
    // holder, so it is good only until the next Clear or the next call of this method.
    CGEProperty& only(CTestPropertyCtrl& c)
    {
        holder.Clear();
        EXPECT_TRUE(holder.Load(&c));
        EXPECT_EQ(holder.GetCount(), 1);
        return *holder.GetAt(0);
    }
};

// An enumeration with an identifier of its own; the next one differs only in carrying the colour
// identifier, and that alone must turn its kind into Color.
const SFxTypeInfo kEnumInfo{TKIND_ENUM, "{11111111-0000-0000-0000-000000000000}", {}};
const SFxTypeInfo kColorEnumInfo{TKIND_ENUM, GUID_OLE_COLOR, {}};
const SFxTypeInfo kOtherDispatch{TKIND_DISPATCH, "{22222222-0000-0000-0000-000000000000}", {}};
const SFxTypeInfo kRecord{TKIND_RECORD, "{33333333-0000-0000-0000-000000000000}", {}};
const SFxTypeInfo kLongAlias{TKIND_ALIAS, "{44444444-0000-0000-0000-000000000000}", {VT_I4, nullptr, nullptr}};
// An alias of an alias: following both steps ends at VT_I4, so the expected kind is Plain and not
// Boolean.
const SFxTypeInfo kBoolAliasOfAlias{TKIND_ALIAS, "{55555555-0000-0000-0000-000000000000}", {VT_USERDEFINED, nullptr, &kLongAlias}};

TEST(PropertyKind, FromTypeDescriptions)
{
    // A local is enough here, since the pointer case that refers to it is used only within this
    // test.
    const SFxTypeDesc i4{VT_I4, nullptr, nullptr};
    const struct {
        SFxTypeDesc desc;
        GEPropertyKind kind;
        // The type left after pointers and aliases have been followed. A pointer to VT_I4 gives
        // VT_I4, while a pointer to nothing stays VT_PTR and an enumeration stays VT_USERDEFINED.
        VARTYPE declared;
    } cases[] = {
        {{VT_EMPTY}, GEPropertyKind::Unsupported, VT_EMPTY},
        {{VT_NULL}, GEPropertyKind::Unsupported, VT_NULL},
        {{VT_I2}, GEPropertyKind::Plain, VT_I2},
        {{VT_R4}, GEPropertyKind::Plain, VT_R4},
        {{VT_CY}, GEPropertyKind::Plain, VT_CY},
        {{VT_DATE}, GEPropertyKind::Plain, VT_DATE},
        {{VT_BSTR}, GEPropertyKind::Plain, VT_BSTR},
        {{VT_UINT}, GEPropertyKind::Plain, VT_UINT},
        {{VT_BOOL}, GEPropertyKind::Boolean, VT_BOOL},
        {{VT_DISPATCH}, GEPropertyKind::Unsupported, VT_DISPATCH},
        {{VT_VARIANT}, GEPropertyKind::Unsupported, VT_VARIANT},
        {{VT_DECIMAL}, GEPropertyKind::Unsupported, VT_DECIMAL},
        {{15}, GEPropertyKind::Unsupported, 15},
        {{VT_HRESULT}, GEPropertyKind::Unsupported, VT_HRESULT},
        {{VT_USERDEFINED + 1}, GEPropertyKind::Unsupported, VT_USERDEFINED + 1},
        {{VT_PTR, &i4, nullptr}, GEPropertyKind::Plain, VT_I4},
        {{VT_PTR, nullptr, nullptr}, GEPropertyKind::Unsupported, VT_PTR},
        {{VT_USERDEFINED, nullptr, nullptr}, GEPropertyKind::Unsupported, VT_USERDEFINED},
        {{VT_USERDEFINED, nullptr, &kEnumInfo}, GEPropertyKind::Enumeration, VT_USERDEFINED},
        {{VT_USERDEFINED, nullptr, &kColorEnumInfo}, GEPropertyKind::Color, VT_USERDEFINED},
        {*FxOleColorType(), GEPropertyKind::Color, VT_USERDEFINED},
        {*FxFontType(), GEPropertyKind::Font, VT_USERDEFINED},
        {*FxPictureType(), GEPropertyKind::Picture, VT_USERDEFINED},
        {{VT_USERDEFINED, nullptr, &kOtherDispatch}, GEPropertyKind::Unsupported, VT_USERDEFINED},
        {{VT_USERDEFINED, nullptr, &kRecord}, GEPropertyKind::Unsupported, VT_USERDEFINED},
        {{VT_USERDEFINED, nullptr, &kLongAlias}, GEPropertyKind::Plain, VT_I4},
        {{VT_USERDEFINED, nullptr, &kBoolAliasOfAlias}, GEPropertyKind::Plain, VT_I4},
    };
    for (const auto& c : cases) {
        // Starts at a value that no case expects, so the test fails if the function leaves it
        // unwritten, even for an unsupported type.
        VARTYPE declared = 999;
        EXPECT_EQ(GetPropertyKind(&c.desc, &declared), c.kind) << c.desc.vt;
        EXPECT_EQ(declared, c.declared) << c.desc.vt;
    }
    // A missing description is accepted and unsupported, and the second argument may be left out.
    EXPECT_EQ(GetPropertyKind(nullptr), GEPropertyKind::Unsupported);
}

TEST_F(PropertyModel, NoBrowsableMembersGiveAnEmptyList)
{
    CTestPropertyCtrl c({{1, "Hidden", VT_I4, nullptr, FUNCFLAG_FHIDDEN},
                         {2, "Inner", VT_I4, nullptr, FUNCFLAG_FNONBROWSABLE},
                         {3, "Thing", VT_DISPATCH}});
    // A control with nothing to list still loads successfully; false is the answer to a null
    // control.
    EXPECT_TRUE(holder.Load(&c));
    EXPECT_EQ(holder.GetCount(), 0);
    EXPECT_FALSE(holder.Load(nullptr));
    EXPECT_EQ(holder.GetAt(0), nullptr);
}

TEST_F(PropertyModel, ListsSettableBrowsableMembersOnce)
{
    // Each row changes one thing that decides whether a member is listed: flags, kind of call,
    // read-only mark, number of arguments or a repeated dispid. Only members that can be set with
    // one value, or plain variables, should remain.
    CTestPropertyCtrl c({
        {1, "Hidden", VT_I4, nullptr, FUNCFLAG_FHIDDEN},
        {2, "Inner", VT_I4, nullptr, FUNCFLAG_FNONBROWSABLE},
        {3, "Fixed", VT_I4, nullptr, 0, INVOKE_VARIABLE, true}, // a read-only variable is listed
        {4, "Getter", VT_I4, nullptr, 0, INVOKE_PROPERTYGET},
        {5, "Method", VT_I4, nullptr, 0, INVOKE_FUNC},
        {6, "TwoArgs", VT_I4, nullptr, 0, INVOKE_PROPERTYPUT, false, 2},
        {7, "HiddenPut", VT_I4, nullptr, FUNCFLAG_FHIDDEN, INVOKE_PROPERTYPUT},
        {8, "ByRef", VT_I4, nullptr, 0, INVOKE_PROPERTYPUTREF},
        {9, "Variable", VT_I4},                   // the same dispid as the put function after it
        {9, "PutFunction", VT_I2, nullptr, 0, INVOKE_PROPERTYPUT},
        {10, "Second", VT_I4},
        {10, "SecondAgain", VT_I4},
    });
    ASSERT_TRUE(holder.Load(&c));
    // Of the two entries with dispid 9 the put function wins over the variable, although it comes
    // later. Of the two variables with dispid 10 the first stays.
    EXPECT_EQ(names(), (std::vector<QString>{"ByRef", "Fixed", "PutFunction", "Second"}));
    ASSERT_NE(holder.FindByDispID(9), nullptr);
    EXPECT_EQ(holder.FindByDispID(9)->m_name, "PutFunction");
    EXPECT_EQ(holder.FindByDispID(9)->m_kind, GEPropertyKind::Plain);
    EXPECT_EQ(holder.FindByDispID(1), nullptr);
    EXPECT_EQ(holder.GetAt(-1), nullptr);
    // Four properties are listed, so 3 is the last valid index; -1 and 4 give null instead of
    // reading outside the list.
    EXPECT_EQ(holder.GetAt(4), nullptr);
    EXPECT_EQ(holder.GetAt(3)->m_name, "Second");
    for (int i = 0; i < holder.GetCount(); ++i) EXPECT_EQ(holder.GetAt(i)->m_modified, 0u);
    holder.Clear();
    EXPECT_EQ(holder.GetCount(), 0);
    // Clear has to empty the lookup by dispid together with the list, or this would return a
    // property that is gone.
    EXPECT_EQ(holder.FindByDispID(9), nullptr);
}

TEST_F(PropertyModel, OrderIsByNameWithoutCaseLaterEqualNameFirst)
{
    CTestPropertyCtrl c({{1, "b", VT_I4}, {2, "A", VT_I4}, {3, "a", VT_I4}, {4, "value", VT_I4}, {5, "VALUE", VT_I4},
                         {6, "state", VT_I4}, {7, "States", VT_I4}, {8, "vAlue", VT_I4}});
    ASSERT_TRUE(holder.Load(&c));
    // Names that differ only in case count as equal, and the later member goes in front: dispid 3
    // "a" before dispid 2 "A", and dispids 8, 5 and 4 for the three spellings of value. The names
    // "state" and "value" are listed with a capital, while "b", "a" and "vAlue" keep their
    // spelling.
    EXPECT_EQ(names(), (std::vector<QString>{"a", "A", "b", "State", "States", "vAlue", "VALUE", "Value"}));
}

TEST_F(PropertyModel, LoadReadsValuesAndDocumentation)
{
    CTestPropertyCtrl c({{1, "Count", VT_I4}, {2, "Broken", VT_I4}});
    c.values[1] = COleVariant::I4(42);
    // Leaves the second member without a stored value; the load as a whole must still succeed and
    // fill in the first.
    c.values.erase(2);
    ASSERT_TRUE(holder.Load(&c));
    CGEProperty* count = holder.FindByDispID(1);
    EXPECT_EQ(count->m_value, COleVariant::I4(42));
    EXPECT_EQ(count->m_valueType, VT_I4);
    EXPECT_EQ(count->m_displayText, QString("42"));
    EXPECT_TRUE(count->m_valueTexts.empty()); // no predefined values for it
}

TEST_F(PropertyModel, ColoursShowTheirHexadecimalPayload)
{
    // A colour can be described in two ways, by the OLE colour type or by an enumeration with the
    // colour identifier, and both must show the same kind of text.
    static const SFxTypeDesc colorEnum{VT_USERDEFINED, nullptr, &kColorEnumInfo};
    CTestPropertyCtrl c({{1, "BackColor", VT_UI4, FxOleColorType()}, {2, "ForeColor", VT_UI4, &colorEnum}});
    c.values[1] = COleVariant::UI4(0x80000008u);
    c.values[2] = COleVariant::UI4(0x000000FFu);
    ASSERT_TRUE(holder.Load(&c));
    EXPECT_EQ(holder.FindByDispID(1)->m_kind, GEPropertyKind::Color);
    // Eight hexadecimal digits are shown, leading zeros and the top bit included, so 0xFF becomes
    // &H000000FF&.
    EXPECT_EQ(holder.FindByDispID(1)->m_displayText, QString("&H80000008&"));
    EXPECT_EQ(holder.FindByDispID(2)->m_displayText, QString("&H000000FF&"));
    EXPECT_TRUE(holder.FindByDispID(2)->SetValue(COleVariant::UI4(0x80000005u)));
    EXPECT_EQ(holder.FindByDispID(2)->m_displayText, QString("&H80000005&"));
}

TEST_F(PropertyModel, BooleansStepAndTakeTextOrNumbers)
{
    CTestPropertyCtrl c({{1, "Enabled", VT_BOOL}});
    c.values[1] = COleVariant::Bool(true);
    CGEProperty& p = only(c);
    EXPECT_EQ(p.m_kind, GEPropertyKind::Boolean);
    EXPECT_EQ(p.m_displayText, QString("True"));
    ASSERT_EQ(p.m_valueTexts.size(), 2u);
    EXPECT_EQ(p.m_valueCookies, (std::vector<uint32_t>{0, 1}));
    ASSERT_NE(p.GetNextValueText("True"), nullptr);
    // With two entries the step wraps around: True is the last one and leads back to False. A text
    // that is not in the list has no next entry and gives null.
    EXPECT_EQ(*p.GetNextValueText("True"), "False");
    EXPECT_EQ(*p.GetNextValueText("False"), "True");
    EXPECT_EQ(p.GetNextValueText("Maybe"), nullptr);
    EXPECT_TRUE(p.SetText("False"));
    EXPECT_EQ(p.m_value, COleVariant::Bool(false));
    EXPECT_EQ(p.m_displayText, QString("False"));
    EXPECT_EQ(p.m_modified, 1u);
    p.m_modified = 0;
    // "1" is not among the list's texts, so it is converted to a boolean; the display then shows
    // the entry "True" and not the typed digit.
    EXPECT_TRUE(p.SetText("1")); // a number converts, and the list's text is shown
    EXPECT_EQ(p.m_value, COleVariant::Bool(true));
    EXPECT_EQ(p.m_displayText, QString("True"));
    EXPECT_TRUE(p.SetText("0"));
    EXPECT_EQ(p.m_value, COleVariant::Bool(false));
    EXPECT_EQ(p.m_displayText, QString("False"));
    EXPECT_FALSE(p.SetText("perhaps"));
    // A refused text leaves the value of the last accepted one, the "0" above.
    EXPECT_EQ(p.m_value, COleVariant::Bool(false));
}

TEST_F(PropertyModel, TypedTextBecomesTheValue)
{
    CTestPropertyCtrl c({{1, "Count", VT_I2}});
    c.values[1] = COleVariant::I2(7);
    CGEProperty& p = only(c);
    // the display text itself changes nothing
    EXPECT_TRUE(p.SetText("7"));
    EXPECT_EQ(p.m_modified, 0u);
    // letters in an integer
    EXPECT_FALSE(p.SetText("12ab"));
    EXPECT_EQ(p.m_value, COleVariant::I2(7));
    EXPECT_EQ(p.m_displayText, QString("7"));
    EXPECT_EQ(p.m_modified, 0u);
    // The largest 16-bit signed value is 32767.
    EXPECT_FALSE(p.SetText("70000")); // out of range of a short
    EXPECT_TRUE(p.SetText("12"));
    EXPECT_EQ(p.m_value, COleVariant::I2(12));
    EXPECT_EQ(p.m_displayText, QString("12"));
    EXPECT_EQ(p.m_modified, 1u);
    // SetText changes only the property in the holder, so the control still has the 7 it was
    // loaded with.
    EXPECT_EQ(c.values[1], COleVariant::I2(7)); // the control is written only by an apply
}

TEST_F(PropertyModel, EmptyTextOnAPropertyWithoutDisplayTextChangesNothing)
{
    CTestPropertyCtrl c({{1, "Caption", VT_BSTR}});
    // Built by hand, without a load, so its display text is absent and not merely empty.
    CGEProperty p;
    p.m_kind = GEPropertyKind::Plain;
    p.m_valueType = VT_BSTR;
    // An absent display text compares as empty, so this is no change: the text stays absent and
    // the flag stays 0.
    EXPECT_TRUE(p.SetText(""));
    EXPECT_FALSE(p.m_displayText.has_value());
    EXPECT_EQ(p.m_modified, 0u);
    EXPECT_TRUE(p.SetText("Hi"));
    EXPECT_EQ(p.m_value, COleVariant::Str("Hi"));
}

TEST_F(PropertyModel, PicturesShowTheirType)
{
    CTestPropertyCtrl c({{1, "Picture", VT_DISPATCH, FxPictureType()}});
    QImage image(4, 4, QImage::Format_RGB32);
    image.fill(Qt::red);
    const struct {
        COleVariant value;
        const char* text;
    } cases[] = {
        {COleVariant::Dispatch(nullptr), "(None)"},
        {COleVariant::Dispatch(std::make_shared<COlePicture>()), "(None)"},
        {COleVariant::Dispatch(std::make_shared<COlePicture>(PICTYPE_BITMAP, image)), "(Bitmap)"},
        {COleVariant::Dispatch(std::make_shared<COlePicture>(PICTYPE_METAFILE, image)), "(Metafile)"},
        {COleVariant::Dispatch(std::make_shared<COlePicture>(PICTYPE_ICON, image)), "(Icon)"},
        {COleVariant::Dispatch(std::make_shared<COlePicture>(PICTYPE_ENHMETAFILE, image)), "(Metafile)"},
    };
    for (const auto& k : cases) {
        c.values[1] = k.value;
        CGEProperty& p = only(c);
        EXPECT_EQ(p.m_kind, GEPropertyKind::Picture);
        EXPECT_EQ(p.m_displayText, QString(k.text));
    }
    // The control still holds the value of the last case above, so the text starts as
    // "(Metafile)".
    CGEProperty& p = only(c);
    // no object at all: false, the text stays
    EXPECT_FALSE(p.SetValue(COleVariant::I4(3)));
    EXPECT_EQ(p.m_displayText, QString("(Metafile)"));
    // a typed name changes nothing and clears the flag; the empty text removes the picture
    p.m_modified = 1;
    // Typed text cannot name a picture, yet this returns true: nothing is changed, and the flag
    // set just before is taken back.
    EXPECT_TRUE(p.SetText("x.bmp"));
    EXPECT_EQ(p.m_modified, 0u);
    EXPECT_EQ(p.m_displayText, QString("(Metafile)"));
    EXPECT_TRUE(p.SetText(""));
    EXPECT_EQ(p.m_displayText, QString("(None)"));
    // Removing the picture stores an empty picture object and not a null pointer, so code reading
    // the value still finds a COlePicture.
    ASSERT_NE(dynamic_cast<COlePicture*>(p.m_value.dispVal().get()), nullptr);
}

TEST_F(PropertyModel, FontsShowTheirName)
{
    CTestPropertyCtrl c({{-512, "Font", VT_DISPATCH, FxFontType()}});
    c.values[-512] = COleVariant::Dispatch(std::make_shared<COleFont>(QStringLiteral("Courier"), 10.0, 700));
    CGEProperty& p = only(c);
    EXPECT_EQ(p.m_kind, GEPropertyKind::Font);
    EXPECT_EQ(p.m_displayText, QString("Courier"));
    // No font at all is a valid value and shows "(None)", unlike the string and the picture below,
    // which are both refused.
    EXPECT_TRUE(p.SetValue(COleVariant::Dispatch(nullptr)));
    EXPECT_EQ(p.m_displayText, QString("(None)"));
    EXPECT_FALSE(p.SetValue(COleVariant::Str("Arial")));
    EXPECT_EQ(p.m_displayText, QString("(None)"));
    // an object that does not answer the name
    EXPECT_FALSE(p.SetValue(COleVariant::Dispatch(std::make_shared<COlePicture>())));
}

TEST_F(PropertyModel, PredefinedValuesComeFromTheControl)
{
    static const SFxTypeDesc enumDesc{VT_USERDEFINED, nullptr, &kEnumInfo};
    CTestPropertyCtrl c({{1, "Style", VT_I4, &enumDesc}, {2, "Size", VT_I4}, {3, "Mode", VT_I4, &enumDesc}});
    c.values[1] = COleVariant::I4(2);
    c.values[2] = COleVariant::I4(1);
    c.values[3] = COleVariant::I4(1);
    // Texts, cookies and values belong together by position. The control's value 2 is second in
    // the list, so "Raised" is shown; the cookies 10 to 30 are unlike the values so that the two
    // cannot be mixed up unnoticed.
    c.predefined[1] = {{"Flat", "Raised", "Sunken"}, {10, 20, 30}, {COleVariant::I4(1), COleVariant::I4(2), COleVariant::I4(3)}};
    // more texts than cookies: cut to the pairs; the value of a type other than the value's never matches
    c.predefined[2] = {{"Small", "Large", "Huge"}, {1, 2}, {COleVariant::I2(1), COleVariant::I4(1)}};
    ASSERT_TRUE(holder.Load(&c));
    CGEProperty* style = holder.FindByDispID(1);
    EXPECT_EQ(style->m_kind, GEPropertyKind::Enumeration);
    EXPECT_EQ(style->m_displayText, QString("Raised"));
    // After the last entry the step goes back to the first.
    EXPECT_EQ(*style->GetNextValueText("Sunken"), "Flat");
    EXPECT_TRUE(style->SetText("Sunken"));
    EXPECT_EQ(style->m_value, COleVariant::I4(3));
    // "1" is converted to the I4 value 1, which matches the first entry and so shows "Flat".
    EXPECT_TRUE(style->SetText("1")); // a number matching an entry shows its text
    EXPECT_EQ(style->m_displayText, QString("Flat"));
    CGEProperty* size = holder.FindByDispID(2);
    // Three texts but two cookies: "Huge" has no partner and is dropped.
    EXPECT_EQ(size->m_valueTexts.size(), 2u);
    EXPECT_EQ(size->m_displayText, QString("Large")); // I4 1 matches the second entry, not the I2 1
    // an enumeration without predefined values keeps the text it had
    CGEProperty* mode = holder.FindByDispID(3);
    EXPECT_TRUE(mode->m_valueTexts.empty());
    // The value 1 was loaded, but without an entry to name it no number is shown in its place.
    EXPECT_FALSE(mode->m_displayText.has_value());
    // a failing browsing interface: empty lists, still listed
    c.browsingFails = true;
    // The pointers style, size and mode led into the list emptied here and must not be used again;
    // the checks below look the properties up anew.
    holder.Clear();
    ASSERT_TRUE(holder.Load(&c));
    EXPECT_EQ(holder.GetCount(), 3);
    EXPECT_TRUE(holder.FindByDispID(1)->m_valueTexts.empty());
    // Load passes over the failure and keeps the property, while a direct call reports it.
    EXPECT_EQ(holder.FindByDispID(1)->LoadValueList(c), E_FAIL);
}
} // namespace

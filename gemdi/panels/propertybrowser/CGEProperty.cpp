/*
 * Keeps a property's value, the text shown for it and its list of predefined choices in step.
 * LoadValueList fills the three parallel lists, from two fixed entries for a Boolean or else by
 * asking the object through IPerPropertyBrowsing. SetValue stores a value and derives its text by
 * kind, for several kinds by a lookup in those lists, so the lists must be loaded first. SetText
 * goes the other way, from typed text to a value, and marks the property modified when that yields
 * a new one.
 */
#include "gemdi/panels/propertybrowser/CGEProperty.h"

#include <memory>

#include "platform/fx/CFxDispatch.h"
#include "platform/fx/COlePicture.h"
#include "platform/fx/IPerPropertyBrowsing.h"

namespace {
// Dispid 0 is an object's default member; SetValue reads the font's name through it.
constexpr DISPID kDispidValue = 0;
constexpr DISPID kPictureType = 3;

bool matches(const COleVariant& entry, const COleVariant& value)
{
    // Two nulls match without comparing contents. Any other pair must agree in type as well as
    // content, so a VT_I2 holding 1 does not match a list entry that is a VT_I4 holding 1.
    if (entry.vt() == VT_NULL && value.vt() == VT_NULL) return true;
    return entry.vt() == value.vt() && entry == value;
}

const QString& falseText() { static const QString t = QStringLiteral("False"); return t; }
const QString& trueText() { static const QString t = QStringLiteral("True"); return t; }
} // namespace

int CGEProperty::FindValue(const COleVariant& value) const
{
    // Stops at the shorter list, because the lists are public fields and could differ in length.
    // The index returned is thus valid in both, and callers use it on m_valueTexts unchecked. With
    // duplicate values the first entry wins.
    for (std::size_t i = 0; i < m_values.size() && i < m_valueTexts.size(); ++i)
        if (matches(m_values[i], value)) return static_cast<int>(i);
    return -1;
}

bool CGEProperty::SetValue(const COleVariant& value)
{
    // Stored before the kind is looked at, so a false return below leaves the new value in place
    // beside the previous display text.
    m_value = value;
    // The type follows the value last set, and SetText converts typed text to this type.
    m_valueType = value.vt();
    switch (m_kind) {
    case GEPropertyKind::Plain: {
        if (const int i = FindValue(m_value); i >= 0) {
            m_displayText = m_valueTexts[i];
            return true;
        }
        // ChangeType works in place, so the conversion runs on a copy and m_value keeps its own
        // type.
        COleVariant text = m_value;
        if (text.ChangeType(VT_BSTR)) m_displayText = text.strVal();
        return true;
    }
    case GEPropertyKind::Color:
        // Eight hex digits, zero-padded: 255 becomes &H000000FF&. The unsigned cast keeps the bit
        // pattern of a negative number, so -2147483633 is shown as &H8000000F&.
        m_displayText = QString::asprintf("&H%08X&", static_cast<uint32_t>(m_value.intVal()));
        return true;
    case GEPropertyKind::Font: {
        if (m_value.vt() != VT_DISPATCH) return false;
        // An object value with a null pointer is legitimate and means that no font is set; only a
        // value of another type is refused.
        if (!m_value.dispVal()) {
            m_displayText = QStringLiteral("(None)");
            return true;
        }
        COleVariant name;
        if (!m_value.dispVal()->GetProperty(kDispidValue, name) || !name.ChangeType(VT_BSTR)) return false;
        m_displayText = name.strVal();
        return true;
    }
    case GEPropertyKind::Enumeration:
        if (const int i = FindValue(m_value); i >= 0) m_displayText = m_valueTexts[i];
        return true;
    case GEPropertyKind::Picture: {
        if (m_value.vt() != VT_DISPATCH) return false;
        if (!m_value.dispVal()) {
            m_displayText = QStringLiteral("(None)");
            return true;
        }
        COleVariant type;
        if (!m_value.dispVal()->GetProperty(kPictureType, type)) return false;
        switch (type.intVal()) {
        case PICTYPE_BITMAP: m_displayText = QStringLiteral("(Bitmap)"); break;
        case PICTYPE_METAFILE:
        case PICTYPE_ENHMETAFILE: m_displayText = QStringLiteral("(Metafile)"); break;
        case PICTYPE_ICON: m_displayText = QStringLiteral("(Icon)"); break;
        default: m_displayText = QStringLiteral("(None)"); break;
        }
        return true;
    }
    case GEPropertyKind::Boolean: {
        // Entry 0 is the false text and entry 1 the true text, in the order LoadValueList stores
        // them. Whatever is not zero counts as true.
        const std::size_t entry = m_value.intVal() != 0 ? 1 : 0;
        if (entry < m_valueTexts.size()) m_displayText = m_valueTexts[entry];
        return true;
    }
    case GEPropertyKind::Unsupported: return true;
    }
    return true;
}

bool CGEProperty::SetText(const QString& text)
{
    if (m_kind == GEPropertyKind::Picture) {
        if (!text.isEmpty()) {
            m_modified = 0;
            return true;
        }
        SetValue(COleVariant::Dispatch(std::make_shared<COlePicture>()));
        return true;
    }
    // Text that is already shown is not an edit, so m_modified stays as it was.
    if (m_displayText && *m_displayText == text) return true;
    // Predefined texts come before conversion: "True" on a Boolean takes the VT_BOOL entry itself
    // instead of being parsed. The comparison is case-sensitive.
    for (std::size_t i = 0; i < m_valueTexts.size() && i < m_values.size(); ++i)
        if (m_valueTexts[i] == text) {
            m_value = m_values[i];
            m_displayText = text;
            m_modified = 1;
            return true;
        }
    COleVariant converted = COleVariant::Str(text);
    // A failed conversion returns before a field is touched, so the old value and text survive.
    if (!converted.ChangeType(m_valueType)) return false;
    if (!m_displayText && text.isEmpty()) return true;
    m_displayText = text;
    m_modified = 1;
    m_value = converted;
    // Typed text can hit a predefined value without matching its text. If the VT_I4 value 1 is
    // listed as "1 - Solid", typing 1 ends up showing "1 - Solid".
    if (const int i = FindValue(m_value); i >= 0) m_displayText = m_valueTexts[i];
    return true;
}

void CGEProperty::ClearValueList()
{
    m_valueTexts.clear();
    m_valueCookies.clear();
    m_values.clear();
}

HRESULT CGEProperty::LoadValueList(CFxDispatch& object)
{
    // Cleared first, so that a failure below leaves empty lists and not the choices of an earlier
    // load.
    ClearValueList();
    if (m_kind == GEPropertyKind::Boolean) {
        m_valueTexts = {falseText(), trueText()};
        m_valueCookies = {0, 1};
        m_values = {COleVariant::Bool(false), COleVariant::Bool(true)};
        return S_OK;
    }
    auto* browsing = dynamic_cast<IPerPropertyBrowsing*>(&object);
    if (!browsing) return E_NOINTERFACE;
    // Collected in locals and moved into the members only once every value has arrived; an error
    // halfway never leaves lists of unequal length.
    std::vector<QString> texts;
    std::vector<uint32_t> cookies;
    HRESULT hr = browsing->GetPredefinedStrings(m_dispid, texts, cookies);
    if (FAILED(hr)) return hr;
    // one cookie and one value per text: the longer list is cut to the shorter
    const std::size_t n = std::min(texts.size(), cookies.size());
    texts.resize(n);
    cookies.resize(n);
    std::vector<COleVariant> values(n);
    for (std::size_t i = 0; i < n; ++i) {
        // The cookie is the object's own key for the entry, handed back to fetch the value that
        // goes with the text.
        hr = browsing->GetPredefinedValue(m_dispid, cookies[i], values[i]);
        if (FAILED(hr)) return hr;
    }
    m_valueTexts = std::move(texts);
    m_valueCookies = std::move(cookies);
    m_values = std::move(values);
    return S_OK;
}

const QString* CGEProperty::GetNextValueText(std::string_view text) const
{
    if (m_valueTexts.empty()) return nullptr;
    const QString wide = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    // The modulo wraps around: with three texts, a match at index 2 gives (2 + 1) % 3 = 0, the
    // first. A lone text is its own successor. The pointer refers into m_valueTexts and is valid
    // only until the list is cleared or reloaded.
    for (std::size_t i = 0; i < m_valueTexts.size(); ++i)
        if (m_valueTexts[i] == wide) return &m_valueTexts[(i + 1) % m_valueTexts.size()];
    return nullptr;
}

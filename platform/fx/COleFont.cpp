/*
 * Exposes the font's fields as a dispatch member table and converts them to a QFont. One static
 * table serves all fonts, with each accessor receiving the object to work on. Each entry names
 * changed as its callback, which passes a write on to the owner's sink; direct field writes bypass
 * it.
 */
#include "platform/fx/COleFont.h"

#include <algorithm>
#include <cmath>

COleFont::COleFont(const QString& name, double points, int16_t weight) : m_name(name), m_size(points), m_weight(weight) {}

namespace {
COleFont& F(CFxDispatch& d) { return static_cast<COleFont&>(d); }
void changed(CFxDispatch& d) { F(d).NotifyChanged(); }
const COleFont& F(const CFxDispatch& d) { return static_cast<const COleFont&>(d); }

SFxMember flag(DISPID id, const char* name, bool COleFont::*field)
{
    // The captured member pointer lets one pair of accessors serve the three plain bool fields.
    return {id, name, VT_BOOL, 0, [field](const CFxDispatch& d) { return COleVariant::Bool(F(d).*field); },
            [field](CFxDispatch& d, const COleVariant& v) { F(d).*field = v.boolVal(); }, &changed};
}
} // namespace

const std::vector<SFxMember>& COleFont::GetMembers() const
{
    // Setters read the variant slot of the declared type without converting, so an integer variant
    // given to Size would read as 0. Bold has no field of its own: weight 600 reads as false, and
    // writing true to a font of weight 900 lowers it to 700.
    static const std::vector<SFxMember> members = {
        {0, "Name", VT_BSTR, 0, [](const CFxDispatch& d) { return COleVariant::Str(F(d).m_name); },
         [](CFxDispatch& d, const COleVariant& v) { F(d).m_name = v.strVal(); }, &changed},
        {2, "Size", VT_CY, 0, [](const CFxDispatch& d) { return COleVariant::CY(F(d).m_size); },
         [](CFxDispatch& d, const COleVariant& v) { F(d).m_size = v.realVal(); }, &changed},
        {3, "Bold", VT_BOOL, 0, [](const CFxDispatch& d) { return COleVariant::Bool(F(d).m_weight >= 700); },
         [](CFxDispatch& d, const COleVariant& v) { F(d).m_weight = v.boolVal() ? 700 : 400; }, &changed},
        flag(4, "Italic", &COleFont::m_italic),
        flag(5, "Underline", &COleFont::m_underline),
        flag(6, "Strikethrough", &COleFont::m_strikethrough),
        {7, "Weight", VT_I2, 0, [](const CFxDispatch& d) { return COleVariant::I2(F(d).m_weight); },
         [](CFxDispatch& d, const COleVariant& v) { F(d).m_weight = static_cast<int16_t>(v.intVal()); }, &changed},
        {8, "Charset", VT_I2, 0, [](const CFxDispatch& d) { return COleVariant::I2(F(d).m_charset); },
         [](CFxDispatch& d, const COleVariant& v) { F(d).m_charset = static_cast<int16_t>(v.intVal()); }, &changed},
    };
    return members;
}

QFont COleFont::ToQFont(double zoom) const
{
    QFont f(m_name);
    // 8 points at zoom 1 is 10.67, rounded to 11 pixels. The floor of 1 is there because Qt
    // rejects pixel sizes of zero or less.
    const double px = m_size * 96.0 / 72.0 * zoom;
    f.setPixelSize(std::max(1, static_cast<int>(std::lround(std::isfinite(px) ? px : 1.0))));
    // Qt accepts weights from 1 to 1000, while the table can store any int16_t.
    f.setWeight(static_cast<QFont::Weight>(std::clamp(static_cast<int>(m_weight), 1, 1000)));
    f.setItalic(m_italic);
    f.setUnderline(m_underline);
    f.setStrikeOut(m_strikethrough);
    return f;
}

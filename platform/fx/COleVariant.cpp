/*
 * Holds one typed value in separate integer, real, text and object slots, with the type code
 * telling which one counts. The factories start from an empty value retyped by ChangeType and then
 * fill their slot. Slots not in use stay zero or empty, which operator== relies on because it
 * compares them all. Conversions between numbers, and from text to numbers, pass through a double
 * and end in setNumber.
 */
#include "platform/fx/COleVariant.h"

#include <cmath>
#include <limits>

namespace {
COleVariant make(VARTYPE vt)
{
    COleVariant v;
    // every typed value starts from an empty one of that type
    v.ChangeType(vt);
    return v;
}

bool fitsInteger(VARTYPE vt, double v)
{
    // NaN and infinities must be refused before setNumber, since llround has no defined result for
    // them.
    if (!std::isfinite(v)) return false;
    switch (vt) {
    case VT_I2: return v >= std::numeric_limits<int16_t>::min() && v <= std::numeric_limits<int16_t>::max();
    case VT_I4: return v >= std::numeric_limits<int32_t>::min() && v <= std::numeric_limits<int32_t>::max();
    case VT_UI4: return v >= 0 && v <= std::numeric_limits<uint32_t>::max();
    default: return true;
    }
}
} // namespace

COleVariant COleVariant::I2(int16_t v) { COleVariant r = make(VT_I2); r.m_int = v; return r; }
COleVariant COleVariant::I4(int32_t v) { COleVariant r = make(VT_I4); r.m_int = v; return r; }
COleVariant COleVariant::UI4(uint32_t v) { COleVariant r = make(VT_UI4); r.m_int = v; return r; }
COleVariant COleVariant::R4(float v) { COleVariant r = make(VT_R4); r.m_real = v; return r; }
COleVariant COleVariant::R8(double v) { COleVariant r = make(VT_R8); r.m_real = v; return r; }
// 1.23456 becomes 12346 / 10000 = 1.2346.
COleVariant COleVariant::CY(double v) { COleVariant r = make(VT_CY); r.m_real = std::round(v * 10000.0) / 10000.0; return r; }
// True is stored as -1, so it converts to VT_I4 as -1 and is refused for VT_UI4.
COleVariant COleVariant::Bool(bool v) { COleVariant r = make(VT_BOOL); r.m_int = v ? -1 : 0; return r; }
COleVariant COleVariant::Str(const QString& v) { COleVariant r = make(VT_BSTR); r.m_str = v; return r; }
COleVariant COleVariant::Null() { return make(VT_NULL); }
COleVariant COleVariant::Dispatch(std::shared_ptr<CFxDispatch> v)
{
    COleVariant r = make(VT_DISPATCH);
    r.m_disp = std::move(v);
    return r;
}

bool COleVariant::isInteger() const { return m_vt == VT_I2 || m_vt == VT_I4 || m_vt == VT_UI4 || m_vt == VT_BOOL; }
bool COleVariant::isReal() const { return m_vt == VT_R4 || m_vt == VT_R8 || m_vt == VT_CY; }

void COleVariant::setNumber(VARTYPE to, double v)
{
    // The old slots are cleared first, so the caller must have read the number out of them
    // already.
    m_str.clear();
    m_disp.reset();
    m_vt = to;
    m_int = 0;
    m_real = 0.0;
    if (to == VT_BOOL) m_int = v != 0.0 ? -1 : 0;
    else if (to == VT_R4) m_real = static_cast<float>(v);
    else if (to == VT_R8) m_real = v;
    else if (to == VT_CY) m_real = std::round(v * 10000.0) / 10000.0;
    else m_int = static_cast<int64_t>(std::llround(v));
}

bool COleVariant::ChangeType(VARTYPE to, const QLocale& locale)
{
    if (to == m_vt) return true;
    // This branch also serves the factories, so it must not call them. VT_NULL does not count as
    // empty and converts to no other type.
    if (m_vt == VT_EMPTY && m_str.isEmpty() && !m_disp) {
        // an empty value becomes the type's zero
        if (to == VT_EMPTY || to == VT_NULL || to == VT_BSTR || to == VT_DISPATCH || to == VT_I2 || to == VT_I4 ||
            to == VT_UI4 || to == VT_R4 || to == VT_R8 || to == VT_CY || to == VT_BOOL) {
            m_vt = to;
            return true;
        }
        return false;
    }
    if (to == VT_BSTR) {
        QString text;
        if (m_vt == VT_BOOL) text = m_int ? QStringLiteral("True") : QStringLiteral("False");
        else if (isInteger()) text = locale.toString(static_cast<qlonglong>(m_int));
        else if (m_vt == VT_R4) text = locale.toString(m_real, 'g', 7);
        else if (isReal()) text = locale.toString(m_real, 'g', 15);
        else return false;
        // With a comma as group separator, 1234567 is written as 1,234,567 and stored as 1234567.
        // R4 uses 7 digits above because 15 would show 0.1f as 0.100000001490116.
        text.remove(locale.groupSeparator());
        *this = Str(text);
        return true;
    }
    double number = 0.0;
    if (isInteger()) number = static_cast<double>(m_int);
    else if (isReal()) number = m_real;
    else if (m_vt == VT_BSTR) {
        const QString t = m_str.trimmed();
        bool ok = false;
        // The words count only when the target is VT_BOOL; "True" to VT_I4 fails. Other text must
        // parse as a number in the locale.
        if (to == VT_BOOL && t.compare(QStringLiteral("True"), Qt::CaseInsensitive) == 0) { number = 1; ok = true; }
        else if (to == VT_BOOL && t.compare(QStringLiteral("False"), Qt::CaseInsensitive) == 0) { number = 0; ok = true; }
        else number = locale.toDouble(t, &ok);
        if (!ok) return false;
    } else {
        return false;
    }
    // The range is checked after rounding, as setNumber rounds the same way: 32767.4 fits VT_I2,
    // while 32767.5 becomes 32768 and is refused with the value unchanged.
    if (to != VT_R4 && to != VT_R8 && to != VT_CY && to != VT_BOOL && !fitsInteger(to, std::round(number))) return false;
    if (to != VT_I2 && to != VT_I4 && to != VT_UI4 && to != VT_R4 && to != VT_R8 && to != VT_CY && to != VT_BOOL)
        return false;
    setNumber(to, number);
    return true;
}

bool COleVariant::operator==(const COleVariant& other) const
{
    // The type takes part, so I2(1) differs from I4(1). Objects are equal only when they are the
    // same object.
    return m_vt == other.m_vt && m_int == other.m_int && m_real == other.m_real && m_str == other.m_str &&
           m_disp == other.m_disp;
}

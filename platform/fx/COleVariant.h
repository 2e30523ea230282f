#pragma once
// A small variant for control properties: the VT_ type codes and the conversions between them.
// Text conversions use the given locale (the user's by default), numbers as the locale writes them.
#include <cstdint>
#include <memory>

#include <QLocale>
#include <QString>

using VARTYPE = uint16_t;
using OLE_COLOR = uint32_t;
using DISPID = int32_t;

inline constexpr VARTYPE VT_EMPTY = 0;
inline constexpr VARTYPE VT_NULL = 1;
inline constexpr VARTYPE VT_I2 = 2;
inline constexpr VARTYPE VT_I4 = 3;
inline constexpr VARTYPE VT_R4 = 4;
inline constexpr VARTYPE VT_R8 = 5;
inline constexpr VARTYPE VT_CY = 6;
inline constexpr VARTYPE VT_BSTR = 8;
inline constexpr VARTYPE VT_DISPATCH = 9;
inline constexpr VARTYPE VT_BOOL = 11;
inline constexpr VARTYPE VT_UI4 = 19;
inline constexpr VARTYPE VT_BYREF = 0x4000;

class CFxDispatch;

class COleVariant {
public:
    COleVariant() = default;
    static COleVariant I2(int16_t v);
    static COleVariant I4(int32_t v);
    static COleVariant UI4(uint32_t v);
    static COleVariant R4(float v);
    static COleVariant R8(double v);
    static COleVariant CY(double v); // currency: kept to four decimals
    static COleVariant Bool(bool v);
    static COleVariant Str(const QString& v);
    static COleVariant Dispatch(std::shared_ptr<CFxDispatch> v);
    static COleVariant Null();

    VARTYPE vt() const { return m_vt; }
    int64_t intVal() const { return m_int; }
    double realVal() const { return m_real; }
    bool boolVal() const { return m_int != 0; }
    const QString& strVal() const { return m_str; }
    const std::shared_ptr<CFxDispatch>& dispVal() const { return m_disp; }

    // Converts in place; false (and unchanged) when the value does not convert.
    bool ChangeType(VARTYPE to, const QLocale& locale = QLocale());

    bool operator==(const COleVariant& other) const;

private:
    bool isInteger() const;
    bool isReal() const;
    void setNumber(VARTYPE to, double v);

    VARTYPE m_vt = VT_EMPTY;
    int64_t m_int = 0;
    double m_real = 0.0;
    QString m_str;
    std::shared_ptr<CFxDispatch> m_disp;
};

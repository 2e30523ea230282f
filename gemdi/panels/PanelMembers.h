/*
 * Builds SFxMember rows that expose the data members of a class C as typed properties. Each
 * factory captures a pointer to member in a getter and a setter, which cast the CFxDispatch they
 * are given to C and convert between the field and a COleVariant. The notification is a separate
 * function in the row, so the setters here only store and whoever runs the row must call it
 * afterwards. The downcast is unchecked: a row may only be used with objects that really are a C.
 */
#pragma once
// Member-table rows of a panel control class bound to its fields, with a member function of the
// class as the change notification (null for none).
#include <memory>

#include "platform/fx/CFxDispatch.h"
#include "platform/fx/COleFont.h"
#include "platform/fx/COlePicture.h"
#include "platform/fx/FxTypeDesc.h"

namespace panelmembers {

template <class C>
using Notify = void (C::*)();

// Wraps the member function so that a row can call it without knowing C. A null pointer gives an
// empty std::function, which has to be tested before it is called.
template <class C>
std::function<void(CFxDispatch&)> notifier(Notify<C> notify)
{
    if (!notify) return {};
    return [notify](CFxDispatch& d) { (static_cast<C&>(d).*notify)(); };
}

// A put keeps the low 16 bits of the integer: 70000 is stored as 4464.
template <class C>
SFxMember Short(DISPID id, const char* name, int16_t C::*field, Notify<C> notify)
{
    return {id, name, VT_I2, 0, [field](const CFxDispatch& d) { return COleVariant::I2(static_cast<const C&>(d).*field); },
            [field](CFxDispatch& d, const COleVariant& v) { static_cast<C&>(d).*field = static_cast<int16_t>(v.intVal()); },
            notifier(notify)};
}

// A BOOL field: stored as 0 or 1.
template <class C>
SFxMember Bool(DISPID id, const char* name, int32_t C::*field, Notify<C> notify)
{
    return {id, name, VT_BOOL, 0,
            [field](const CFxDispatch& d) { return COleVariant::Bool(static_cast<const C&>(d).*field != 0); },
            [field](CFxDispatch& d, const COleVariant& v) { static_cast<C&>(d).*field = v.boolVal() ? 1 : 0; },
            notifier(notify)};
}

// A put rounds to float, so 0.1 reads back as the float nearest to it.
template <class C>
SFxMember Float(DISPID id, const char* name, float C::*field, Notify<C> notify)
{
    return {id, name, VT_R4, 0, [field](const CFxDispatch& d) { return COleVariant::R4(static_cast<const C&>(d).*field); },
            [field](CFxDispatch& d, const COleVariant& v) { static_cast<C&>(d).*field = static_cast<float>(v.realVal()); },
            notifier(notify)};
}

template <class C>
SFxMember Double(DISPID id, const char* name, double C::*field, Notify<C> notify)
{
    return {id, name, VT_R8, 0, [field](const CFxDispatch& d) { return COleVariant::R8(static_cast<const C&>(d).*field); },
            [field](CFxDispatch& d, const COleVariant& v) { static_cast<C&>(d).*field = v.realVal(); }, notifier(notify)};
}

// The type descriptor at the end tells this row from a plain VT_UI4 number. The cast in the setter
// restores the bits of a colour whose high bit is set, even if intVal gives it as a negative
// number.
template <class C>
SFxMember Color(DISPID id, const char* name, OLE_COLOR C::*field, Notify<C> notify)
{
    return {id, name, VT_UI4, 0, [field](const CFxDispatch& d) { return COleVariant::UI4(static_cast<const C&>(d).*field); },
            [field](CFxDispatch& d, const COleVariant& v) { static_cast<C&>(d).*field = static_cast<OLE_COLOR>(v.intVal()); },
            notifier(notify), FxOleColorType()};
}

template <class C>
SFxMember String(DISPID id, const char* name, QString C::*field, Notify<C> notify)
{
    return {id, name, VT_BSTR, 0, [field](const CFxDispatch& d) { return COleVariant::Str(static_cast<const C&>(d).*field); },
            [field](CFxDispatch& d, const COleVariant& v) { static_cast<C&>(d).*field = v.strVal(); }, notifier(notify)};
}

// A font object field: a put copies the font handed in (null gives the default), then notifies.
template <class C>
SFxMember Font(DISPID id, const char* name, std::shared_ptr<COleFont> C::*field, COleFont (*defaultFont)(), Notify<C> notify)
{
    return {id, name, VT_DISPATCH, 0,
            [field](const CFxDispatch& d) { return COleVariant::Dispatch(static_cast<const C&>(d).*field); },
            [field, defaultFont](CFxDispatch& d, const COleVariant& v) {
                // A null pointer and an object of another class both fail the cast and lead to the
                // default font. The assignment below writes into the existing font object, so its
                // other holders see the change, and the field must already point to a font.
                const auto* font = dynamic_cast<const COleFont*>(v.dispVal().get());
                *(static_cast<C&>(d).*field) = font ? *font : defaultFont();
            },
            notifier(notify), FxFontType()};
}

// A picture object field: a put takes a copy of the picture handed in (null gives an empty one).
template <class C>
SFxMember Picture(DISPID id, const char* name, std::shared_ptr<COlePicture> C::*field, Notify<C> notify)
{
    return {id, name, VT_DISPATCH, 0,
            [field](const CFxDispatch& d) { return COleVariant::Dispatch(static_cast<const C&>(d).*field); },
            [field](CFxDispatch& d, const COleVariant& v) {
                // As for fonts, an object that is not a COlePicture counts as null.
                const auto* picture = dynamic_cast<const COlePicture*>(v.dispVal().get());
                // Unlike a font, the picture object is replaced: holders of the old pointer keep
                // the old picture, and the field may be null before the put.
                static_cast<C&>(d).*field = std::make_shared<COlePicture>(picture ? *picture : COlePicture());
            },
            notifier(notify), FxPictureType()};
}

} // namespace panelmembers

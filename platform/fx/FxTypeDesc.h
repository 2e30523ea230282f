#pragma once
// Type descriptions of dispatch members: a VT_ code, a pointer to another description, or a
// user-defined type (an enumeration, a dispatch interface or an alias) with its identity.
#include <string_view>

#include "platform/fx/COleVariant.h"

inline constexpr VARTYPE VT_DATE = 7;
inline constexpr VARTYPE VT_ERROR = 10;
inline constexpr VARTYPE VT_VARIANT = 12;
inline constexpr VARTYPE VT_UNKNOWN = 13;
inline constexpr VARTYPE VT_DECIMAL = 14;
inline constexpr VARTYPE VT_I1 = 16;
inline constexpr VARTYPE VT_UI1 = 17;
inline constexpr VARTYPE VT_UI2 = 18;
inline constexpr VARTYPE VT_I8 = 20;
inline constexpr VARTYPE VT_UI8 = 21;
inline constexpr VARTYPE VT_INT = 22;
inline constexpr VARTYPE VT_UINT = 23;
inline constexpr VARTYPE VT_VOID = 24;
inline constexpr VARTYPE VT_HRESULT = 25;
inline constexpr VARTYPE VT_PTR = 26;
inline constexpr VARTYPE VT_SAFEARRAY = 27;
inline constexpr VARTYPE VT_CARRAY = 28;
inline constexpr VARTYPE VT_USERDEFINED = 29;

enum TYPEKIND { TKIND_ENUM = 0, TKIND_RECORD, TKIND_MODULE, TKIND_INTERFACE, TKIND_DISPATCH, TKIND_COCLASS, TKIND_ALIAS, TKIND_UNION };

// The identities of the standard colour, font and picture types.
inline constexpr std::string_view GUID_OLE_COLOR = "{66504301-BE0F-101A-8BBB-00AA00300CAB}";
inline constexpr std::string_view IID_IFontDisp = "{BEF6E003-A874-101A-8BBA-00AA00300CAB}";
inline constexpr std::string_view IID_IPictureDisp = "{7BF80981-BF32-101A-8BBB-00AA00300CAB}";

struct SFxTypeInfo;

struct SFxTypeDesc {
    VARTYPE vt = VT_EMPTY;
    const SFxTypeDesc* pointee = nullptr; // VT_PTR: the type pointed to
    const SFxTypeInfo* ref = nullptr;     // VT_USERDEFINED: the referenced type; null: it cannot be read
};

struct SFxTypeInfo {
    TYPEKIND kind = TKIND_ENUM;
    std::string_view guid;
    SFxTypeDesc alias; // TKIND_ALIAS: the aliased type
};

// Descriptions for member tables.
const SFxTypeDesc* FxOleColorType();        // the colour alias of VT_UI4
const SFxTypeDesc* FxFontType();            // pointer to the font dispatch interface
const SFxTypeDesc* FxPictureType();         // pointer to the picture dispatch interface
const SFxTypeDesc* FxEnumType();            // an enumeration of the control's own

/*
 * Sorts a type description into the kind that decides how a property is shown and edited. Pointers
 * and aliases are followed recursively until a basic type, an enumeration or a known interface is
 * reached; everything else is unsupported.
 */
#include "gemdi/panels/propertybrowser/GEPropertyKind.h"

namespace {
constexpr int kMaxDepth = 32; // a table whose descriptions loop is unsupported

GEPropertyKind kindOf(const SFxTypeDesc* desc, VARTYPE* declared, int depth)
{
    if (!desc || depth > kMaxDepth) return GEPropertyKind::Unsupported;
    // Written again at every level, so the innermost description reached wins: an alias of VT_I4
    // first stores VT_USERDEFINED, then VT_I4.
    if (declared) *declared = desc->vt;
    const VARTYPE vt = desc->vt;
    if (vt < VT_I2 || vt > VT_USERDEFINED) return GEPropertyKind::Unsupported;
    switch (vt) {
    case VT_I2: case VT_I4: case VT_R4: case VT_R8: case VT_CY: case VT_DATE: case VT_BSTR: case VT_I1:
    case VT_UI1: case VT_UI2: case VT_UI4: case VT_I8: case VT_UI8: case VT_INT: case VT_UINT:
        return GEPropertyKind::Plain;
    case VT_BOOL: return GEPropertyKind::Boolean;
    case VT_PTR: return kindOf(desc->pointee, declared, depth + 1);
    case VT_USERDEFINED: {
        const SFxTypeInfo* ref = desc->ref;
        if (!ref) return GEPropertyKind::Unsupported;
        switch (ref->kind) {
        case TKIND_ENUM: return ref->guid == GUID_OLE_COLOR ? GEPropertyKind::Color : GEPropertyKind::Enumeration;
        case TKIND_DISPATCH:
            if (ref->guid == IID_IFontDisp) return GEPropertyKind::Font;
            if (ref->guid == IID_IPictureDisp) return GEPropertyKind::Picture;
            return GEPropertyKind::Unsupported;
        case TKIND_ALIAS:
            // Tested before the alias is followed, because the type behind it would only give the
            // kind of a number and lose the colour.
            if (ref->guid == GUID_OLE_COLOR) return GEPropertyKind::Color;
            return kindOf(&ref->alias, declared, depth + 1);
        default: return GEPropertyKind::Unsupported;
        }
    }
    default: return GEPropertyKind::Unsupported;
    }
}
} // namespace

GEPropertyKind GetPropertyKind(const SFxTypeDesc* desc, VARTYPE* declared) { return kindOf(desc, declared, 0); }

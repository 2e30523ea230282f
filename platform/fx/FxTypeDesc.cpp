/*
 * Hands out shared type descriptions for colours, fonts, pictures and enumerations. Each function
 * builds its description in function statics on the first call and returns the same pointer from
 * then on, so callers must not free it.
 */
#include "platform/fx/FxTypeDesc.h"

const SFxTypeDesc* FxOleColorType()
{
    static const SFxTypeInfo info{TKIND_ALIAS, GUID_OLE_COLOR, SFxTypeDesc{VT_UI4, nullptr, nullptr}};
    static const SFxTypeDesc desc{VT_USERDEFINED, nullptr, &info};
    return &desc;
}

namespace {
// Links pointer to target and target to info by address, so all three must outlive the result; the
// callers pass statics.
const SFxTypeDesc* pointerToDispatch(const SFxTypeInfo& info, SFxTypeDesc& target, SFxTypeDesc& pointer)
{
    target = SFxTypeDesc{VT_USERDEFINED, nullptr, &info};
    pointer = SFxTypeDesc{VT_PTR, &target, nullptr};
    return &pointer;
}
} // namespace

const SFxTypeDesc* FxFontType()
{
    static const SFxTypeInfo info{TKIND_DISPATCH, IID_IFontDisp, {}};
    static SFxTypeDesc target, pointer;
    static const SFxTypeDesc* desc = pointerToDispatch(info, target, pointer);
    return desc;
}

const SFxTypeDesc* FxPictureType()
{
    static const SFxTypeInfo info{TKIND_DISPATCH, IID_IPictureDisp, {}};
    static SFxTypeDesc target, pointer;
    static const SFxTypeDesc* desc = pointerToDispatch(info, target, pointer);
    return desc;
}

const SFxTypeDesc* FxEnumType()
{
    static const SFxTypeInfo info{TKIND_ENUM, "{00000000-0000-0000-0000-000000000000}", {}};
    static const SFxTypeDesc desc{VT_USERDEFINED, nullptr, &info};
    return &desc;
}

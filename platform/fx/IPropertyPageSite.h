#pragma once
// What a property page object calls back on the frame that hosts it.
#include <cstdint>

#include "platform/fx/FxResult.h"

class QEvent;

inline constexpr uint32_t PROPPAGESTATUS_DIRTY = 0x1;
inline constexpr uint32_t PROPPAGESTATUS_VALIDATE = 0x2;
inline constexpr uint32_t PROPPAGESTATUS_CLEAN = 0x4;

class IPropertyPageSite {
public:
    virtual ~IPropertyPageSite() = default;
    virtual HRESULT OnStatusChange(uint32_t flags) = 0;
    virtual HRESULT GetLocaleID(uint32_t* lcid) = 0;
    virtual HRESULT GetPageContainer(void** container) = 0;
    virtual HRESULT TranslateAccelerator(QEvent* message) = 0;
};

#pragma once
// What a control may offer beside its dispatch interface: predefined values of a property, as
// display texts with cookies and the value behind each cookie.
#include <cstdint>
#include <vector>

#include <QString>

#include "platform/fx/COleVariant.h"
#include "platform/fx/FxResult.h"

class IPerPropertyBrowsing {
public:
    virtual ~IPerPropertyBrowsing() = default;
    virtual HRESULT GetPredefinedStrings(DISPID dispid, std::vector<QString>& texts, std::vector<uint32_t>& cookies) = 0;
    virtual HRESULT GetPredefinedValue(DISPID dispid, uint32_t cookie, COleVariant& value) = 0;
};

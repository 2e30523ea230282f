#pragma once
// The ordered properties of one control, listed from its member table: ascending by name without
// regard to case, no two with one dispid.
#include <memory>
#include <vector>

#include "gemdi/panels/propertybrowser/CGEProperty.h"

struct SFxMember;

class CGEPropertyHolder {
public:
    CGEPropertyHolder() = default;
    virtual ~CGEPropertyHolder() { Clear(); }
    CGEPropertyHolder(const CGEPropertyHolder&) = delete;
    CGEPropertyHolder& operator=(const CGEPropertyHolder&) = delete;

    // Adds the object's settable, browsable properties with their values; false without an object.
    bool Load(CFxDispatch* object);
    void Clear();
    CGEProperty* GetAt(int index) const;
    CGEProperty* FindByDispID(DISPID dispid) const;
    int GetCount() const { return static_cast<int>(m_properties.size()); }

    void InsertProperty(std::unique_ptr<CGEProperty> property);
    // E_INVALIDARG for a member of an unsupported type.
    HRESULT CreateProperty(const SFxMember& member, std::unique_ptr<CGEProperty>& property);

private:
    std::vector<std::unique_ptr<CGEProperty>> m_properties;
};

#pragma once
// One property of one control: its value, the text shown for it, predefined values and the
// member it came from. Other parts read and write the fields directly.
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include <QString>

#include "gemdi/panels/propertybrowser/GEPropertyKind.h"
#include "platform/fx/COleVariant.h"
#include "platform/fx/FxResult.h"

class CFxDispatch;

class CGEProperty {
public:
    virtual ~CGEProperty() = default;

    // Copies the value and rebuilds the display text; false only for a font or picture whose value
    // is no object or whose object does not answer.
    bool SetValue(const COleVariant& value);
    // Turns typed text into the value; false: no valid value of the property.
    bool SetText(const QString& text);
    HRESULT LoadValueList(CFxDispatch& object);
    void ClearValueList();
    // The predefined text after the given one (the first after the last); null without a match.
    const QString* GetNextValueText(std::string_view text) const;

    std::optional<QString> m_displayText;
    uint32_t m_modified = 0;
    std::vector<QString> m_valueTexts;
    std::vector<uint32_t> m_valueCookies;
    std::vector<COleVariant> m_values; // entry i of the three lists belongs together
    GEPropertyKind m_kind = GEPropertyKind::Unsupported;
    DISPID m_dispid = 0;
    VARTYPE m_valueType = VT_NULL;
    COleVariant m_value;
    QString m_name;
    QString m_description;
    QString m_helpFile;
    uint32_t m_helpContext = 0;

private:
    // The first list entry matching the value, -1 when none does.
    int FindValue(const COleVariant& value) const;
};

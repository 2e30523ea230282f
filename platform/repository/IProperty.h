#pragma once
// A property: a typed value text. A definition may also carry a default value and, for an
// enumeration, its list of values; the value answered is the set value when there is one, else the
// default.
#include <cstdint>
#include <string>
#include <string_view>

class IProperty {
public:
    enum Type { String = 0, Int = 1, Bool = 2, Enum = 3, Color = 4, Double = 5, File = 6, MultiLine = 7, Font = 8 };
    static constexpr Type LastType = Font;

    // A property whose value is set.
    IProperty(Type type, std::string value) : m_type(type), m_value(std::move(value)), m_isSet(true) {}
    // A definition with a default value and (enumerations) its values, separated by "," or ";".
    static IProperty definition(Type type, std::string defaultValue, std::string enumValues = {});

    Type getType() const { return m_type; }
    // The type's name: "String", "Int", "Double", "Bool", "Enum", "File", "Color", "MultiLine", "Font".
    static const char* propertyType2String(Type type);

    const std::string& getValue() const { return m_isSet ? m_value : m_default; }
    const std::string& getDefaultValue() const { return m_default; }
    bool hasSetValue() const { return m_isSet; }
    const std::string& getEnumValues() const { return m_enumValues; }
    const std::string& getFile() const { return getValue(); }
    const std::string& getFont() const { return getValue(); }
    bool getBool() const;                 // "True"/"1"/"yes" (any case) are true
    std::uint32_t getColor() const;       // 0x00bbggrr, from "r,g,b" or a number
    void setValue(std::string v)
    {
        m_value = std::move(v);
        m_isSet = true;
    }

private:
    IProperty(Type type) : m_type(type) {}

    Type m_type;
    std::string m_value;
    std::string m_default;
    std::string m_enumValues;
    bool m_isSet = false;
};

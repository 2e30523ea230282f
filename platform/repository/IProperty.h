#pragma once
// A property value: a text with a type.
#include <cstdint>
#include <string>

class IProperty {
public:
    enum Type { String = 0, Int = 1, Bool = 2, Enum = 3, Color = 4 };

    IProperty(Type type, std::string value) : m_type(type), m_value(std::move(value)) {}

    Type getType() const { return m_type; }
    const std::string& getValue() const { return m_value; }
    bool getBool() const;                 // "True"/"1"/"yes" (any case) are true
    std::uint32_t getColor() const;       // 0x00bbggrr, from "r,g,b" or a number
    void setValue(std::string v) { m_value = std::move(v); }

private:
    Type m_type;
    std::string m_value;
};

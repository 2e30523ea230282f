/*
 * Turns a property's value text into typed answers: the type's name, a yes/no or a colour. The
 * readers parse getValue() afresh on each call, so they see the default until a value is set and
 * nothing parsed is kept.
 */
#include "platform/repository/IProperty.h"

#include <algorithm>
#include <cctype>
#include <charconv>

IProperty IProperty::definition(Type type, std::string defaultValue, std::string enumValues)
{
    // The private constructor leaves m_isSet false, so getValue() answers the default.
    IProperty p(type);
    p.m_default = std::move(defaultValue);
    p.m_enumValues = std::move(enumValues);
    return p;
}

const char* IProperty::propertyType2String(Type type)
{
    switch (type) {
    case String: return "String";
    case Int: return "Int";
    case Bool: return "Bool";
    case Enum: return "Enum";
    case Color: return "Color";
    case Double: return "Double";
    case File: return "File";
    case MultiLine: return "MultiLine";
    case Font: return "Font";
    }
    return "";
}

bool IProperty::getBool() const
{
    std::string v = getValue();
    std::transform(v.begin(), v.end(), v.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return v == "true" || v == "1" || v == "yes" || v == "on";
}

// Text that doesn't parse as a number gives 0.
std::uint32_t IProperty::getColor() const
{
    unsigned r = 0, g = 0, b = 0;
    const std::string& text = getValue();
    const char* p = text.data();
    const char* end = p + text.size();
    auto next = [&](unsigned& out) {
        auto res = std::from_chars(p, end, out);
        p = res.ptr;
        if (p < end && *p == ',') ++p;
        return res.ec == std::errc();
    };
    // "255,128,0" gives 0x000080FF, red in the low byte. A lone number such as "16711680" leaves
    // nothing after r and is returned whole, not masked; so is r when green or blue can't be read.
    if (next(r) && p < end && next(g) && next(b))
        return (std::uint32_t(b & 0xFF) << 16) | (std::uint32_t(g & 0xFF) << 8) | (r & 0xFF);
    return r;
}

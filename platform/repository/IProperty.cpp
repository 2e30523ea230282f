#include "platform/repository/IProperty.h"

#include <algorithm>
#include <cctype>
#include <charconv>

bool IProperty::getBool() const
{
    std::string v = m_value;
    std::transform(v.begin(), v.end(), v.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return v == "true" || v == "1" || v == "yes" || v == "on";
}

std::uint32_t IProperty::getColor() const
{
    unsigned r = 0, g = 0, b = 0;
    const char* p = m_value.data();
    const char* end = p + m_value.size();
    auto next = [&](unsigned& out) {
        auto res = std::from_chars(p, end, out);
        p = res.ptr;
        if (p < end && *p == ',') ++p;
        return res.ec == std::errc();
    };
    if (next(r) && p < end && next(g) && next(b))
        return (std::uint32_t(b & 0xFF) << 16) | (std::uint32_t(g & 0xFF) << 8) | (r & 0xFF);
    return r;
}

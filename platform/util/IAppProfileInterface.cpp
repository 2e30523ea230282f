/*
 * Forwards profile writes to whichever profile service is current and converts setting texts to
 * and from booleans and colours. The writer has no state and looks the service up at each call, so
 * a service installed later is picked up by references obtained earlier.
 */
#include "platform/util/IAppProfileInterface.h"

#include <charconv>

#include "platform/util/IAppProfileService.h"
#include "platform/util/QlStrings.h"

namespace {

class ProcessProfileWriter final : public IAppProfileInterface {
public:
    using IAppProfileInterface::WriteProfileString;
    bool WriteProfileString(std::string_view section, std::string_view key, const char* value) override
    {
        return IAppProfileService::ProcessService().WriteProfileString(section, key, value);
    }
    bool WriteProfileInt(std::string_view section, std::string_view key, int value) override
    {
        return IAppProfileService::ProcessService().WriteProfileInt(section, key, value);
    }
    bool WriteProfileColor(std::string_view section, std::string_view key, std::uint32_t color) override
    {
        return IAppProfileService::ProcessService().WriteProfileColor(section, key, color);
    }
};

// Accepts the text only if all of it is digits of the base: from_chars stops at the first other
// character, so "12x" fails the end check. out may already hold 12 by then, hence the callers'
// local variables.
bool parseUnsigned(std::string_view t, unsigned& out, int base)
{
    if (t.empty()) return false;
    auto res = std::from_chars(t.data(), t.data() + t.size(), out, base);
    return res.ec == std::errc() && res.ptr == t.data() + t.size();
}

} // namespace

IAppProfileInterface& IAppProfileInterface::Instance()
{
    static ProcessProfileWriter writer;
    return writer;
}

bool IAppProfileInterface::String2Bool(std::string_view text, bool& result)
{
    std::string t = qlToLowerAscii(qlTrim(text));
    if (t == "true" || t == "yes" || t == "on" || t == "1") {
        result = true;
        return true;
    }
    if (t == "false" || t == "no" || t == "off" || t == "0") {
        result = false;
        return true;
    }
    return false;
}

bool IAppProfileInterface::String2Color(std::string_view text, std::uint32_t& result)
{
    std::string_view t = qlTrim(text);
    if (t.find(',') != std::string_view::npos) {
        unsigned rgb[3];
        for (int i = 0; i < 3; ++i) {
            // The third part takes all that remains, so "1,2,3,4" fails on "3,4".
            std::size_t comma = i < 2 ? t.find(',') : t.size();
            if (comma == std::string_view::npos) return false;
            if (!parseUnsigned(qlTrim(t.substr(0, comma)), rgb[i], 10) || rgb[i] > 255) return false;
            // After the last part comma + 1 lies past the end, where substr would throw; min
            // prevents that.
            t = t.substr(std::min(t.size(), comma + 1));
        }
        // Red goes in the low byte: "255,128,0" gives 0x0080FF.
        result = (rgb[2] << 16) | (rgb[1] << 8) | rgb[0];
        return true;
    }
    unsigned v = 0;
    bool ok = (t.size() > 2 && t[0] == '0' && (t[1] == 'x' || t[1] == 'X')) ? parseUnsigned(t.substr(2), v, 16)
                                                                            : parseUnsigned(t, v, 10);
    if (!ok || v > 0xFFFFFF) return false;
    result = v;
    return true;
}

std::string IAppProfileInterface::Color2String(std::uint32_t color)
{
    // Bits above the low 24 are dropped, so the text is one String2Color accepts.
    return std::to_string(color & 0xFF) + "," + std::to_string((color >> 8) & 0xFF) + "," +
           std::to_string((color >> 16) & 0xFF);
}

#pragma once
// The process's profile writer and the conversions of setting texts.
#include <cstdint>
#include <string>
#include <string_view>

class IAppProfileInterface {
public:
    virtual ~IAppProfileInterface() = default;
    // A null value removes the key.
    virtual bool WriteProfileString(std::string_view section, std::string_view key, const char* value) = 0;
    bool WriteProfileString(std::string_view section, std::string_view key, const std::string& value)
    {
        return WriteProfileString(section, key, value.c_str());
    }
    virtual bool WriteProfileInt(std::string_view section, std::string_view key, int value) = 0;
    virtual bool WriteProfileColor(std::string_view section, std::string_view key, std::uint32_t color) = 0;

    // Writes through the process's profile service (IAppProfileService::ProcessService).
    static IAppProfileInterface& Instance();

    // "true"/"false", "yes"/"no", "on"/"off", "1"/"0" in any case, blanks around ignored.
    // Answers whether the text converted; result is left alone when it did not.
    static bool String2Bool(std::string_view text, bool& result);
    // "r,g,b" (each 0-255) or a number up to 0xFFFFFF (decimal or 0x hex), as 0x00bbggrr.
    static bool String2Color(std::string_view text, std::uint32_t& result);
    // The text String2Color reads back: "r,g,b".
    static std::string Color2String(std::uint32_t color);
};

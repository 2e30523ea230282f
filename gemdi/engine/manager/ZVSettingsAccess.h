#pragma once
#include <optional>
// Setting readers: command-line override by key, then the profile, then the left project's site and
// factory properties, then the default.
#include <cstdint>
#include <string>
#include <string_view>

class IProject;

class ZVSettingsAccess {
public:
    // Override or profile text that converts to a bool; else the project's bool property; else def.
    static bool getBoolProperty(const IProject* leftProject, std::string_view subject, std::string_view section,
                                std::string_view key, bool def, bool projectOnly = false);
    // The same for colours (0x00bbggrr) and colour properties.
    static std::uint32_t getColorProperty(const IProject* leftProject, std::string_view subject,
                                          std::string_view section, std::string_view key, std::uint32_t def,
                                          bool projectOnly = false);
    // Override (or, without one, profile) text; when that is empty, the project property's text.
    static std::string getStringProperty(const IProject* leftProject, std::string& out, std::string_view subject,
                                         std::string_view section, std::string_view key, bool projectOnly = false);

    // The profile's General value of key as a bool (no override, no project).
    static bool isGeneralSettingOn(std::string_view key, bool def = false);
    // isGeneralSettingOn read into slot the first time; later calls answer the cached value.
    static bool isGeneralSettingOnCached(std::optional<bool>& slot, std::string_view key);
    // Writes value (null removes) under key in the profile's General section.
    static bool writeGeneralProfileString(std::string_view key, const char* value);
    static std::string loadResString(unsigned id);
};

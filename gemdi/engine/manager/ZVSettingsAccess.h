#pragma once
// Setting readers: command-line override by key, then the profile, then the left project's site and
// factory properties, then the default.
#include <atomic>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

class IProject;

// A General setting kept once read. Threads that ask at once may each read it and all get the
// same answer; a copy (the process caches emptied, on one thread) takes the other's state.
class ZVSettingOnce {
public:
    ZVSettingOnce() = default;
    ZVSettingOnce(const ZVSettingOnce& other) : m_state(other.m_state.load(std::memory_order_relaxed)) {}
    ZVSettingOnce& operator=(const ZVSettingOnce& other)
    {
        m_state.store(other.m_state.load(std::memory_order_relaxed), std::memory_order_relaxed);
        return *this;
    }
    // The value read the first time; key names it in the General section.
    bool get(std::string_view key);

private:
    static constexpr std::int8_t kUnread = -1;
    std::atomic<std::int8_t> m_state{kUnread};
};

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
    static bool isGeneralSettingOnCached(ZVSettingOnce& slot, std::string_view key) { return slot.get(key); }
    // Writes value (null removes) under key in the profile's General section.
    static bool writeGeneralProfileString(std::string_view key, const char* value);
    static std::string loadResString(unsigned id);
};

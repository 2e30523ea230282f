#pragma once
// The filter chosen per kind of comparison (two-way or base-aware, before or after Start merge),
// remembered in the General setting "BrowserView" as four decimal digits.
#include <cstdint>
#include <string>
#include <string_view>

class ZVBrowserFilterSettings {
public:
    std::uint32_t baseAwareBefore = 0;
    std::uint32_t twoWayBefore = 0;
    std::uint32_t twoWayAfter = 0;
    std::uint32_t baseAwareAfter = 0;
    std::uint32_t lastChosen = 0;

    // The process-wide record (all 0 at first; emptied by CZeltaVineManager::resetProcessCaches).
    static ZVBrowserFilterSettings& instance();

    void parse(std::string_view text);
    void store(std::uint32_t filter, bool mergeStarted, bool baseAware);
    std::uint32_t choose(bool mergeStarted, bool baseAware) const;
    std::string format() const;

    // Once per process: "BrowserView" is read unless "IgnoreBrowserViewSettings" is "TRUE" (any case).
    void loadOnce();
    // Stores filter and writes "BrowserView".
    void storeAndSave(std::uint32_t filter, bool mergeStarted, bool baseAware);

private:
    bool m_loaded = false;
};

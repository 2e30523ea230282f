/*
 * Keeps one record of four filter numbers and moves it between memory and a saved setting.
 * loadOnce() fills it through parse(), choose() picks the number for the current state, and
 * storeAndSave() updates it through store() and writes what format() returns. lastChosen is not
 * part of the saved text, so it lasts only as long as the record.
 */
#include "gemdi/browser/rows/ZVBrowserFilterSettings.h"

#include <cctype>
#include <charconv>
#include <string>

#include "gemdi/engine/manager/CZeltaVineManager.h"
#include "gemdi/engine/manager/ZVSettingsAccess.h"
#include "platform/repository/IPN.h"
#include "platform/util/QlEnvVar.h"

namespace {
// Replacing the whole object also clears m_loaded, so the next loadOnce() reads the setting again.
void resetInstance() { ZVBrowserFilterSettings::instance() = ZVBrowserFilterSettings{}; }

bool equalsNoCase(std::string_view a, std::string_view b)
{
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}
} // namespace

ZVBrowserFilterSettings& ZVBrowserFilterSettings::instance()
{
    static ZVBrowserFilterSettings settings;
    // The comma expression makes the registration a static initialiser, so the reset hook is added
    // once, on the first call.
    static const bool registered = (CZeltaVineManager::addProcessCache(&resetInstance), true);
    (void)registered;
    return settings;
}

void ZVBrowserFilterSettings::parse(std::string_view text)
{
    std::size_t start = 0;
    while (start < text.size() && std::isspace(static_cast<unsigned char>(text[start]))) ++start;
    // Stays 0 when the text is empty, has no leading number or overflows, which makes all four
    // filters 0.
    long long n = 0;
    std::from_chars(text.data() + start, text.data() + text.size(), n);
    if (n < 0) n = -n;
    // Only the last four digits count: "1203" gives 1 and 2 for two-way before and after, then 0
    // and 3 for base-aware.
    twoWayBefore = std::uint32_t((n / 1000) % 10);
    twoWayAfter = std::uint32_t((n / 100) % 10);
    baseAwareBefore = std::uint32_t((n / 10) % 10);
    baseAwareAfter = std::uint32_t(n % 10);
}

void ZVBrowserFilterSettings::store(std::uint32_t f, bool m, bool b)
{
    lastChosen = f;
    // Filters 0 and 1 also set twoWayBefore whatever the state, and all four fields in a started
    // base-aware merge. 2 and 3 are kept only once the merge has started, 4 only when base-aware;
    // otherwise just lastChosen changes.
    if (f <= 1) {
        twoWayBefore = f;
        if (b && !m) baseAwareBefore = f;
        if (m && !b) twoWayAfter = f;
        if (m && b) baseAwareBefore = twoWayAfter = baseAwareAfter = f;
    } else if (f <= 3) {
        if (m) {
            twoWayAfter = f;
            if (b) baseAwareAfter = f;
        }
    } else if (f == 4) {
        if (b) {
            baseAwareBefore = f;
            if (m) baseAwareAfter = f;
        }
    }
}

std::uint32_t ZVBrowserFilterSettings::choose(bool m, bool b) const
{
    std::uint32_t v = m && b ? baseAwareAfter : m ? twoWayAfter : b ? baseAwareBefore : twoWayBefore;
    const std::uint32_t l = lastChosen;
    // A last choice of 2 or more replaces a stored 0 or 1: with twoWayAfter 1 and lastChosen 3, a
    // started two-way merge gets 3. Before a two-way merge the result is still twoWayBefore.
    if (v != l && l >= 2) {
        if (v >= 2) return m || b ? v : twoWayBefore;
        v = l;
    }
    if (v < 2 || m) return v;
    return b ? v : twoWayBefore;
}

std::string ZVBrowserFilterSettings::format() const
{
    // Leading zeros drop out, so 0, 2, 0, 3 becomes "203", which parse() reads back correctly.
    // Each field must stay below 10.
    return std::to_string(twoWayBefore * 1000 + twoWayAfter * 100 + baseAwareBefore * 10 + baseAwareAfter);
}

void ZVBrowserFilterSettings::loadOnce()
{
    if (m_loaded) return;
    m_loaded = true;
    std::string ignore;
    qlGetEnvVar(IPN::General, "IgnoreBrowserViewSettings", ignore);
    if (equalsNoCase(ignore, "TRUE")) return;
    std::string saved;
    qlGetEnvVar(IPN::General, "BrowserView", saved);
    parse(saved);
}

void ZVBrowserFilterSettings::storeAndSave(std::uint32_t filter, bool mergeStarted, bool baseAware)
{
    store(filter, mergeStarted, baseAware);
    ZVSettingsAccess::writeGeneralProfileString("BrowserView", format().c_str());
}

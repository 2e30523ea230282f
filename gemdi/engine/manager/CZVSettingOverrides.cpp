#include "gemdi/engine/manager/CZVSettingOverrides.h"

#include <map>

namespace {
// The -key=value overrides of the command line: input, not a cache (reset() empties it).
std::map<std::string, std::string, std::less<>>& overrides()
{
    static std::map<std::string, std::string, std::less<>> map;
    return map;
}
} // namespace

void CZVSettingOverrides::set(std::string_view key, std::string_view value)
{
    overrides().insert_or_assign(std::string(key), std::string(value));
}

std::optional<std::string> CZVSettingOverrides::get(std::string_view key)
{
    auto& map = overrides();
    auto it = map.find(key);
    if (it == map.end()) return std::nullopt;
    return it->second;
}

void CZVSettingOverrides::reset() { overrides().clear(); }

/*
 * Answers a profile lookup from the program's own profile and, on a miss, from the family profile
 * held as a second service. The family is asked only while the fallback is on and neither the
 * section nor the key is on the exclusion list. Both settings are read at the first miss that
 * needs them and then kept in state shared by every instance in the process.
 */
#include "gemdi/app/CZVAppProfileService.h"

#include <optional>

#include "platform/repository/IPN.h"
#include "platform/util/IAppProfileInterface.h"
#include "platform/util/QlStrings.h"

namespace {

// An unset member means not read yet, which is different from a switch read as off.
struct FallbackState {
    std::optional<bool> ignoreFamily;
    std::optional<std::string> excluded;   // ",Recent File List[,items],"
};

FallbackState& fallbackState()
{
    static FallbackState state;
    return state;
}

// The commas on both sides make only a whole item match: in ",Recent File List,Window," the name
// "Window" is found and "File" is not. Case counts.
bool isExcluded(const std::string& enclosedList, std::string_view name)
{
    std::string enclosed;
    enclosed.reserve(name.size() + 2);
    enclosed += ',';
    enclosed += name;
    enclosed += ',';
    return enclosedList.find(enclosed) != std::string::npos;
}

} // namespace

CZVAppProfileService::CZVAppProfileService() : IAppProfileService(false) {}

CZVAppProfileService::~CZVAppProfileService() = default;

void CZVAppProfileService::InitProfileName(std::string_view profileName, std::string_view executableName)
{
    m_family.InitProfileName({}, executableName);
    IAppProfileService::InitProfileName(profileName, executableName);
}

bool CZVAppProfileService::GetProfileValue(std::string_view section, std::string_view key, std::string& out,
                                           std::string_view def)
{
    if (IAppProfileService::GetProfileValue(section, key, out, def)) return true;
    // Drops whatever the own lookup left in out, so the early returns below answer false with out
    // empty.
    out.clear();
    FallbackState& state = fallbackState();
    // Both switches come from the own profile alone, so reading them never consults the fallback.
    if (!state.ignoreFamily) {
        std::string text;
        bool on = false;
        // Without the setting, on stays false and the fallback is in force.
        if (readOwn(IPN::General, "IgnoreQuillaneINI", text)) IAppProfileInterface::String2Bool(text, on);
        state.ignoreFamily = on;
    }
    if (*state.ignoreFamily) return false;
    if (!state.excluded) {
        std::string list = "Recent File List";
        std::string items;
        if (readOwn(IPN::General, "IgnoreQuillaneINIItemList", items)) {
            std::string_view trimmed = qlTrim(items);
            if (!trimmed.empty()) {
                list += ',';
                list += trimmed;
            }
        }
        state.excluded = "," + list + ",";
    }
    if (isExcluded(*state.excluded, section) || isExcluded(*state.excluded, key)) return false;
    return m_family.GetProfileValue(section, key, out, def);
}

void CZVAppProfileService::ResetFallbackStateForTests() { fallbackState() = FallbackState{}; }

/*
 * Looks settings up in layers: an override, then the application profile, then the project's site
 * property, then its factory property, then the caller's default. With projectOnly the first two
 * layers are skipped. Two caching helpers keep a general setting's first answer, so later changes
 * to it go unseen there.
 */
#include "gemdi/engine/manager/ZVSettingsAccess.h"

#include <optional>

#include "gemdi/engine/manager/CZVSettingOverrides.h"
#include "gemdi/res/ZVStringTable.h"
#include "platform/repository/IPN.h"
#include "platform/repository/IProject.h"
#include "platform/repository/IProperty.h"
#include "platform/util/IAppProfileInterface.h"
#include "platform/util/QlEnvVar.h"

namespace {

// The override of key, else the profile's value of section and key.
std::optional<std::string> overrideOrProfile(std::string_view section, std::string_view key)
{
    // Overrides are found by key alone, without the section, so one override applies to that key
    // in every section.
    if (std::optional<std::string> value = CZVSettingOverrides::get(key)) return value;
    std::string text;
    if (qlGetEnvVar(section, key, text)) return text;
    return std::nullopt;
}

const IProperty* projectProperty(const IProject* project, std::string_view subject, std::string_view section,
                                 std::string_view key)
{
    if (!project) return nullptr;
    // A site property hides the factory one completely. If its type is not the one asked for, the
    // caller gets the default and the factory property is not tried.
    if (const IProperty* site = project->doGetSiteProperty(subject, section, key)) return site;
    return project->doGetFactoryProperty(subject, section, key);
}

} // namespace

bool ZVSettingsAccess::getBoolProperty(const IProject* leftProject, std::string_view subject,
                                       std::string_view section, std::string_view key, bool def, bool projectOnly)
{
    if (!projectOnly) {
        bool value = def;
        // Text that does not parse as a bool is treated as not set, and the lookup goes on to the
        // project.
        if (auto text = overrideOrProfile(section, key); text && IAppProfileInterface::String2Bool(*text, value))
            return value;
    }
    const IProperty* p = projectProperty(leftProject, subject, section, key);
    return (p && p->getType() == IProperty::Bool) ? p->getBool() : def;
}

std::uint32_t ZVSettingsAccess::getColorProperty(const IProject* leftProject, std::string_view subject,
                                                 std::string_view section, std::string_view key, std::uint32_t def,
                                                 bool projectOnly)
{
    if (!projectOnly) {
        // Parsing goes into a local copy, so a failed attempt cannot alter the default used below.
        std::uint32_t value = def;
        if (auto text = overrideOrProfile(section, key); text && IAppProfileInterface::String2Color(*text, value))
            return value;
    }
    const IProperty* p = projectProperty(leftProject, subject, section, key);
    return (p && p->getType() == IProperty::Color) ? p->getColor() : def;
}

std::string ZVSettingsAccess::getStringProperty(const IProject* leftProject, std::string& out,
                                                std::string_view subject, std::string_view section,
                                                std::string_view key, bool projectOnly)
{
    out.clear();
    if (!projectOnly) {
        if (auto text = overrideOrProfile(section, key)) out = std::move(*text);
    }
    // An empty override or profile text counts as unset here, so it cannot be used to blank out a
    // project's value. The result is delivered both in out and as the return value.
    if (out.empty()) {
        if (const IProperty* p = projectProperty(leftProject, subject, section, key)) out = p->getValue();
    }
    return out;
}

bool ZVSettingsAccess::isGeneralSettingOn(std::string_view key, bool def)
{
    return qlGetEnvVarBool(IPN::General, key, def);
}

bool ZVSettingsAccess::writeGeneralProfileString(std::string_view key, const char* value)
{
    return IAppProfileInterface::Instance().WriteProfileString(IPN::General, key, value);
}

std::string ZVSettingsAccess::loadResString(unsigned id) { return std::string(ZVStringTable::get(id)); }

bool ZVSettingOnce::get(std::string_view key)
{
    // Relaxed order is enough because the state stands alone and publishes no other data. Two
    // threads may both find it unread and both read the setting, each then storing what it read.
    std::int8_t state = m_state.load(std::memory_order_relaxed);
    // The first call's key settles the answer. A later call with another key still gets the first
    // result, so use one object per key.
    if (state == kUnread) {
        state = ZVSettingsAccess::isGeneralSettingOn(key, false) ? 1 : 0;
        m_state.store(state, std::memory_order_relaxed);
    }
    return state == 1;
}

bool ZVSettingsAccess::isGeneralSettingOnCached(std::optional<bool>& slot, std::string_view key)
{
    // The caller owns the slot and decides how long the answer lasts: resetting it forces a new
    // read. Unlike the atomic variant, it must not be shared between threads without a lock.
    if (!slot) slot = isGeneralSettingOn(key, false);
    return *slot;
}

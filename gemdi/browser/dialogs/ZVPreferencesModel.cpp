/*
 * Works out what a preferences view needs from two property containers, the project's own and the
 * factory's, and carries changes back to the profile. Names are merged from both containers and a
 * definition is looked up in the project first. Current values are read through ZVSettingsAccess
 * with the left project, while writes go to the profile interface and pass their result through
 * one helper that words the error. No write here refreshes the settings cache; ReloadSettings is a
 * separate step for after the writes.
 */
#include "gemdi/browser/dialogs/ZVPreferencesModel.h"

#include <algorithm>

#include "gemdi/app/ZVSettings.h"
#include "gemdi/engine/manager/CZVProjectSwitchGuard.h"
#include "gemdi/engine/manager/CZeltaVineManager.h"
#include "gemdi/engine/manager/ZVSettingsAccess.h"
#include "platform/repository/IProject.h"
#include "platform/util/IAppProfileInterface.h"
#include "platform/util/IAppProfileService.h"
#include "platform/util/QlStringList.h"

namespace {

// The search covers what has been moved in so far, so a name repeated within names is dropped too:
// {a, b} with {b, c, c} gives {a, b, c}.
void appendNew(std::vector<std::string>& into, std::vector<std::string> names)
{
    for (std::string& name : names)
        if (std::find(into.begin(), into.end(), name) == into.end()) into.push_back(std::move(name));
}

// Hands ok back unchanged and touches error only on failure, so after a success the caller's error
// keeps the text it had.
bool checked(bool ok, std::string_view section, std::string_view key, std::string& error)
{
    if (!ok)
        error = "The preferences could not be saved: the profile file " +
                IAppProfileService::ProcessService().GetProfilePath() + " could not be written (key " +
                std::string(section) + "::" + std::string(key) + ").";
    return ok;
}

} // namespace

IProject* ZVPreferencesModel::GetLeftProject() const { return m_manager ? m_manager->getLeftProject() : nullptr; }

std::vector<std::string> ZVPreferencesModel::CollectMetaclasses(const IProject& project, std::string_view subject)
{
    std::vector<std::string> names;
    appendNew(names, project.getSiteContainer().getMetaclasses(subject));
    appendNew(names, IProject::getFactoryContainer().getMetaclasses(subject));
    // The containers are read one after the other; sorting makes the order independent of which
    // one gave a name.
    std::sort(names.begin(), names.end());
    return names;
}

std::vector<std::string> ZVPreferencesModel::CollectProperties(const IProject& project, std::string_view subject,
                                                               std::string_view metaclass)
{
    std::vector<std::string> names;
    appendNew(names, project.getSiteContainer().getProperties(subject, metaclass));
    appendNew(names, IProject::getFactoryContainer().getProperties(subject, metaclass));
    std::sort(names.begin(), names.end());
    return names;
}

const IProperty* ZVPreferencesModel::Definition(const IProject& project, std::string_view subject,
                                                std::string_view metaclass, std::string_view key)
{
    // The same precedence must hold wherever a definition is needed: a project that redefines a
    // factory property also decides its type, and so its editor.
    if (const IProperty* site = project.doGetSiteProperty(subject, metaclass, key)) return site;
    return project.doGetFactoryProperty(subject, metaclass, key);
}

std::vector<std::string> ZVPreferencesModel::EnumValues(const IProperty& definition)
{
    return qlConvertStringToStringList(definition.getEnumValues(), ",;");
}

ZVPreferencesModel::Editor ZVPreferencesModel::EditorFor(const IProperty& definition)
{
    // There is no default case: a type not listed leaves the switch and gets None. For an Enum the
    // number of values decides, so three values give Radio and four give ComboBox.
    switch (definition.getType()) {
    case IProperty::String: return Editor::Edit;
    case IProperty::Int:
    case IProperty::Double: return Editor::NumericEdit;
    case IProperty::Bool: return Editor::CheckBox;
    case IProperty::Enum:
        return EnumValues(definition).size() >= kComboBoxValues ? Editor::ComboBox : Editor::Radio;
    case IProperty::File: return Editor::FileEdit;
    case IProperty::Color: return Editor::Color;
    case IProperty::MultiLine: return Editor::MultiLine;
    case IProperty::Font: return Editor::Font;
    }
    return Editor::None;
}

std::string ZVPreferencesModel::GetSaved(std::string_view section, std::string_view key, const IProperty& definition)
{
    std::string value = IAppProfileService::ProcessService().GetProfileString(section, key);
    // An empty profile string counts as nothing saved, so a text saved as empty reads back as the
    // definition's value.
    return value.empty() ? definition.getValue() : value;
}

std::string ZVPreferencesModel::GetString(std::string_view subject, std::string_view metaclass,
                                          std::string_view key) const
{
    // Starts empty, so a lookup that writes nothing yields an empty string.
    std::string out;
    ZVSettingsAccess::getStringProperty(GetLeftProject(), out, subject, metaclass, key);
    return out;
}

bool ZVPreferencesModel::GetBool(std::string_view subject, std::string_view metaclass, std::string_view key,
                                 bool def) const
{
    return ZVSettingsAccess::getBoolProperty(GetLeftProject(), subject, metaclass, key, def);
}

std::uint32_t ZVPreferencesModel::GetColor(std::string_view subject, std::string_view metaclass,
                                           std::string_view key, std::uint32_t def) const
{
    return ZVSettingsAccess::getColorProperty(GetLeftProject(), subject, metaclass, key, def);
}

bool ZVPreferencesModel::WriteString(std::string_view section, std::string_view key, const std::string& value,
                                     std::string& error)
{
    return checked(IAppProfileInterface::Instance().WriteProfileString(section, key, value), section, key, error);
}

bool ZVPreferencesModel::WriteInt(std::string_view section, std::string_view key, int value, std::string& error)
{
    return checked(IAppProfileInterface::Instance().WriteProfileInt(section, key, value), section, key, error);
}

bool ZVPreferencesModel::WriteColor(std::string_view section, std::string_view key, std::uint32_t color,
                                    std::string& error)
{
    return checked(IAppProfileInterface::Instance().WriteProfileColor(section, key, color), section, key, error);
}

bool ZVPreferencesModel::RestoreDefaults(std::string_view subject, std::string& error) const
{
    // Has to be in place before the active project is asked for, and lives to the end of the
    // function, so it also covers the resets.
    CZVProjectSwitchGuard active(GetLeftProject());
    const IProject* project = CurrentWorkspace::GetActiveProject();
    // This failure leaves error untouched, so a caller can't count on a message whenever the
    // result is false.
    if (!project) return false;
    bool ok = true;
    for (const std::string& metaclass : CollectMetaclasses(*project, subject)) {
        if (metaclass.empty()) continue;
        // The reset comes before the test of ok, so one failure doesn't stop the rest and error
        // keeps the first failing key. If the second and fourth of five keys fail, all five are
        // tried and error names the second.
        for (const std::string& key : CollectProperties(*project, subject, metaclass))
            if (!ZVSettings::ResetProfileValue(metaclass, key) && ok) ok = checked(false, metaclass, key, error);
    }
    return ok;
}

void ZVPreferencesModel::ReloadSettings() const { ZVSettings::Load(GetLeftProject()); }

#pragma once
// What the Preferences dialog shows and writes, without widgets: the metaclasses and properties of
// a subject in the active project's two property containers, the editor each property type gets,
// the values read through the comparison's settings chain, and the checked profile writes.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/repository/IProperty.h"

class CZeltaVineManager;
class IProject;

class ZVPreferencesModel {
public:
    enum class Editor { None, Edit, NumericEdit, CheckBox, ComboBox, Radio, FileEdit, MultiLine, Font, Color };
    // Enumerations with at least this many values get a combo box; fewer get radio buttons.
    static constexpr std::size_t kComboBoxValues = 4;

    // manager (may be null) gives the left project and the settings chain.
    explicit ZVPreferencesModel(const CZeltaVineManager* manager) : m_manager(manager) {}

    IProject* GetLeftProject() const;
    // Names from both containers of project, each once, sorted by byte order; empty names included.
    static std::vector<std::string> CollectMetaclasses(const IProject& project, std::string_view subject);
    static std::vector<std::string> CollectProperties(const IProject& project, std::string_view subject,
                                                      std::string_view metaclass);
    // The definition: the project's own, else the factory's; null when neither has one.
    static const IProperty* Definition(const IProject& project, std::string_view subject, std::string_view metaclass,
                                       std::string_view key);
    static std::vector<std::string> EnumValues(const IProperty& definition);
    static Editor EditorFor(const IProperty& definition);

    // The value the user saved in the profile, else the definition's (no command-line override).
    static std::string GetSaved(std::string_view section, std::string_view key, const IProperty& definition);
    // Current values through the settings chain (overrides, profile, project, definition).
    std::string GetString(std::string_view subject, std::string_view metaclass, std::string_view key) const;
    bool GetBool(std::string_view subject, std::string_view metaclass, std::string_view key, bool def) const;
    std::uint32_t GetColor(std::string_view subject, std::string_view metaclass, std::string_view key,
                           std::uint32_t def) const;

    // Writes into the program's profile; a failure names the profile file and the key in error.
    static bool WriteString(std::string_view section, std::string_view key, const std::string& value,
                            std::string& error);
    static bool WriteInt(std::string_view section, std::string_view key, int value, std::string& error);
    static bool WriteColor(std::string_view section, std::string_view key, std::uint32_t color, std::string& error);
    // Resets every property of subject in both containers (the profile values go); false without a
    // project, or when a value could not be removed (error names the profile file and the key).
    bool RestoreDefaults(std::string_view subject, std::string& error) const;
    // Reloads the settings cache.
    void ReloadSettings() const;

private:
    const CZeltaVineManager* m_manager;
};

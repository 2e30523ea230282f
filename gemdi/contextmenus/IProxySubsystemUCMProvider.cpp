/*
 * Builds the menu of a proxy package from a few general records, the package's own records and the
 * navigation records. What the package adds depends on its status bits, on whether it is a
 * collection, a project or database or neither, on the context, and on two settings. The settings
 * are read on first need and kept in one static object until resetSettings clears it, so a changed
 * setting shows only after a reset.
 */
#include "gemdi/contextmenus/IProxySubsystemUCMProvider.h"

#include <vector>

#include "gemdi/contextmenus/IProxyRequirementUCMProvider.h"
#include "gemdi/contextmenus/MenuStructure.h"
#include "gemdi/contextmenus/UCMDynamicSubmenuHandler.h"
#include "gemdi/contextmenus/UCMItemTexts.h"
#include "gemdi/contextmenus/UCMMenuGroup.h"
#include "gemdi/engine/manager/CZeltaVineManager.h"
#include "platform/repository/ProxyData.h"
#include "platform/util/QlEnvVar.h"

namespace {

constexpr unsigned kEdit = UCMMenuGroup::Edit;

struct Settings {
    bool read = false;
    bool createRemote = false;
    bool addRemote = false;
};

Settings& settings()
{
    static Settings s;
    return s;
}

const Settings& readSettings()
{
    Settings& s = settings();
    if (!s.read) {
        // The static initialiser runs once, so the reset function is registered a single time even
        // though the settings are read again after each reset.
        static const bool registered = [] {
            CZeltaVineManager::addProcessCache(&IProxySubsystemUCMProvider::resetSettings);
            return true;
        }();
        (void)registered;
        s.createRemote = qlGetEnvVarBool("General", "EnableCreateRemoteRequirement", false);
        s.addRemote = qlGetEnvVarBool("General", "EnableAddRemoteRequirement", false);
        s.read = true;
    }
    return s;
}

// The popup over a kept table made from the package's add-collection menu; nothing when it supplies none.
void addCollectionPopup(MenuStructure* menu, const IProxySubsystem& package)
{
    const std::optional<std::vector<ProxyData::MenuEntry>> entries = ProxyData::getAddCollectionSubMenu(package);
    if (!entries) return;
    std::vector<MenuData> table;
    // One slot more than the entries, for the blank record that closes the table.
    table.reserve(entries->size() + 1);
    for (const ProxyData::MenuEntry& entry : *entries)
        table.emplace_back(entry.text, entry.commandId, kEdit, nullptr, 0, nullptr);
    table.emplace_back();
    table.back().group = kEdit;
    menu->addSeparator(kEdit);
    // The vector dies with this function, so the menu gets the pointer that keepTable returns
    // instead of table.data().
    menu->addSubmenuTable(10748, UCMDynamicSubmenuHandler::keepTable(table.data()), kEdit);
}

void addPackageItems(MenuStructure* menu, const IProxySubsystem& package, unsigned context)
{
    // With bit 0x2 clear, this single record replaces all the package records below.
    if ((ProxyData::getContextMenuStatus(package) & 0x2) == 0) {
        menu->addItem(10726, 10726, kEdit);
        return;
    }
    const bool collection = ProxyData::isCollection(package);
    const bool projectOrDB = !collection && ProxyData::isProjectOrDB(package);
    // Collections and projects or databases share command 10731 under different texts; any other
    // package gets 10730.
    if (collection)
        menu->addItem(10750, 10731, kEdit);
    else if (projectOrDB)
        menu->addItem(10763, 10731, kEdit);
    else
        menu->addItem(10730, 10730, kEdit);
    // A collection whose flag is not set gets 10730 as well as 10731.
    if (collection && !ProxyData::collectionFlag(package)) menu->addItem(10730, 10730, kEdit);
    menu->addSeparator(kEdit);
    if (context == 1) {
        if (collection)
            menu->addItem(10749, 10749, kEdit);
        else if (projectOrDB)
            addCollectionPopup(menu, package);
    }
    menu->addSeparator(kEdit);
    // When no status record was added, the last menu entry is taken out again. This relies on the
    // separator from the line above being that entry, so nothing may be added between the two.
    if (!IProxyRequirementUCMProvider::addLinkStatusItems(menu, package)) menu->removeAt(menu->size() - 1);
    const Settings& s = readSettings();
    if (s.createRemote && context == 1) {
        menu->addSeparator(kEdit);
        menu->addItem(10747, 10747, UCMMenuGroup::AddNew);
    }
    if (s.addRemote) {
        menu->addSeparator(kEdit);
        if (context == 2)
            menu->addItem(10729, 10729, kEdit);
        else
            menu->addItem(10727, 10727, kEdit);
    }
}

} // namespace

// Assigning a fresh object also clears the read flag, which makes the next readSettings call query
// the environment again.
void IProxySubsystemUCMProvider::resetSettings() { settings() = Settings{}; }

void IProxySubsystemUCMProvider::fillMenu(MenuStructure* menu, IDObject* element, unsigned context)
{
    if (!menu) return;
    addFeaturesItem(menu, element, context);
    menu->addItem(26062, 26062, kEdit);
    menu->addItem(UCMItemTexts::NavigateToOriginalTool, 26041, kEdit);
    if (const auto* package = dynamic_cast<const IProxySubsystem*>(element)) addPackageItems(menu, *package, context);
    addNavigateItems(menu, element, context);
}

#pragma once
// Builds the unified context menu: asks the element's provider for its records, adds the host's menus, writes
// the ten groups into the menu and prunes it. Start-up makes one on the heap; constructing it registers it.
#include <array>
#include <set>
#include <string>

#include "gemdi/contextmenus/MenuStructure.h"
#include "gemdi/contextmenus/UCMProviderFactory.h"

class CAcceleratorExtractor;

class UCMOrganizer : public UCMProviderFactory {
public:
    // The placeholder where the classic menu's entries go.
    static constexpr unsigned kPlaceholderCommand = 11111;

    UCMOrganizer();
    ~UCMOrganizer() override;
    // The organizer made last and still alive (null: none).
    static UCMOrganizer* Instance();

    void buildMenu(CMenu* menu, IUCMProvider* host) override;
    void buildSelectionMenu(CMenu* menu, INObjectList* selection, IUCMProvider* host) override;
    void mergeMenus(CMenu* classicMenu, CMenu* unifiedMenu) override;
    void cleanupMenu(CMenu* menu) override;

    unsigned context() const { return m_context; }
    // "CTRL+SHIFT+DEL" -> "Ctrl+Shift+Del".
    static void formatAcceleratorText(std::string& name);
    // Numbers the providers emit that this program routes to commands of other meanings.
    static bool isProgramOwnNumber(unsigned command);

private:
    void detectContext(IUCMProvider* host);
    void addToGroup(const MenuData& item);
    void writeGroups(CMenu* menu);
    void writeGroupToMenu(const MenuStructure& list, CMenu* menu, bool trailingSeparator);
    void writeTableToMenu(const MenuData* table, CMenu* menu);
    void appendPlain(const MenuData& item, CMenu* menu);
    // Whether an entry of a submenu the provider made is dropped.
    bool dropped(const MenuData& item, const void* submenu) const;
    void collectProviderSubmenus(const MenuStructure& list);
    void collectProviderSubmenus(const MenuData* table);

    // Groups 0, 1, 2, 4, 8, 16, 32, 128, 64, 256.
    std::array<MenuStructure, 10> m_groups;
    unsigned m_context = 0;
    const CAcceleratorExtractor* m_extractor = nullptr;
    // The submenus the provider built, for dropping its program-own numbers while they are written.
    std::set<const void*> m_providerSubmenus;
};

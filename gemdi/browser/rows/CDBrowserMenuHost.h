#pragma once
// The host of a browser row's unified context menu: the row's element, the row's own menu as the
// classic one, and the dynamic commands of this one menu. Not a favorites or secondary browser; it
// offers no "Add New", extra or environment menus.
#include <string>

#include "platform/fx/CMenu.h"
#include "platform/repository/IUCMProvider.h"
#include "platform/repository/UCMDynamicCommands.h"

class IBrNode;

class CDBrowserMenuHost : public IUCMProvider {
public:
    using DynamicCommands = UCMDynamicCommands;

    // `commands` is emptied: it keeps the dynamic commands of this menu.
    CDBrowserMenuHost(IDObject* element, CMenu classic, DynamicCommands& commands);

    void fillClassicMenu(CMenu* menu) override;
    unsigned registerDynamicCommand(const std::string& key) override;
    void setDynamicCommandTarget(unsigned commandId, IDObject* target) override;

    // The menu a right click on the row shows: the unified menu of the row's element around the
    // row's own entries when a factory is registered and the row has an element, else the row's menu.
    static CMenu buildRowMenu(IBrNode& row, const CMenu& rowMenu);
    // The element a row's menu is for: the left one of a pair, the own side's of a one-sided node; null for folders.
    static IDObject* elementOf(IBrNode& row);
    // The dynamic commands of the last menu built.
    static const DynamicCommands& lastDynamicCommands();

private:
    CMenu m_classic;
    DynamicCommands& m_commands;
};

#pragma once
// The host of a diagram view's unified context menu: the item (or chart) it is for, the view's diagram, the
// view's popup entries as the classic menu, and command numbers of the editor's own for dynamic entries.
#include <map>
#include <string>
#include <utility>

#include "platform/fx/CMenu.h"
#include "platform/repository/IUCMProvider.h"
#include "platform/repository/UCMDynamicCommands.h"

class CGEMenuHost : public IUCMProvider {
public:
    // The editor's range for the dynamic commands of one menu.
    static constexpr unsigned kFirstDynamicCommand = UCMDynamicCommandRange::kFirst;
    static constexpr unsigned kLastDynamicCommand = UCMDynamicCommandRange::kLast;

    using DynamicCommand = UCMDynamicCommand;
    using DynamicCommands = UCMDynamicCommands;

    // `commands` is emptied: it keeps the dynamic commands of this menu.
    CGEMenuHost(IDObject* element, IDObject* diagram, CMenu classic, DynamicCommands& commands);

    void fillClassicMenu(CMenu* menu) override;
    IDObject* getCurrentDiagram() override { return m_diagram; }
    unsigned registerDynamicCommand(const std::string& key) override;
    void setDynamicCommandTarget(unsigned commandId, IDObject* target) override;

private:
    IDObject* m_diagram;
    CMenu m_classic;
    DynamicCommands& m_commands;
};

/*
 * Supplies a diagram's context menu with a copy of the classic entries and records its dynamic
 * commands in a table owned by the caller.
 */
#include "platform/geditor/CGEMenuHost.h"

CGEMenuHost::CGEMenuHost(IDObject* element, IDObject* diagram, CMenu classic, DynamicCommands& commands)
    : IUCMProvider(element, ContextType::Diagram), m_diagram(diagram), m_classic(std::move(classic)),
      m_commands(commands)
{
    // Entries left from an earlier menu would otherwise mix with this menu's commands.
    m_commands.clear();
}

void CGEMenuHost::fillClassicMenu(CMenu* menu)
{
    if (menu) *menu = m_classic;
}

unsigned CGEMenuHost::registerDynamicCommand(const std::string& key)
{
    return UCMDynamicCommandRange::add(m_commands, key);
}

void CGEMenuHost::setDynamicCommandTarget(unsigned commandId, IDObject* target)
{
    UCMDynamicCommandRange::setTarget(m_commands, commandId, target);
}

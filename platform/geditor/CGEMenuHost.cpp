#include "platform/geditor/CGEMenuHost.h"

CGEMenuHost::CGEMenuHost(IDObject* element, IDObject* diagram, CMenu classic, DynamicCommands& commands)
    : IUCMProvider(element, ContextType::Diagram), m_diagram(diagram), m_classic(std::move(classic)),
      m_commands(commands)
{
    m_commands.clear();
}

void CGEMenuHost::fillClassicMenu(CMenu* menu)
{
    if (menu) *menu = m_classic;
}

unsigned CGEMenuHost::registerDynamicCommand(const std::string& key)
{
    const unsigned id = kFirstDynamicCommand + static_cast<unsigned>(m_commands.size());
    if (id > kLastDynamicCommand) return 0;
    m_commands[id].key = key;
    return id;
}

void CGEMenuHost::setDynamicCommandTarget(unsigned commandId, IDObject* target)
{
    if (auto it = m_commands.find(commandId); it != m_commands.end()) it->second.target = target;
}

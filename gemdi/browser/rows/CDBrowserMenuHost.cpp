/*
 * Builds the context menu of a browser row by having the registered factory merge a unified menu
 * with the row's own entries. A host lives for one build and stands for one element. The dynamic
 * commands it registers go to a static store, which outlives the host so that they can be looked
 * up once the menu is showing; constructing the next host empties it.
 */
#include "gemdi/browser/rows/CDBrowserMenuHost.h"

#include "gemdi/browser/rows/IBrNode.h"
#include "gemdi/engine/tree/IZVCmpObject.h"
#include "gemdi/engine/manager/CZVProjectSwitchGuard.h"
#include "gemdi/engine/tree/IZVTreeNode.h"
#include "platform/repository/IDObject.h"
#include "platform/repository/IUCMProviderFactory.h"

namespace {
CDBrowserMenuHost::DynamicCommands& lastCommands()
{
    static CDBrowserMenuHost::DynamicCommands commands;
    return commands;
}
} // namespace

CDBrowserMenuHost::CDBrowserMenuHost(IDObject* element, CMenu classic, DynamicCommands& commands)
    : IUCMProvider(element, ContextType::Browser), m_classic(std::move(classic)), m_commands(commands)
{
    m_commands.clear();
}

void CDBrowserMenuHost::fillClassicMenu(CMenu* menu)
{
    if (menu) *menu = m_classic;
}

unsigned CDBrowserMenuHost::registerDynamicCommand(const std::string& key)
{
    return UCMDynamicCommandRange::add(m_commands, key);
}

void CDBrowserMenuHost::setDynamicCommandTarget(unsigned commandId, IDObject* target)
{
    UCMDynamicCommandRange::setTarget(m_commands, commandId, target);
}

IDObject* CDBrowserMenuHost::elementOf(IBrNode& row)
{
    const IZVTreeNode* node = row.getTreeNode();
    if (!node) return nullptr;
    IZVCmpObject element;
    node->getElement(element);
    return element.getObject();
}

const CDBrowserMenuHost::DynamicCommands& CDBrowserMenuHost::lastDynamicCommands() { return lastCommands(); }

CMenu CDBrowserMenuHost::buildRowMenu(IBrNode& row, const CMenu& rowMenu)
{
    IUCMProviderFactory* factory = IUCMProviderFactory::instance();
    IDObject* element = factory ? elementOf(row) : nullptr;
    // Without a factory or an element there is nothing to unify, and the row's own menu is the
    // answer.
    if (!element) return rowMenu;
    // The element's project is the active one while its menu is built.
    CZVProjectSwitchGuard guard(element->GetMyProject());
    CMenu unified;
    CMenu classic = rowMenu;
    {
        // The host ends with this block, while its commands stay in the static store.
        CDBrowserMenuHost host(element, rowMenu, lastCommands());
        factory->buildMenu(&unified, &host);
        factory->mergeMenus(&classic, &unified);
        factory->cleanupMenu(&unified);
    }
    // A merge that yields no entries falls back to the row's own menu.
    return unified.GetMenuItemCount() > 0 ? unified : rowMenu;
}

/*
 * Builds a connector's context menu by letting the base provider add its records and then
 * appending what the connector's element type calls for. Display options and flip records depend
 * on numeric type checks, while the "Ports" popup depends on the item being a port connector that
 * nests or may be set to nest. That popup is assembled in a local list whose port kinds come from
 * a scratch menu the host fills, and a kept list is what finally reaches the menu.
 */
#include "gemdi/contextmenus/CGIConnectorUCMProvider.h"

#include <string>

#include "gemdi/contextmenus/MenuStructure.h"
#include "gemdi/contextmenus/UCMDynamicSubmenuHandler.h"
#include "gemdi/contextmenus/UCMItemTexts.h"
#include "gemdi/contextmenus/UCMMenuGroup.h"
#include "gemdi/contextmenus/UCMProviderUtil.h"
#include "gemdi/contextmenus/UCMPortRecords.h"
#include "gemdi/contextmenus/UCMProviderTexts.h"
#include "gemdi/contextmenus/UCMTexts.h"
#include "gemdi/res/ZVStringTable.h"
#include "platform/fx/CMenu.h"
#include "platform/graphics/CGIItems.h"
#include "platform/repository/ICustomGUIManager.h"
#include "platform/repository/Metaclasses.h"

namespace {

constexpr unsigned kElement = UCMMenuGroup::Element;

// The host's new-port kinds that name a proxy port, or a full port when the connector shows one.
void addPortKindItems(MenuStructure* list, CGIPortConnector* connector)
{
    // Scratch menu, never shown: it collects the host's kinds so that they can be filtered by text
    // below.
    CMenu kinds;
    kinds.AppendMenu(0, 1185, std::string(ZVStringTable::get(UCMTexts::NewPort)));
    if (ICustomGUIManager::m_instance) ICustomGUIManager::m_instance->fillNewPortMenu(&kinds, connector);
    // A full port stores "isFullPort" 1.
    const auto* port = dynamic_cast<const IPort*>(UCMProviderUtil::shownBy(connector));
    const bool fullPort = port && port->getAttr("isFullPort") == "1";
    for (int i = 0; i < kinds.GetMenuItemCount(); ++i) {
        // The match is on the displayed text and is case-sensitive, so the 1185 entry added above
        // passes through the same filter. A text with "Full" but without "Proxy" is listed only
        // when fullPort is true.
        const unsigned id = kinds.GetMenuItemID(i);
        const std::string text = kinds.GetMenuStringById(id);
        if (text.find("Proxy") != std::string::npos || (fullPort && text.find("Full") != std::string::npos))
            list->addTextItem(text, id, kElement);
    }
}

void addPortsPopup(MenuStructure* menu, CGIPortConnector* connector)
{
    MenuStructure local;
    local.addItem(UCMItemTexts::AllowNesting, 5444, kElement);
    local.addSeparator(kElement);
    addPortKindItems(&local, connector);
    local.addSeparator(kElement);
    UCMPortRecords::addShowPortItems(local);
    local.addTerminator();
    // The local list dies with this call, so the submenu must refer to the list keepList returns;
    // when that is null, no popup is added.
    if (MenuStructure* kept = UCMDynamicSubmenuHandler::keepList(&local))
        menu->addSubmenuList(UCMTexts::Ports, kept, kElement);
}

} // namespace

void CGIConnectorUCMProvider::fillMenu(MenuStructure* menu, IDObject* element, unsigned context)
{
    CGIParentUCMProvider::fillMenu(menu, element, context);
    auto* connector = dynamic_cast<CGIConnector*>(element);
    if (!menu || !connector) return;
    const int type = connector->getElementType();
    if (type == 137 || type == 195 || type == 194 || type == 57)
        menu->addItem(UCMTexts::DisplayOptions, 36972, UCMMenuGroup::Display);
    if (type == 59 || type == 39) {
        const IUnit* unit = connector->getSaveUnit();
        // A connector without a save unit counts as writable, so both flip records stay enabled.
        const unsigned flags = unit && unit->isReadOnly() ? MenuData::kDisabled : 0u;
        menu->addItemEx(UCMItemTexts::FlipRight, 4842, kElement, nullptr, flags, nullptr);
        menu->addItemEx(UCMItemTexts::FlipLeft, 4843, kElement, nullptr, flags, nullptr);
    }
    auto* port = dynamic_cast<CGIPortConnector*>(connector);
    if (port && (port->IsNestAblePort() || port->okToSetNestAblePort())) addPortsPopup(menu, port);
}

/*
 * Adds one navigation record to those of the base provider when the connector leads to a different
 * connector.
 */
#include "gemdi/contextmenus/IConnectorUCMProvider.h"

#include "gemdi/contextmenus/MenuStructure.h"
#include "gemdi/contextmenus/UCMMenuGroup.h"
#include "gemdi/contextmenus/UCMProviderTexts.h"
#include "gemdi/contextmenus/UCMProviderUtil.h"
#include "platform/repository/Metaclasses.h"

using namespace UCMProviderUtil;

void IConnectorUCMProvider::fillMenu(MenuStructure* menu, IDObject* element, unsigned context)
{
    INObjectUCMProvider::fillMenu(menu, element, context);
    const auto* connector = dynamic_cast<const IConnector*>(element);
    if (!menu || !connector || context == kRestricted) return;
    const IConnector* partner = connector->findDestinationConnector();
    // A connector that finds no partner, or finds itself, has nowhere to go. The record's text
    // carries the name of this connector, not the partner's.
    if (partner && partner != connector)
        menu->addTextItem(formatted(UCMTexts::NavigateToConnector, connector->getName()), 63019,
                          UCMMenuGroup::Navigate);
}

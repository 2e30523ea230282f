/*
 * Runs the diagram base provider first, then adds the format record if there is a menu.
 */
#include "gemdi/contextmenus/IDeploymentDiagramUCMProvider.h"

void IDeploymentDiagramUCMProvider::fillMenu(MenuStructure* menu, IDObject* element, unsigned context)
{
    IAbsDiagramUCMProvider::fillMenu(menu, element, context);
    if (menu) addFormatItem(menu, element, context);
}

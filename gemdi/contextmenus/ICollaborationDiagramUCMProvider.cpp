/*
 * Appends the shared format record after the diagram records, whatever the context is.
 */
#include "gemdi/contextmenus/ICollaborationDiagramUCMProvider.h"

void ICollaborationDiagramUCMProvider::fillMenu(MenuStructure* menu, IDObject* element, unsigned context)
{
    IAbsDiagramUCMProvider::fillMenu(menu, element, context);
    if (menu) addFormatItem(menu, element, context);
}

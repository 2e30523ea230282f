/*
 * Leaves the view record to addCreateViewItem, called once the table base has run.
 */
#include "gemdi/contextmenus/IMatrixLayoutUCMProvider.h"

void IMatrixLayoutUCMProvider::fillMenu(MenuStructure* menu, IDObject* element, unsigned context)
{
    IAbstractTableUCMProvider::fillMenu(menu, element, context);
    addCreateViewItem(menu);
}

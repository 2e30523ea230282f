/*
 * Places its record by searching the menu that the classifier provider has filled, so the base
 * call must come first.
 */
#include "gemdi/contextmenus/IInterfaceItemUCMProvider.h"

#include "gemdi/contextmenus/MenuStructure.h"
#include "gemdi/contextmenus/UCMMenuGroup.h"
#include "gemdi/contextmenus/UCMProviderTexts.h"

namespace {
constexpr unsigned kCopy = 57634;
} // namespace

void IInterfaceItemUCMProvider::fillMenu(MenuStructure* menu, IDObject* element, unsigned context)
{
    IClassifierUCMProvider::fillMenu(menu, element, context);
    if (!menu) return;
    // An index not below size() means no copy record, and nothing is added; a match at 3 inserts
    // at 4.
    if (const std::size_t copy = menu->findCommand(kCopy); copy < menu->size())
        menu->insertAt(copy + 1, MenuData(UCMTexts::CopyArguments, 57025, UCMMenuGroup::Edit, nullptr, 0, nullptr));
}

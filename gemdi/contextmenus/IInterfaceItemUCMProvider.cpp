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
    for (std::size_t i = 0; i < menu->size(); ++i) {
        if (menu->at(i)->commandId != kCopy) continue;
        menu->insertAt(i + 1, MenuData(UCMTexts::CopyArguments, 57025, UCMMenuGroup::Edit, nullptr, 0, nullptr));
        return;
    }
}

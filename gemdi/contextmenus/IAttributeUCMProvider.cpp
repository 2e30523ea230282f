/*
 * Fills the menu of an attribute with the variable records, an edit item for legal file elements
 * in the browser, and a unit popup when the element is a document in VN mode. The popup's entries
 * depend on whether the unit is loaded and whether it is read-only.
 */
#include "gemdi/contextmenus/IAttributeUCMProvider.h"

#include <array>

#include "gemdi/contextmenus/MenuStructure.h"
#include "gemdi/contextmenus/UCMMenuGroup.h"
#include "gemdi/contextmenus/UCMProviderTexts.h"
#include "gemdi/contextmenus/UCMProviderUtil.h"
#include "gemdi/contextmenus/UCMTexts.h"
#include "platform/repository/Metaclasses.h"

using namespace UCMProviderUtil;

void IAttributeUCMProvider::fillMenu(MenuStructure* menu, IDObject* element, unsigned context)
{
    IVariableUCMProvider::fillMenu(menu, element, context);
    if (!menu) return;
    if (isAnyOf<IAttribute>(element) && context == kBrowser && IFile::isLegalFileElement(element))
        menu->addTextItem(formatted(UCMTexts::EditNamed, element->getDisplayUsrClassName()), 38793,
                          UCMMenuGroup::Element);
    if (isLoadFromVNMode() && element && element->isDocument()) addUnitItems(menu, element, context);
}

void IAttributeUCMProvider::addUnitItems(MenuStructure* menu, IDObject* element, unsigned)
{
    const auto* target = dynamic_cast<const INObject*>(element);
    if (!menu || !target) return;
    // The table is static so that its storage outlives the call, and is shared by all calls, hence
    // the reset. At most four of six entries are filled; no count is passed on, so the reset ones
    // after them must remain.
    static std::array<MenuData, 6> table;
    MenuData::resetTable(table.data(), table.size());
    if (!target->hasFlag(UnitFlags::SavedUnit) && !(isLoadFromVNMode() && target->isDocument())) return;
    std::size_t count = 0;
    auto put = [&](unsigned stringId, unsigned command) {
        table[count++] = MenuData(stringId, command, UCMMenuGroup::Unit, nullptr, 0, nullptr);
    };
    const auto* embedded = dynamic_cast<const IEmbededFile*>(target);
    // Something still to be loaded offers loading only; saving, unloading and editing need it
    // loaded.
    if ((isAnyOf<IUnit>(target) && target->hasFlag(UnitFlags::NotLoaded)) || (embedded && embedded->TargetExists())) {
        put(UCMTexts::Load, 8342);
        if (isAnyOf<ISubsystem, IClass, IComponent>(target)) put(UCMTexts::LoadWithDescendants, 8343);
    } else {
        // Read-only units lose just the save entries.
        if (!target->isReadOnly()) {
            put(UCMTexts::Save, 62278);
            if (isAnyOf<IUnit>(target) && aggregatesSavedUnit(*target)) put(UCMTexts::SaveWithDescendants, 62280);
        }
        put(UCMTexts::Unload, 8344);
        put(UCMTexts::EditUnit, 62277);
    }
    menu->addSubmenuTable(UCMTexts::UnitPopup, table.data(), UCMMenuGroup::Unit);
}

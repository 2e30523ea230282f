/*
 * Builds the three decision records in a local list, marks the current one and hangs a kept copy
 * of the list below a popup in the given menu.
 */
#include "gemdi/contextmenus/UCMDecisionPopup.h"

#include <array>

#include "gemdi/contextmenus/MenuStructure.h"
#include "gemdi/contextmenus/UCMDynamicSubmenuHandler.h"
#include "gemdi/contextmenus/UCMMenuGroup.h"
#include "gemdi/contextmenus/UCMTexts.h"
#include "platform/repository/INObject.h"
#include "platform/repository/Metaclasses.h"
#include "platform/repository/IProject.h"

void UCMDecisionPopup::add(MenuStructure* menu, IDObject* element)
{
    const auto* model = dynamic_cast<const INObject*>(element);
    if (!menu || !model) return;
    const IProject* project = model->GetMyProject();
    const IProductDefinition* product = project ? project->getActiveProductDefinition() : nullptr;
    if (!product || !model->isUserChoiceElement()) return;
    // The decision is an index into both arrays: 0 selects the not-included text with 55006, 1 the
    // included text with 55005, 2 the undecided text with 55007. Another value would mark no
    // entry.
    const int decision = product->getUserDecision(model);
    constexpr std::array<unsigned, 3> texts = {UCMTexts::NotIncludedInActiveProduct,
                                               UCMTexts::IncludedInActiveProduct, UCMTexts::Undecided};
    constexpr std::array<unsigned, 3> commands = {55006, 55005, 55007};
    MenuStructure local;
    for (int i = 0; i < 3; ++i) {
        MenuData* entry = local.addItem(texts[static_cast<std::size_t>(i)], commands[static_cast<std::size_t>(i)],
                                        UCMMenuGroup::Display);
        if (entry && i == decision) entry->flags = MenuData::kChecked | MenuData::kDisabled;
    }
    local.addTerminator();
    // addTerminator sets the Edit group, so it is changed here to match the entries.
    if (MenuData* terminator = local.at(local.size() - 1)) terminator->group = UCMMenuGroup::Display;
    // The local list dies on return, so the popup must point at the kept copy.
    if (MenuStructure* kept = UCMDynamicSubmenuHandler::keepList(&local))
        menu->addSubmenuList(UCMTexts::DecisionForActiveProduct, kept, UCMMenuGroup::Display);
}

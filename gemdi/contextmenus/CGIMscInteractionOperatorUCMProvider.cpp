/*
 * Adds guard display and the decision popup to a combined fragment's menu, provided the fragment
 * has a model object. An operand forwards the request to the fragment it sits in, so both give the
 * same records.
 */
#include "gemdi/contextmenus/CGIMscInteractionOperatorUCMProvider.h"

#include <array>

#include "gemdi/contextmenus/MenuStructure.h"
#include "gemdi/contextmenus/UCMDecisionPopup.h"
#include "gemdi/contextmenus/UCMItemTexts.h"
#include "gemdi/contextmenus/UCMMenuGroup.h"
#include "platform/graphics/CGIItems.h"

void CGIMscInteractionOperatorUCMProvider::fillMenu(MenuStructure* menu, IDObject* element, unsigned context)
{
    CGIBasicPartitionFrameUCMProvider::fillMenu(menu, element, context);
    const auto* fragment = dynamic_cast<const CGIMscInteractionOperator*>(element);
    IDObject* model = fragment ? fragment->GetModelObject() : nullptr;
    if (!menu || !model) return;
    // Static storage keeps the table alive after the call. It is shared by all fragments, so it is
    // reset and refilled each time to match the current one's guard state.
    static std::array<MenuData, 2> table;
    MenuData::resetTable(table.data(), table.size());
    const unsigned text = fragment->ShouldShowOperandsGuards() ? UCMItemTexts::HideGuards : UCMItemTexts::ShowGuards;
    table[0] = MenuData(text, 36972, UCMMenuGroup::Display, nullptr, 0, nullptr);
    // The last record stays as the reset left it, apart from its group, and closes the table.
    table[1].group = UCMMenuGroup::Display;
    menu->addSubmenuTable(UCMItemTexts::DisplayOptions, table.data(), UCMMenuGroup::Display);
    UCMDecisionPopup::add(menu, model);
}

void CGIMscInteractionOperandUCMProvider::fillMenu(MenuStructure* menu, IDObject* element, unsigned context)
{
    const auto* operand = dynamic_cast<const CGIMscInteractionOperand*>(element);
    auto* fragment = operand ? dynamic_cast<CGIMscInteractionOperator*>(operand->GetParent()) : nullptr;
    // An operand whose parent is not a combined fragment falls back to the base model element
    // records.
    if (!fragment) {
        CGIBaseModelElementUCMProvider::fillMenu(menu, element, context);
        return;
    }
    // The fragment replaces the operand as the element, so guard state and model object are read
    // from the fragment.
    CGIMscInteractionOperatorUCMProvider().fillMenu(menu, fragment, context);
}

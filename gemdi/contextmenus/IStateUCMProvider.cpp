/*
 * Extends the common element menu for states with a record that opens the nested diagram and, for
 * call operations, one that navigates to the called operation. The two are tested independently.
 */
#include "gemdi/contextmenus/IStateUCMProvider.h"

#include "gemdi/contextmenus/MenuStructure.h"
#include "gemdi/contextmenus/UCMMenuGroup.h"
#include "gemdi/contextmenus/UCMProviderTexts.h"
#include "gemdi/contextmenus/UCMProviderUtil.h"
#include "platform/repository/Metaclasses.h"

using namespace UCMProviderUtil;

void IStateUCMProvider::fillMenu(MenuStructure* menu, IDObject* element, unsigned context)
{
    INObjectUCMProvider::fillMenu(menu, element, context);
    if (!menu) return;
    if (const auto* state = dynamic_cast<const IState*>(element)) {
        const bool inActivity = isAnyOf<IActivityGraph>(state->getOwner());
        // Only the text depends on the owner; the command is 38902 in both cases.
        const unsigned text = inActivity ? UCMTexts::OpenNestedActivityDiagram : UCMTexts::OpenSubStatechart;
        if (state->okToCreateStateChart() != 0 && state->getNestedStateChart())
            menu->addItem(text, 38902, UCMMenuGroup::Element);
    }
    const auto* call = dynamic_cast<const ICallOperation*>(element);
    // The restricted context suppresses this record but not the nested-diagram one above.
    if (context != kRestricted && call && call->getOperation())
        menu->addItem(UCMTexts::NavigateToOperation, 63019, UCMMenuGroup::Navigate);
}

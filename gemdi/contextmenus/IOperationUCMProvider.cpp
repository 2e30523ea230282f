/*
 * Extends the interface-item menu in two independent steps: a navigate record for receptions, then
 * flowchart records for operations that have an activity graph.
 */
#include "gemdi/contextmenus/IOperationUCMProvider.h"

#include "gemdi/contextmenus/MenuStructure.h"
#include "gemdi/contextmenus/UCMMenuGroup.h"
#include "gemdi/contextmenus/UCMProviderTexts.h"
#include "gemdi/contextmenus/UCMProviderUtil.h"
#include "platform/repository/Metaclasses.h"

using namespace UCMProviderUtil;

void IOperationUCMProvider::fillMenu(MenuStructure* menu, IDObject* element, unsigned context)
{
    IInterfaceItemUCMProvider::fillMenu(menu, element, context);
    if (!menu || context == kRestricted) return;
    if (isAnyOf<IReception>(element)) menu->addItem(UCMTexts::NavigateToEvent, 63019, UCMMenuGroup::Navigate);
    const auto* operation = dynamic_cast<const IPrimitiveOperation*>(element);
    // Constructors and destructors stop here even if they have a flowchart; so does an element
    // that is no IPrimitiveOperation, keeping any event record added above.
    if (!operation || isAnyOf<IConstructor, IDestructor>(operation)) return;
    const IActivityGraph* flowchart = operation->getItsActivityGraph();
    if (!flowchart) return;
    // This is the graph's class name, not the operation's, and it fills both texts below.
    const std::string name = flowchart->getDisplayUsrClassName();
    menu->addTextItem(formatted(UCMTexts::OpenAccelNamed, name), 38871, UCMMenuGroup::Element);
    menu->addTextItem(formatted(UCMTexts::DeleteNamed, name), 38873, UCMMenuGroup::Element);
    // Outside analysis mode a flowchart yields just the open and delete records.
    if (flowchart->isAnalysisMode()) menu->addItem(UCMTexts::UpdateOperationFromActivity, 7555, UCMMenuGroup::Element);
}

/*
 * Adds the common diagram records and then, for a statechart with several views, a record that
 * makes this diagram the main one. That record appears only if the statechart has a main diagram
 * and it is another one than the diagram clicked.
 */
#include "gemdi/contextmenus/IStateChartDiagramUCMProvider.h"

#include "gemdi/contextmenus/MenuStructure.h"
#include "gemdi/contextmenus/UCMItemTexts.h"
#include "gemdi/contextmenus/UCMMenuGroup.h"
#include "platform/repository/Metaclasses.h"

void IStateChartDiagramUCMProvider::fillMenu(MenuStructure* menu, IDObject* element, unsigned context)
{
    IAbsDiagramUCMProvider::fillMenu(menu, element, context);
    const auto* diagram = dynamic_cast<const IStateChartDiagram*>(element);
    // A null diagram gives a null statechart, so the single statechart test below covers both.
    const IStateChart* statechart = diagram ? diagram->getItsStateChart() : nullptr;
    // A statechart with several views stores "isMultipleViewsAllowed" 1.
    if (!menu || !statechart || statechart->getAttr("isMultipleViewsAllowed") != "1") return;
    const IStateChartDiagram* main = statechart->getStateChartDiagram();
    if (main && main != diagram) menu->addItem(UCMItemTexts::SetAsMainDiagram, 5517, UCMMenuGroup::Element);
}

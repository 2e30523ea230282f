/*
 * Fills the menu of a statechart chart in the diagram context. After the graphic-item records it
 * adds either the animation block, while an animation runs, or the item that overrides or
 * unoverrides an inherited statechart. The simulation item comes last and depends on the chart's
 * project alone, so it can follow either.
 */
#include "gemdi/contextmenus/CGIStateChartUCMProvider.h"

#include <cstdint>

#include "gemdi/contextmenus/MenuStructure.h"
#include "gemdi/contextmenus/UCMAnimationRecords.h"
#include "gemdi/contextmenus/UCMItemTexts.h"
#include "gemdi/contextmenus/UCMMenuGroup.h"
#include "gemdi/contextmenus/UCMProviderTexts.h"
#include "gemdi/contextmenus/UCMProviderUtil.h"
#include "gemdi/contextmenus/UCMStatechartRecords.h"
#include "platform/graphics/CGIChart.h"
#include "platform/repository/IProject.h"
#include "platform/repository/IUCMProvider.h"
#include "platform/repository/Metaclasses.h"

namespace {

constexpr unsigned kElement = UCMMenuGroup::Element;
// Bit of the chart item's flags: the chart shows an inherited statechart.
constexpr std::uint32_t kInheritedChart = 0x800;

bool simulationOffered(const IDObject& chart)
{
    // A chart that belongs to no project is never offered simulation.
    const IProject* project = chart.GetMyProject();
    return project && UCMProviderUtil::fragmentSimulationOffered(*project);
}

void addInheritanceItem(MenuStructure* menu, CGIStateChart* chart)
{
    const IStateChart* statechart = UCMProviderUtil::statechartOf(chart);
    // Nested statecharts are left out, and the item is missing rather than disabled outside edit
    // mode.
    if (!chart->IsInEditMode() || !statechart || statechart->isNestedStateChart()) return;
    const IClass* cls = statechart->getItsClass();
    if (!cls) return;
    if (UCMStatechartRecords::overridesStatechart(*cls)) {
        // Activity-diagram inheritance is not supported here: a class with an activity keeps its override.
        if (!cls->getALogicalActivityGraph()) menu->addItem(UCMItemTexts::UnoverrideInheritance, 36953, kElement);
    } else if (chart->getFlags() & kInheritedChart) {
        // Reached when the class has no override. The chart flag must also be set, since without
        // an inherited statechart there is nothing to override.
        UCMStatechartRecords::addRegisteredItem(menu, UCMItemTexts::OverrideInheritance,
                                                "OverrideStatechartInheritanceCommand", chart, 0);
    }
}

} // namespace

void CGIStateChartUCMProvider::fillMenu(MenuStructure* menu, IDObject* element, unsigned context)
{
    CGIObjectUCMProvider::fillMenu(menu, element, context);
    auto* chart = dynamic_cast<CGIStateChart*>(element);
    if (!menu || context != UCMProviderUtil::kDiagram || !chart || !g_currentUCMProvider) return;
    if (UCMAnimationRecords::animationRunning())
        UCMAnimationRecords::addAnimationBlock(menu);
    else
        addInheritanceItem(menu, chart);
    if (simulationOffered(*chart)) menu->addItem(UCMTexts::Simulate, 63051, kElement);
}

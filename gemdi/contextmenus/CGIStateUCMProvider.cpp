/*
 * Fills the menu of a state box by sorting the state into one of four cases, each of which ends
 * the menu. A frame state gets chart-level items, and a state with a nested chart gets items to
 * open or merge it. A nested main state, or any other state while an animation runs, gets at most
 * the animation block. What remains may get the item that creates a sub-statechart.
 */
#include "gemdi/contextmenus/CGIStateUCMProvider.h"

#include "gemdi/contextmenus/MenuStructure.h"
#include "gemdi/contextmenus/UCMAnimationRecords.h"
#include "gemdi/contextmenus/UCMItemTexts.h"
#include "gemdi/contextmenus/UCMMenuGroup.h"
#include "gemdi/contextmenus/UCMProviderUtil.h"
#include "gemdi/contextmenus/UCMStatechartRecords.h"
#include "platform/graphics/CGIChart.h"
#include "platform/graphics/CGIItems.h"
#include "platform/repository/IUCMProvider.h"
#include "platform/repository/Metaclasses.h"

using namespace UCMAnimationRecords;
using namespace UCMProviderUtil;
using namespace UCMStatechartRecords;

namespace {

constexpr unsigned kElement = UCMMenuGroup::Element;
// The main frame's own command that shows every diagram below the state's node.
constexpr unsigned kViewAllSubDiagrams = 39011;

void addFrameStateItems(MenuStructure* menu, CGIState* state, bool animation)
{
    const CGIChart* chart = state->GetChart();
    const bool editing = chart && chart->IsInEditMode();
    // Kept in the menu but disabled outside edit mode, while the items below are left out instead.
    addRegisteredItem(menu, UCMItemTexts::DiagramProperties, "PropertiesDialogCommand", state,
                  editing ? 0u : MenuData::kDisabled);
    const IStateChart* statechart = statechartOf(chart);
    const IState* instance = statechart ? statechart->getInstanceState() : nullptr;
    if (instance && instance->getItsStateChart() && editing)
        menu->addItem(UCMItemTexts::OpenParentStatechart, 36905, kElement);
    const IClass* cls = statechart ? statechart->getItsClass() : nullptr;
    const bool inActivity = isAnyOf<IActivityGraph>(chart ? chart->getOwner() : nullptr);
    // Inheritance applies to a class's own top-level statechart, so nested charts, charts without
    // a class and charts owned by an activity are excluded.
    if (editing && statechart && !statechart->isNestedStateChart() && cls && !inActivity) {
        if (overridesStatechart(*cls))
            menu->addItem(UCMItemTexts::UnoverrideInheritance, 36953, kElement);
        else
            addRegisteredItem(menu, UCMItemTexts::OverrideInheritance, "OverrideStatechartInheritanceCommand", state,
                              0);
    }
    if (animation) addAnimationBlock(menu);
}

} // namespace

void CGIStateUCMProvider::fillMenu(MenuStructure* menu, IDObject* element, unsigned context)
{
    CGIBoxUCMProvider::fillMenu(menu, element, context);
    auto* state = dynamic_cast<CGIState*>(element);
    if (!menu || !state || !g_currentUCMProvider) return;
    const bool animation = animationRunning();
    const int type = state->getElementType();
    // These four element types get no items for opening, viewing or creating a sub-statechart.
    const bool plainKind = type != 167 && type != 205 && type != 228 && type != 234;
    // Tested first, so a frame state never reaches the sub-statechart items, even if it has nested
    // states.
    if (type == 5) {
        addFrameStateItems(menu, state, animation);
        return;
    }
    // The main state of a nested statechart stores "isNestedMain" 1.
    const auto* model = dynamic_cast<const IState*>(UCMProviderUtil::shownBy(state));
    const bool nestedMain = model && model->getAttr("isNestedMain") == "1";
    if (state->HasNested()) {
        if (!nestedMain && plainKind) {
            menu->addItem(UCMItemTexts::OpenSubStatechart, 36904, kElement);
            menu->addItem(UCMItemTexts::ViewAllSubDiagrams, kViewAllSubDiagrams, kElement);
        }
        // Merging asks only for an unlocked sub-chart, so it is offered for the nested main state
        // and the four excluded types as well.
        if (!state->isSubChartLocked()) menu->addItem(UCMItemTexts::MergeSubStatechart, 36951, kElement);
        if (animation) addAnimationBlock(menu);
        return;
    }
    // Creating a sub-statechart is ruled out during animation and inside the main state of one.
    if (nestedMain || animation) {
        if (animation) addAnimationBlock(menu);
        return;
    }
    if (plainKind) {
        const CGIChart* chart = state->GetChart();
        // A locked sub-chart, a missing chart or a chart not being edited greys the item out
        // instead of removing it.
        const bool disabled = state->isSubChartLocked() || !(chart && chart->IsInEditMode());
        menu->addItemEx(UCMItemTexts::CreateSubStatechart, 36902, kElement, nullptr,
                        disabled ? MenuData::kDisabled : 0u, nullptr);
    }
}

#include "gemdi/contextmenus/CGIStateUCMProvider.h"

#include <cstdlib>
#include <string>

#include "gemdi/contextmenus/BrMainFrameFacade.h"
#include "gemdi/contextmenus/MenuStructure.h"
#include "gemdi/contextmenus/UCMItemTexts.h"
#include "gemdi/contextmenus/UCMMenuGroup.h"
#include "gemdi/contextmenus/UCMProviderUtil.h"
#include "platform/graphics/CGIChart.h"
#include "platform/graphics/CGIItems.h"
#include "platform/repository/IUCMProvider.h"
#include "platform/repository/Metaclasses.h"

using namespace UCMProviderUtil;

namespace {

constexpr unsigned kElement = UCMMenuGroup::Element;
// The main frame's own command that shows every diagram below the state's node.
constexpr unsigned kViewAllSubDiagrams = 39011;

bool animationRunning()
{
    return BrMainFrameFacade::_theHelper && BrMainFrameFacade::_theHelper->isAnimationRunning();
}

void addAnimationBlock(MenuStructure* menu)
{
    menu->addSeparator(kElement);
    menu->addItem(UCMItemTexts::GenerateEvent, 42077, kElement);
    menu->addItem(UCMItemTexts::AddBreakpoint, 42078, kElement);
    menu->addSeparator(kElement);
}

// Bit 0 of the class's "overrideFlags": the class overrides the statechart it inherits.
bool overridesStatechart(const IClass& cls)
{
    const std::string flags = cls.getAttr("overrideFlags");
    return (std::strtoul(flags.c_str(), nullptr, 0) & 1u) != 0;
}

void addRegistered(MenuStructure* menu, unsigned text, const char* key, CGIState* state, unsigned flags)
{
    const unsigned id = g_currentUCMProvider->registerDynamicCommand(key);
    g_currentUCMProvider->setDynamicCommandTarget(id & 0xFFFFu, state);
    menu->addItemEx(text, id, kElement, nullptr, flags, nullptr);
}

IStateChart* statechartOf(const CGIChart* chart)
{
    const auto* diagram = chart ? dynamic_cast<const IStateChartDiagram*>(chart->getDiagram()) : nullptr;
    return diagram ? diagram->getItsStateChart() : nullptr;
}

void addFrameStateItems(MenuStructure* menu, CGIState* state, bool animation)
{
    const CGIChart* chart = state->GetChart();
    const bool editing = chart && chart->IsInEditMode();
    addRegistered(menu, UCMItemTexts::DiagramProperties, "PropertiesDialogCommand", state,
                  editing ? 0u : MenuData::kDisabled);
    const IStateChart* statechart = statechartOf(chart);
    const IState* instance = statechart ? statechart->getInstanceState() : nullptr;
    if (instance && instance->getItsStateChart() && editing)
        menu->addItem(UCMItemTexts::OpenParentStatechart, 36905, kElement);
    const IClass* cls = statechart ? statechart->getItsClass() : nullptr;
    const bool inActivity = isAnyOf<IActivityGraph>(chart ? chart->getOwner() : nullptr);
    if (editing && statechart && !statechart->isNestedStateChart() && cls && !inActivity) {
        if (overridesStatechart(*cls))
            menu->addItem(UCMItemTexts::UnoverrideInheritance, 36953, kElement);
        else
            addRegistered(menu, UCMItemTexts::OverrideInheritance, "OverrideStatechartInheritanceCommand", state, 0);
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
    const bool plainKind = type != 167 && type != 205 && type != 228 && type != 234;
    if (type == 5) {
        addFrameStateItems(menu, state, animation);
        return;
    }
    // The main state of a nested statechart stores "isNestedMain" 1.
    const auto* model = dynamic_cast<const IState*>(state->GetModelObject());
    const bool nestedMain = model && model->getAttr("isNestedMain") == "1";
    if (state->HasNested()) {
        if (!nestedMain && plainKind) {
            menu->addItem(UCMItemTexts::OpenSubStatechart, 36904, kElement);
            menu->addItem(UCMItemTexts::ViewAllSubDiagrams, kViewAllSubDiagrams, kElement);
        }
        if (!state->isSubChartLocked()) menu->addItem(UCMItemTexts::MergeSubStatechart, 36951, kElement);
        if (animation) addAnimationBlock(menu);
        return;
    }
    if (nestedMain || animation) {
        if (animation) addAnimationBlock(menu);
        return;
    }
    if (plainKind) {
        const CGIChart* chart = state->GetChart();
        const bool disabled = state->isSubChartLocked() || !(chart && chart->IsInEditMode());
        menu->addItemEx(UCMItemTexts::CreateSubStatechart, 36902, kElement, nullptr,
                        disabled ? MenuData::kDisabled : 0u, nullptr);
    }
}

/*
 * Builds the context menus of action states and block states. Both start with the graphic-item
 * entries and then add their own, depending on the model element shown, the activity graph of the
 * chart and the state of the sub-chart. Entries that do not apply are mostly left out; only
 * opening or creating a sub-chart can appear disabled.
 */
#include "gemdi/contextmenus/CGIActionStateUCMProvider.h"

#include <array>
#include <string>

#include "gemdi/contextmenus/MenuStructure.h"
#include "gemdi/contextmenus/UCMAnimationRecords.h"
#include "gemdi/contextmenus/UCMItemTexts.h"
#include "gemdi/contextmenus/UCMMenuGroup.h"
#include "gemdi/contextmenus/UCMProviderUtil.h"
#include "gemdi/res/ZVStringTable.h"
#include "platform/graphics/CGIChart.h"
#include "platform/graphics/CGIItems.h"
#include "platform/repository/MetaClass.h"
#include "platform/repository/Metaclasses.h"
#include "platform/util/QlStrings.h"

namespace {

constexpr unsigned kElement = UCMMenuGroup::Element;

// Null when the item's chart does not belong to an activity graph; callers then treat both
// analysis mode and UML 2 as off.
const IActivityGraph* activityOf(const CGIObject& item)
{
    return dynamic_cast<const IActivityGraph*>(UCMProviderUtil::statechartOf(item.GetChart()));
}

MenuData* convertToTable(bool callOperation)
{
    // The table is static so that the returned pointer stays valid after the call, but the next
    // call overwrites it. Resetting it first clears the entries of the previous call: a call
    // operation fills one slot, anything else two.
    static std::array<MenuData, 5> table;
    MenuData::resetTable(table.data(), table.size());
    if (callOperation) {
        table[0] = MenuData(UCMItemTexts::Action, 7544, kElement, nullptr, 0, nullptr);
    } else {
        table[0] = MenuData(UCMItemTexts::CallOperation, 7542, kElement, nullptr, 0, nullptr);
        table[1] = MenuData(UCMItemTexts::CallBehavior, 7543, kElement, nullptr, 0, nullptr);
    }
    return table.data();
}

// The block's chart name shown by its metaclass's display name, else as stored ("chartName").
std::string chartNameOf(const CGIBlockState& block)
{
    const std::string name = block.getAttr("chartName");
    const MetaClass* metaclass = MetaClass::find(name);
    const std::string display = metaclass ? std::string(metaclass->userName()) : std::string();
    return display.empty() ? name : display;
}

} // namespace

void CGIActionStateUCMProvider::fillMenu(MenuStructure* menu, IDObject* element, unsigned context)
{
    // CGIStateUCMProvider is passed over here; calling the direct base would bring in its state
    // entries.
    CGIObjectUCMProvider::fillMenu(menu, element, context);
    const auto* state = dynamic_cast<const CGIActionState*>(element);
    if (!menu || !state) return;
    menu->addItem(UCMItemTexts::EditText, 5422, kElement);
    const IActivityGraph* activity = activityOf(*state);
    const bool analysis = activity && activity->isAnalysisMode();
    const auto* call = dynamic_cast<const ICallOperation*>(UCMProviderUtil::shownBy(state));
    // Null for anything but a call operation, and also for a call that refers to no operation; the
    // pin entries are then left out.
    const IDObject* operation = call ? UCMProviderUtil::referenced(*call, "operation") : nullptr;
    if (operation && analysis) {
        menu->addItem(UCMItemTexts::UpdateCreateActivityPins, 5436, kElement);
        menu->addItem(UCMItemTexts::UpdateOperationFromActivityPins, 7555, kElement);
        const auto* primitive = dynamic_cast<const IPrimitiveOperation*>(operation);
        // Opening the diagram needs an operation that already has an activity graph.
        if (primitive && primitive->getItsActivityGraph())
            menu->addItem(UCMItemTexts::OpenReferencedActivityDiagram, 5433, kElement);
    }
    // The submenu offers only the other kinds: a call operation can become an action (7544),
    // anything else a call operation (7542) or a call behavior (7543).
    menu->addSubmenuTable(UCMItemTexts::ConvertTo, convertToTable(call != nullptr), kElement);
    if (UCMAnimationRecords::animationRunning()) menu->addItem(UCMItemTexts::AddBreakpoint, 42078, kElement);
}

void CGIBlockStateUCMProvider::fillMenu(MenuStructure* menu, IDObject* element, unsigned context)
{
    // This also passes over CGIActionStateUCMProvider, so blocks get no "Edit Text", "Convert To"
    // or breakpoint entry from it.
    CGIObjectUCMProvider::fillMenu(menu, element, context);
    const auto* block = dynamic_cast<const CGIBlockState*>(element);
    if (!menu || !block) return;
    const auto* model = dynamic_cast<const INObject*>(UCMProviderUtil::shownBy(block));
    const std::string region(ZVStringTable::get(UCMItemTexts::InterruptibleRegion));
    // An interruptible region is known only by its term name, compared with the string table's
    // text without regard to case. It keeps just the graphic-item entries.
    if (model && model->isNewTermElement() && qlEqualsNoCase(model->getCalculatedUserClassName(), region))
        return;
    const IActivityGraph* activity = activityOf(*block);
    const bool uml2 = activity && activity->isUML2Activity();
    const bool nestedMain = block->IsNestedMain();
    const int type = block->getElementType();
    const std::string name = chartNameOf(*block);
    using UCMProviderUtil::formatted;
    if (!nestedMain) {
        if (uml2)
            menu->addItem(UCMItemTexts::OpenReferencedActivity, 5433, kElement);
        else
            menu->addItem(UCMItemTexts::OpenParent, 36905, kElement);
    }
    const CGIChart* chart = block->GetChart();
    // The lock counts only while the chart is in edit mode.
    const bool lockedInEdit = chart && chart->IsInEditMode() && block->isSubChartLocked();
    // An existing sub-chart can be opened even when locked, but merging it back is then not
    // offered.
    if (block->HasNested()) {
        menu->addTextItem(formatted(UCMItemTexts::OpenSubNamed, name), 36904, kElement);
        if (!lockedInEdit) menu->addTextItem(formatted(UCMItemTexts::MergeBackSubNamed, name), 36951, kElement);
    } else if (!nestedMain && type != 171) {
        // Type 136 reads as opening and the other types as creating, yet both send 36902. With the
        // lock in force the entry is shown disabled instead of being left out.
        const unsigned text = type == 136 ? UCMItemTexts::OpenSubNamed : UCMItemTexts::CreateSubNamed;
        menu->addTextItemEx(formatted(text, name), 36902, kElement, nullptr, lockedInEdit ? MenuData::kDisabled : 0u,
                            nullptr);
    }
}

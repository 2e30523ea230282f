/*
 * Adds unit and configuration-management records to the common element menu. The element's type,
 * its unit flags and the active project decide which of the two groups appear and whether the unit
 * records form a popup or stand alone. Both popups are filled into static tables that are reset
 * and overwritten by each call that reaches them, and the menu receives pointers into them.
 */
#include "gemdi/contextmenus/IUnitUCMProvider.h"

#include <array>
#include <string>

#include "gemdi/contextmenus/MenuStructure.h"
#include "gemdi/contextmenus/UCMMenuGroup.h"
#include "gemdi/contextmenus/UCMProviderUtil.h"
#include "gemdi/contextmenus/UCMProviderTexts.h"
#include "gemdi/contextmenus/UCMTexts.h"
#include "gemdi/res/ZVStringTable.h"
#include "platform/graphics/CGIItems.h"
#include "platform/repository/IPN.h"
#include "platform/repository/IProject.h"
#include "platform/repository/Metaclasses.h"
#include "platform/util/QlStrings.h"

using namespace UCMProviderUtil;

namespace {

constexpr unsigned kUnit = UCMMenuGroup::Unit;

bool isExcluded(const IDObject* element)
{
    if (isAnyOf<ICodeGenConfigInfo, IStateChart, IStateChartDiagram, IInformationItem, IAssociationClass,
                IAssociationEnd, IType, IStereotype, IPort>(element))
        return true;
    // An interface item is excluded only if it cannot be saved as a unit of its own.
    const auto* item = dynamic_cast<const IInterfaceItem*>(element);
    return item && !item->interfaceItemCanBeSavedUnit();
}

bool isSequenceDiagramOfPrimitiveOperation(const IDObject* element)
{
    return isAnyOf<IMSC>(element) && isAnyOf<IPrimitiveOperation>(element->getOwner());
}

bool unitComparisonAllowed(const IDObject* element)
{
    // A unit that is not loaded is never offered for comparison; for the others the setting of the
    // active project's configuration decides.
    if (!isAnyOf<IUnit>(element) || element->hasFlag(UnitFlags::NotLoaded)) return false;
    const IProject* active = CurrentWorkspace::GetActiveProject();
    const ICodeGenConfigInfo* configuration = active ? active->getConfiguration() : nullptr;
    return propertyBool(configuration, IPN::General, IPN::ZeltaVine, "AllowUnitComparison");
}

bool offersCreateUnit(const IDObject* element)
{
    // Leaves out annotations, and diagrams owned directly by a class.
    return !(isAnyOf<IDiagram>(element) && isAnyOf<IClass>(element->getOwner())) && !isAnyOf<IAbsAnnotation>(element);
}

bool isWritableWithOwner(const IDObject* element)
{
    const IDObject* owner = element->getOwner();
    // An element without an owner needs only to be writable itself.
    return element->IsWritable() && (!owner || owner->IsWritable());
}

} // namespace

void IUnitUCMProvider::fillMenu(MenuStructure* menu, IDObject* element, unsigned context)
{
    INObjectUCMProvider::fillMenu(menu, element, context);
    if (!menu || context == kRestricted) return;
    const IProject* active = CurrentWorkspace::GetActiveProject();
    const bool vn = active && active->isLoadFromVNMode();
    bool added = false;
    if (!isExcluded(element)) {
        // An embedded file gets no unit records at this point but still goes on to the
        // configuration-management ones.
        if (!isAnyOf<IEmbededFile>(element)) {
            addUnitItems(menu, element, context);
            added = true;
        }
        // Outside VN mode the work ends here; in VN mode the configuration-management popup is
        // left out.
        if (!vn) {
            addConfigurationManagementItems(menu, element, context);
            return;
        }
    }
    // In VN mode a document that was passed over above, as an excluded type or an embedded file,
    // still gets unit records. The added flag prevents adding them twice.
    if (vn && !added && element && element->isDocument()) addUnitItems(menu, element, context);
}

void IUnitUCMProvider::addUnitItems(MenuStructure* menu, IDObject* element, unsigned)
{
    INObject* target = dynamic_cast<INObject*>(element);
    // A graphic box is replaced by the model class it shows, so the records act on that class.
    if (!target)
        if (const auto* box = dynamic_cast<const CGIBasicClass*>(element)) target = box->GetClassModelObject();
    if (!menu || !target) return;
    static std::array<MenuData, 7> table;
    MenuData::resetTable(table.data(), table.size());
    const bool saved = target->hasFlag(UnitFlags::SavedUnit);
    const bool unloaded = isAnyOf<IUnit>(target) && target->hasFlag(UnitFlags::NotLoaded);

    // A target without the SavedUnit flag ends in this branch, because this provider's own
    // isLoadFromVNMode() returns false. Its records go straight into the menu without a popup.
    if (!saved && !(isLoadFromVNMode() && target->isDocument())) {
        if (isSequenceDiagramOfPrimitiveOperation(target)) return;
        // The create record is grayed, not left out, when the target or its owner is not writable.
        if (offersCreateUnit(target))
            menu->addItemEx(UCMTexts::CreateUnit, 38864, kUnit, nullptr, grayedIf(!isWritableWithOwner(target)),
                            nullptr);
        if (unitComparisonAllowed(target)) menu->addItem(UCMTexts::UnitCompare, 39003, kUnit);
        return;
    }

    std::size_t count = 0;
    auto put = [&](MenuData record) {
        // Drops records that would take the last slot, which stays blank behind the records. A
        // loaded, saved unit can fill the other six: Save, Save with descendants, Unload, Load
        // entire, Edit and Compare. A seventh record needs a larger table.
        if (count + 1 < table.size()) table[count++] = std::move(record);
    };
    auto record = [](unsigned stringId, unsigned command, unsigned flags = 0) {
        return MenuData(stringId, command, kUnit, nullptr, flags, nullptr);
    };
    const auto* embedded = dynamic_cast<const IEmbededFile*>(target);
    // An unloaded unit, or an embedded file whose target exists, is offered loading only; the
    // descendants variant is kept for packages, classes and components.
    if (unloaded || (embedded && embedded->TargetExists())) {
        put(record(UCMTexts::Load, 8342));
        if (isAnyOf<ISubsystem, IClass, IComponent>(target)) put(record(UCMTexts::LoadWithDescendants, 8343));
    } else {
        const bool nested = isAnyOf<IUnit>(target) && aggregatesSavedUnit(*target);
        // A read-only target loses both save records but can still be unloaded.
        if (!target->isReadOnly()) {
            put(record(UCMTexts::Save, 62278));
            if (nested) put(record(UCMTexts::SaveWithDescendants, 62280));
        }
        if (!target->isLoadFromVNMode()) put(record(UCMTexts::Unload, 8344));
        if (target->isLoadOnDemandMode())
            put(MenuData(ZVStringTable::format(UCMTexts::LoadEntire, {target->getName()}), 41100, kUnit, nullptr, 0,
                         nullptr));
        if (!embedded && !isSequenceDiagramOfPrimitiveOperation(target)) {
            if (saved) {
                put(record(UCMTexts::EditUnit, 62277));
                if (unitComparisonAllowed(target)) put(record(UCMTexts::Compare, 39002));
            } else {
                if (offersCreateUnit(target))
                    put(record(UCMTexts::CreateUnit, 38864, grayedIf(!isWritableWithOwner(target))));
                if (unitComparisonAllowed(target)) put(record(UCMTexts::UnitCompare, 39003));
            }
        }
    }
    menu->addSubmenuTable(UCMTexts::UnitPopup, table.data(), kUnit);
}

void IUnitUCMProvider::addConfigurationManagementItems(MenuStructure* menu, IDObject* element, unsigned)
{
    const auto* target = dynamic_cast<const INObject*>(element);
    IProject* active = CurrentWorkspace::GetActiveProject();
    // Needs an active project, because the tool settings are read from it, and a target that is a
    // saved unit or an embedded file.
    if (!menu || !target || !active || !(target->hasFlag(UnitFlags::SavedUnit) || isAnyOf<IEmbededFile>(target)))
        return;
    static std::array<MenuData, 21> table;
    MenuData::resetTable(table.data(), table.size());
    std::size_t count = 0;
    auto put = [&](unsigned stringId, unsigned command) {
        // Unlike the unit table, this one has no bounds check. At most twelve records are added
        // (three common, three for the tool, a separator with refresh, four user-defined), which
        // leaves room in the 21 slots; count again before adding more.
        table[count++] = MenuData(stringId, command, kUnit, nullptr, 0, nullptr);
    };
    const bool history = qlEqualsNoCase(propertyText(active, IPN::CM, IPN::CMGeneral, "UseSCCtool"), "YES");
    const std::string tool = propertyText(active, IPN::CM, IPN::CMGeneral, IPN::CMTool);
    // A tool whose name equals versionTreeToolName() also takes the first branch below, but with
    // history false it gets the version tree text for command 4851 and no fetch record.
    const bool scc = history || (!tool.empty() && qlEqualsNoCase(tool, versionTreeToolName()));

    put(UCMTexts::AddToArchive, 38878);
    put(UCMTexts::CheckIn, 38876);
    put(UCMTexts::CheckOut, 38877);
    if (scc) {
        put(history ? UCMTexts::History : UCMTexts::VersionTree, 4851);
        put(UCMTexts::UndoCheckout, 4852);
        if (history) put(UCMTexts::Fetch, 38940);
    } else {
        put(UCMTexts::Lock, 4848);
        put(UCMTexts::Unlock, 4849);
    }
    // Apart from the settings, the target must be a unit of the active project itself, so a unit
    // of another project gets no refresh record.
    if (qlEqualsNoCase(propertyText(active, IPN::CM, IPN::General, "UseSCCtool"), "YES") &&
        propertyBool(active, IPN::CM, "SCC", "ShowCMStatus") && isAnyOf<IUnit>(target) &&
        target->GetMyProject() == active) {
        table[count++] = MenuData(MenuData::kSeparator, kUnit);
        put(UCMTexts::RefreshStatus, 38905);
    }
    for (unsigned n = 1; n <= 4; ++n) {
        const std::string key = "UserDefCommand_" + std::to_string(n) + "_Title";
        const std::string title(qlTrim(propertyText(active, "ConfigurationManagement", IPN::General, key)));
        // The command follows the number of the setting, not the position in the menu: if only
        // title 3 is filled, its command is 64776. Titles that are blank after trimming are
        // skipped.
        if (!title.empty()) table[count++] = MenuData(title, 64774 + n - 1, kUnit, nullptr, 0, nullptr);
    }
    menu->addSubmenuTable(UCMTexts::ConfigurationManagement, table.data(), kUnit);
}

const char* IUnitUCMProvider::versionTreeToolName() { return "Quillane Versions"; }

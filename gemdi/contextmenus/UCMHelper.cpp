/*
 * Trims, searches, copies and converts context menus, and answers questions about elements and
 * their surroundings. pruneMenu removes commands by id and popups by their string table text, the
 * latter through replaceSubmenu without a replacement. convertEntries, addKeptPopup and
 * menuToItems call one another in turn, so a CMenu tree becomes nested record lists whose submenus
 * are held by UCMDynamicSubmenuHandler. The behaviour diagram test reads the global current
 * provider, so the result of pruneMenu depends on that as well as on its arguments.
 */
#include "gemdi/contextmenus/UCMHelper.h"

#include <algorithm>
#include <cctype>
#include <initializer_list>

#include "gemdi/contextmenus/MenuStructure.h"
#include "gemdi/contextmenus/UCMDynamicSubmenuHandler.h"
#include "gemdi/contextmenus/UCMTexts.h"
#include "gemdi/contextmenus/UCMProviderUtil.h"
#include "gemdi/res/ZVStringTable.h"
#include "platform/fx/CMenu.h"
#include "platform/graphics/CGIChart.h"
#include "platform/graphics/CGIItems.h"
#include "platform/repository/IAbsEnvironmentInterface.h"
#include "platform/repository/INObject.h"
#include "platform/repository/IProject.h"
#include "platform/repository/IProperty.h"
#include "platform/repository/IUCMProvider.h"
#include "platform/repository/Metaclasses.h"
#include "platform/util/QlStringList.h"

using UCMProviderUtil::isAnyOf;

namespace {

constexpr unsigned kDiagramContext = UCMProviderUtil::kDiagram;

void removeCommands(CMenu* menu, std::initializer_list<unsigned> commands)
{
    for (unsigned command : commands) menu->RemoveMenuById(command);
}

// Popups are named by string id; an id without a text names no popup.
void removePopups(CMenu* menu, std::initializer_list<unsigned> stringIds)
{
    for (unsigned id : stringIds) {
        const std::string name(ZVStringTable::get(id));
        // One popup goes for each id, since replaceSubmenu stops at its first match.
        if (!name.empty()) UCMHelper::replaceSubmenu(name, menu, nullptr, true);
    }
}

bool equalsNoCase(const std::string& a, const std::string& b)
{
    // The sizes are compared first because std::equal would read past the end of a shorter b. The
    // casts are needed because tolower is undefined for negative char values.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

void hideEntries(CMenu* menu, const QlStringList& names)
{
    // The loop header has no increment: after a deletion the next entry slides into position i and
    // must be tested too.
    for (int i = 0; i < menu->GetMenuItemCount();) {
        const CMenu::Item* item = menu->GetItem(i);
        if (item->popup) {
            // A popup is searched but not deleted, so it can stay behind with nothing in it.
            hideEntries(item->popup.get(), names);
        } else if (!item->separator &&
                   (item->text.empty() || std::find(names.begin(), names.end(), item->text) != names.end())) {
            // The text must match a name exactly, case included. Entries without a text go as
            // well, whatever the names.
            menu->DeleteItem(i);
            continue;
        }
        ++i;
    }
}

// A popup record over a kept list of the menu's converted entries; nothing for an empty menu.
void addKeptPopup(const CMenu* popup, MenuStructure* target, unsigned group, const std::string& text)
{
    if (popup->GetMenuItemCount() == 0) return;
    MenuStructure local;
    UCMHelper::menuToItems(popup, &local, group);
    // The record outlives the local list, so it gets the kept deep copy.
    target->addTextSubmenuList(text, UCMDynamicSubmenuHandler::keepList(&local), group);
}

// Each entry as a record: popups over kept lists. Localised: texts under the project's locale names and empty
// texts kept; otherwise plain entries without a text are dropped.
void convertEntries(const CMenu* source, MenuStructure* target, unsigned group, bool localised)
{
    // The new records carry no state flags, so a grayed or checked source entry arrives as a plain
    // one.
    for (int i = 0; i < source->GetMenuItemCount(); ++i) {
        const CMenu::Item* item = source->GetItem(i);
        if (item->separator) {
            target->addSeparator(group);
        } else if (item->popup) {
            // Entries below a popup are localised in both modes, because addKeptPopup converts
            // them through menuToItems. The popup's own title is passed on as it is.
            addKeptPopup(item->popup.get(), target, group, item->text);
        } else if (localised) {
            std::string text = item->text;
            UCMHelper::applyLocaleName(text);
            target->addTextItem(std::move(text), item->id, group);
        } else if (!item->text.empty()) {
            target->addTextItem(item->text, item->id, group);
        }
    }
}

} // namespace

bool UCMHelper::isEnvironmentZeltaVine()
{
    return IAbsEnvironmentInterface::isCurrentEnvironmentType(IAbsEnvironmentInterface::ZeltaVineEnvironment);
}

bool UCMHelper::isInBehaviourDiagram()
{
    // Without a current provider no diagram is known, and the answer is false.
    if (!g_currentUCMProvider) return false;
    return isAnyOf<IStateChartDiagram, IActivityDiagram, ICollaboration>(g_currentUCMProvider->getCurrentDiagram());
}

bool UCMHelper::isDiagramOrInDiagram(const IDObject* element)
{
    // Looks one level up at most: an element whose owner merely lies in a diagram does not count.
    return element && (isAnyOf<IVeryAbsDiagram>(element) || isAnyOf<IVeryAbsDiagram>(element->getOwner()));
}

bool UCMHelper::isRelationElement(const IDObject* element)
{
    if (const auto* item = dynamic_cast<const CGIObject*>(element)) {
        // An item that shows no model element is still a relation if it is an association end with
        // an inverse model object.
        if (!UCMProviderUtil::shownBy(item)) {
            const auto* end = dynamic_cast<const CGIAssociationEnd*>(item);
            if (!end || !UCMProviderUtil::referenced(*end, "inverseModelObject")) return false;
        }
        return isAnyOf<CGIAssociationEnd, CGIInheritance, CGIMessage, CGIObjectLink>(item);
    }
    return isAnyOf<IInformationFlow, IDependency, IObjectLink, IAssociationEnd, ITransition, IGeneralization,
                   IAssociationRole>(element);
}

bool UCMHelper::isReadOnlyInContext(const IDObject* element, unsigned context)
{
    if (!element) return false;
    // Outside a diagram the element's own state decides. Inside one the chart or its diagram does,
    // so an item on a read-only chart is read-only whatever its model element says, and an element
    // that is no item on a chart gives false.
    if (context != kDiagramContext) return element->isReadOnly();
    const auto* item = dynamic_cast<const CGIObject*>(element);
    const CGIChart* chart = item ? item->GetChart() : nullptr;
    if (!chart) return false;
    const IDObject* diagram = chart->getDiagram();
    return chart->isReadOnly() || (diagram && diagram->isReadOnly());
}

IProject* UCMHelper::getOwningProject(const IDObject* element)
{
    // An element that is no INObject, or has no project of its own, falls through to the active
    // project.
    if (isAnyOf<INObject>(element))
        if (IProject* project = element->GetMyProject()) return project;
    return CurrentWorkspace::GetActiveProject();
}

void UCMHelper::pruneMenu(CMenu* menu, IDObject* element, unsigned context)
{
    if (!menu) return;
    if (isAnyOf<IMatrixInstance, IMatrixLayout, ITableInstance, ITableLayout, IMHyperLink>(element))
        menu->RemoveMenuById(43151);
    menu->RemoveMenuById(64335);
    if (context == kDiagramContext) {
        if (isAnyOf<IActivityGraph>(element)) menu->RemoveMenuById(36778);
    } else if (!isAnyOf<IStereotype>(element)) {
        // Outside diagrams only a stereotype keeps 64337 and the associated image popup.
        menu->RemoveMenuById(64337);
        removePopups(menu, {UCMTexts::AssociatedImage});
    }
    const bool behaviour = isInBehaviourDiagram();
    if (behaviour && element) {
        if (!isAnyOf<IAbsAnnotation>(element)) menu->RemoveMenuById(57632);
        if (isAnyOf<ICollaboration>(element->getOwner())) menu->RemoveMenuById(43132);
    }
    if (isEnvironmentZeltaVine()) {
        // In a behaviour diagram 36778 stays, unless the activity graph case above has removed it.
        if (!behaviour) menu->RemoveMenuById(36778);
        removePopups(menu, {UCMTexts::AddNew, UCMTexts::UnitPopup, UCMTexts::ConfigurationManagement});
        removeCommands(menu, {38864, 39003, 42019, 42010, 42025, 42023, 64669, 64666, 65109, 5533, 43153, 5500,
                              43156, 64311});
        removePopups(menu, {UCMTexts::ChangeTo, UCMTexts::Refactor});
        // Repeated because stereotypes, and other elements in the diagram context, were spared by
        // the check further up.
        menu->RemoveMenuById(64337);
        removePopups(menu, {UCMTexts::AssociatedImage});
        removePopups(menu, {UCMTexts::NavigatePopup, UCMTexts::Ports});
        removeCommands(menu, {48314, 8094, 29950, 4846, 38781, 42004, 42028, 38798, 4847, 8095, 38871, 38873, 30787,
                              37353, 65208});
    }
    if (const auto* activity = dynamic_cast<const IActivityDiagram*>(element)) {
        const IStateChart* chart = activity->getItsStateChart();
        // Only activities nested in another behaviour lose 64666 here.
        if (chart && chart->isNestedStateChart()) menu->RemoveMenuById(64666);
    }
    if (isAnyOf<IMSC>(element)) menu->RemoveMenuById(37261);
}

void UCMHelper::hideStereotypeEntries(CMenu* menu, IDObject* element)
{
    if (!menu || menu->GetMenuItemCount() == 0) return;
    // Any gap in the chain from element to stereotype to property leaves the menu as it was, and
    // so does an empty list of names.
    const auto* named = dynamic_cast<const INObject*>(element);
    if (!named || !named->isNewTermElement()) return;
    const IStereotype* stereotype = named->getNewTermStereotype();
    if (!stereotype) return;
    const IProperty* property = stereotype->doGetProperty("Model", "Stereotype", "HidePopupMenuEntries");
    if (!property) return;
    const QlStringList names = qlConvertStringToStringList(property->getValue(), ",;");
    if (names.empty()) return;
    hideEntries(menu, names);
}

// Searches depth first and stops at the first popup with the name, compared without case. If popup
// A holds a popup X and a second X follows A, the nested one is handled. True means the popup was
// found, even when nothing was changed.
bool UCMHelper::replaceSubmenu(const std::string& name, CMenu* menu, const CMenu* replacement, bool remove)
{
    if (!menu || menu->GetMenuItemCount() == 0) return false;
    for (int i = 0; i < menu->GetMenuItemCount(); ++i) {
        CMenu::Item* item = menu->GetItem(i);
        if (!item->popup) continue;
        if (!equalsNoCase(item->text, name)) {
            if (replaceSubmenu(name, item->popup.get(), replacement, remove)) return true;
            continue;
        }
        // The "Add New" popup is never swapped for a replacement, though remove still deletes it.
        if (replacement && !equalsNoCase(item->text, std::string(ZVStringTable::get(UCMTexts::AddNew)))) {
            // The new popup takes over the old position and the caller's spelling of the name.
            // From here on only the index is used, as item belonged to the deleted entry.
            menu->DeleteItem(i);
            std::unique_ptr<CMenu> copy = copyMenu(replacement);
            // copyMenu gives null for an empty replacement, so an empty menu takes its place.
            menu->InsertMenu(i, CMenu::kPopup, 0, name, copy ? std::move(copy) : std::make_unique<CMenu>());
        }
        if (remove) menu->DeleteItem(i);
        return true;
    }
    return false;
}

bool UCMHelper::findCommand(unsigned command, const CMenu* menu, std::string* text)
{
    if (!menu) return false;
    int index = -1;
    const CMenu* holder = menu->FindMenuHolding(command, &index);
    if (!holder) return false;
    // The index counts within holder, which need not be the menu passed in, so the text is read
    // from holder.
    if (text) *text = holder->GetMenuString(index);
    return true;
}

std::unique_ptr<CMenu> UCMHelper::copyMenu(const CMenu* source)
{
    // An empty menu yields null and not an empty copy, so callers must be ready for null.
    if (!source || source->GetMenuItemCount() == 0) return nullptr;
    auto copy = std::make_unique<CMenu>();
    for (int i = 0; i < source->GetMenuItemCount(); ++i) {
        const CMenu::Item* item = source->GetItem(i);
        // Plain entries keep their state flags, while popups are copied with the popup flag alone.
        if (item->separator)
            copy->AppendSeparator();
        else if (item->popup)
            copy->AppendMenu(CMenu::kPopup, 0, item->text,
                             item->popup->GetMenuItemCount() ? copyMenu(item->popup.get()) : nullptr);
        else
            copy->AppendMenu(source->GetMenuState(i), item->id, item->text);
    }
    return copy;
}

void UCMHelper::addMenuToStructure(const CMenu* source, MenuStructure* target, unsigned group,
                                   const std::string& popupText)
{
    if (!source || !target || source->GetMenuItemCount() == 0) return;
    // With a popup text the whole source goes below one record. Without it the entries are
    // appended directly, after whatever the target already holds.
    if (!popupText.empty()) {
        addKeptPopup(source, target, group, popupText);
        return;
    }
    convertEntries(source, target, group, false);
}

void UCMHelper::menuToItems(const CMenu* source, MenuStructure* target, unsigned group)
{
    if (!source || !target) return;
    // Unlike addMenuToStructure this replaces the target's contents, so pointers to its earlier
    // records become invalid.
    target->deleteAllItems();
    convertEntries(source, target, group, true);
    target->addTerminator();
}

void UCMHelper::applyLocaleName(std::string& text)
{
    std::string metaclass;
    // The text without its spaces serves as the metaclass key, so "Use Case" looks up "UseCase".
    std::copy_if(text.begin(), text.end(), std::back_inserter(metaclass), [](char c) { return c != ' '; });
    const IProject* project = CurrentWorkspace::GetActiveProject();
    if (!project || metaclass.empty()) return;
    const IProperty* property = project->doGetProperty("Model", metaclass, "LocaleName");
    // A missing or empty property leaves the text as it came in, spaces included.
    if (property && !property->getValue().empty()) text = property->getValue();
}

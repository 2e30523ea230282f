/*
 * Fills the part of the popup that all elements share, in a fixed order of steps that derived
 * providers run before adding their own records. The element may be a model element or a graphic
 * item, so steps that need the model first map the item to its core object. The context picks both
 * the records and their command numbers, and outside diagrams the global current provider tells
 * whether the host is a favorites or secondary browser. The navigation entries are gathered in a
 * local list and handed to the menu as one submenu. Derived providers also come back here to ask
 * whether a code command is available.
 */
#include "gemdi/contextmenus/IDObjectUCMProvider.h"

#include <array>
#include <string>

#include "gemdi/contextmenus/MenuStructure.h"
#include "gemdi/contextmenus/UCMDynamicSubmenuHandler.h"
#include "gemdi/contextmenus/UCMHelper.h"
#include "gemdi/contextmenus/UCMMenuGroup.h"
#include "gemdi/contextmenus/UCMProviderUtil.h"
#include "gemdi/contextmenus/UCMTexts.h"
#include "gemdi/res/ZVStringTable.h"
#include "platform/graphics/CGIItems.h"
#include "platform/repository/CGUnsynchronizedSelector.h"
#include "platform/repository/CMappingWizardUtils.h"
#include "platform/repository/INObject.h"
#include "platform/repository/IProject.h"
#include "platform/repository/IProperty.h"
#include "platform/repository/IUCMProvider.h"
#include "platform/repository/Metaclasses.h"

using UCMProviderUtil::grayedIf;
using UCMProviderUtil::isAnyOf;
using UCMProviderUtil::kBrowser;
using UCMProviderUtil::kDiagram;
using UCMProviderUtil::kRestricted;

namespace {

// The element itself when it is a model element, else the graphic item's model element.
IDObject* modelElementOf(IDObject* element)
{
    // The model-element test goes first, so only graphic items are asked for a core object;
    // anything else gives null, which callers must expect.
    if (isAnyOf<INObject>(element)) return element;
    if (auto* item = dynamic_cast<CGIObject*>(element)) return item->GetCoreObject();
    return nullptr;
}

bool hostIsFavorites() { return g_currentUCMProvider && g_currentUCMProvider->isFavoritesBrowser(); }
bool hostIsSecondary() { return g_currentUCMProvider && g_currentUCMProvider->isSecondaryBrowser(); }

bool qualifiesForMainDiagram(IDObject* element, IDObject* model)
{
    // Diagrams are ruled out before the other tests, so a graphic item whose model element is a
    // diagram cannot qualify by its own kind below.
    if (isAnyOf<IVeryAbsDiagram>(model)) return false;
    const bool classNotChart = isAnyOf<IClass>(model) && !isAnyOf<IStateChart>(model);
    // Either side can qualify: the model element by its type, or the graphic item by its kind even
    // when its model element matches none of the listed types.
    return isAnyOf<ISubsystem, IPart, IRequirement, IUseCase, IPort>(model) || classNotChart ||
           isAnyOf<CGIBasicClass, CGIObjectInstance, CGIPackage, CGIMscColumnCR>(element);
}

// The entry that shows the element's code in the IDE of the project's configuration, when one is set.
void addLocateInIdeItem(MenuStructure& local, IDObject* element, IDObject* model)
{
    // The configuration comes from the project that owns the element, which need not be the active
    // project.
    const IProject* project = UCMHelper::getOwningProject(element);
    const ICodeGenConfigInfo* configuration = project ? project->getConfiguration() : nullptr;
    if (!configuration || !configuration->hasIDE() || !CGUnsynchronizedSelector::isOfCGInterest(model, true)) return;
    std::string ide = configuration->getIDEName();
    if (ide.empty()) ide = "IDE";
    std::string label(ZVStringTable::get(UCMTexts::LocateInIde));
    // Only the first placeholder is replaced, and a text without one is used as it stands. For
    // example, "Open in %s" with an empty IDE name becomes "Open in IDE".
    if (const std::size_t at = label.find("%s"); at != std::string::npos) label.replace(at, 2, ide);
    local.addTextItemEx(std::move(label), 43140, UCMMenuGroup::Navigate, nullptr, 0, nullptr);
}

// The class a fragment simulation would run: the element's own, its part's type, or an activity of
// the newer kind owned by a primitive operation.
bool hasSimulatableClass(IDObject* element)
{
    IDObject* model = modelElementOf(element);
    // A part is judged by the class it refers to. This must come before the statechart test, which
    // then sees that class and not the part.
    if (isAnyOf<IPart>(model)) model = model->getRefObject("otherClass");
    if (isAnyOf<IStateChart>(model)) {
        const auto* activity = dynamic_cast<const IActivityGraph*>(model);
        if (activity && activity->isUML2Activity() && isAnyOf<IPrimitiveOperation>(activity->getOwner())) return true;
        // A statechart or activity that did not pass above is judged by its owner, so one owned by
        // a class still qualifies.
        model = model->getOwner();
    }
    return isAnyOf<IClass>(model);
}

} // namespace

// Only the menu is checked for null here. addElementSubmenus is virtual, so a derived provider can
// replace that step and keep the rest of the order.
void IDObjectUCMProvider::fillMenu(MenuStructure* menu, IDObject* element, unsigned context)
{
    if (!menu) return;
    addFeaturesItem(menu, element, context);
    addEditItems(menu, element, context);
    addElementSubmenus(menu, element, context);
    addNavigateItems(menu, element, context);
    addDisplayItems(menu, element, context);
    addViewInstanceReferenceItem(menu, element, context);
    addPairMatchingItem(menu, element, context);
}

void IDObjectUCMProvider::addFeaturesItem(MenuStructure* menu, IDObject*, unsigned context)
{
    menu->addItem(UCMTexts::Features, context == kRestricted ? 38946 : 37199, UCMMenuGroup::General);
}

void IDObjectUCMProvider::addEditItems(MenuStructure* menu, IDObject* element, unsigned context)
{
    const unsigned group = UCMMenuGroup::Edit;
    if (context == kDiagram) {
        // Read-only elements keep their cut, delete and remove records in the branches that use
        // this flag, but grayed.
        const bool readOnly = UCMHelper::isReadOnlyInContext(element, context);
        const bool behaviour = UCMHelper::isInBehaviourDiagram();
        // The order of the branches matters: relations and diagrams are taken out before the
        // behaviour test, so in a behaviour diagram a relation gets no edit record, and an element
        // that counts as a diagram gets paste alone.
        if (UCMHelper::isRelationElement(element)) {
            if (!behaviour) menu->addItemEx(UCMTexts::RemoveFromView, 57632, group, nullptr, grayedIf(readOnly), nullptr);
        } else if (UCMHelper::isDiagramOrInDiagram(element)) {
            menu->addItem(UCMTexts::Paste, 57637, group);
        } else if (behaviour && !isAnyOf<ISwimlane>(element)) {
            menu->addItemEx(UCMTexts::Cut, 57635, group, nullptr, grayedIf(readOnly), nullptr);
            menu->addItem(UCMTexts::Copy, 57634, group);
            menu->addItemEx(UCMTexts::DeleteFromModel, 36778, group, nullptr, grayedIf(readOnly), nullptr);
            if (isAnyOf<IAbsAnnotation>(element))
                menu->addItemEx(UCMTexts::RemoveFromView, 57632, group, nullptr, grayedIf(readOnly), nullptr);
        } else if (isAnyOf<ISwimlane>(element)) {
            // Swimlanes reach this branch in any diagram, as the branch before excludes them, and
            // can only be deleted from the model.
            menu->addItemEx(UCMTexts::DeleteFromModel, 36778, group, nullptr, grayedIf(readOnly), nullptr);
        } else {
            menu->addItemEx(UCMTexts::Cut, 57635, group, nullptr, grayedIf(readOnly), nullptr);
            menu->addItem(UCMTexts::Copy, 57634, group);
            menu->addItem(UCMTexts::CopyWithModel, 37353, group);
            menu->addItem(UCMTexts::RemoveFromView, 57632, group);
        }
        return;
    }
    // The host decides before the context does. In the browser context with neither special host,
    // nothing is added.
    if (hostIsFavorites()) {
        menu->addItem(UCMTexts::RemoveFromFavorites, 10594, group);
    } else if (hostIsSecondary()) {
        menu->addItem(UCMTexts::DeleteFromModel, 36778, group);
    } else if (context == kRestricted) {
        menu->addItem(UCMTexts::Copy, 57634, group);
        menu->addItem(UCMTexts::DeleteFromModel, 36778, group);
        menu->addItem(UCMTexts::SelectAll, 57642, group);
    }
}

void IDObjectUCMProvider::addNavigateItems(MenuStructure* menu, IDObject* element, unsigned context)
{
    const unsigned group = UCMMenuGroup::Navigate;
    IDObject* model = modelElementOf(element);
    // The entries go into a list of their own first, so that the separator below can depend on
    // whether the opening group has any.
    MenuStructure local;
    if ((context == kBrowser || context == kDiagram) && qualifiesForMainDiagram(element, model)) {
        local.addItem(UCMTexts::OpenMainDiagram, 42013, group);
        const bool relationTarget = (isAnyOf<IClass>(element) && !isAnyOf<IStateChart>(element)) ||
                                    isAnyOf<ISubsystem, IPart, IRequirement>(element);
        // Relations in a new diagram are offered in the browser only for these model elements, and
        // not for unresolved ones or stubs; diagram items get their own pair of records below.
        if (context == kBrowser && relationTarget && !element->isURorStub())
            local.addItem(UCMTexts::ShowRelationsInNewDiagram, 43153, group);
    }
    if (context == kDiagram && isAnyOf<CGIPackage, CGIObjectInstance, CGIBasicClass, CGIAnnotation>(element) && model &&
        !model->isURorStub()) {
        local.addItem(UCMTexts::ShowRelationsInNewDiagram, 5533, group);
        local.addItem(UCMTexts::ShowRelationsBetweenElements, 5500, group);
    }
    if (context == kDiagram || hostIsFavorites() || hostIsSecondary())
        local.addItem(UCMTexts::LocateInBrowser, 43132, group);
    if (context == kRestricted) local.addItem(UCMTexts::LocateInBrowserKey, 38947, group);
    if (context == kBrowser && !isAnyOf<IVeryAbsDiagram>(element)) local.addItem(UCMTexts::LocateOnDiagram, 43151, group);
    addLocateInIdeItem(local, element, model);
    // The search group always follows, so a separator is needed only when something stands before
    // it.
    if (!local.empty()) local.addSeparator(group);
    if (context == kRestricted) {
        local.addItem(UCMTexts::References, 37232, group);
        local.addItem(UCMTexts::BrowseFromHere, 38949, group);
        local.addItem(UCMTexts::AddToFavorites, 10593, group);
    } else {
        local.addItem(UCMTexts::Search, 64347, group);
        local.addItem(UCMTexts::SearchInside, 64348, group);
        local.addItem(UCMTexts::References, 37232, group);
        local.addItem(UCMTexts::BrowseFromHere, 10595, group);
        local.addItem(UCMTexts::AddToFavorites, 10593, group);
    }
    // The terminator must be the last entry, so new entries belong above it.
    local.addTerminator();
    // The list ends with this method, so the menu is given what keepList returns and not the local
    // itself.
    menu->addSubmenuList(UCMTexts::NavigatePopup, UCMDynamicSubmenuHandler::keepList(&local), group);
}

void IDObjectUCMProvider::addDisplayItems(MenuStructure* menu, IDObject* element, unsigned context)
{
    const unsigned group = UCMMenuGroup::Display;
    if (context == kDiagram) {
        const bool diagramLike = UCMHelper::isDiagramOrInDiagram(element);
        // A diagram and an item on it use different format commands: 37294 for the diagram, 44546
        // for the item.
        menu->addItem(UCMTexts::Format, diagramLike ? 37294 : 44546, group);
        if (!diagramLike && !isAnyOf<CGIConnector>(element)) menu->addItem(UCMTexts::DisplayOptions, 36972, group);
        menu->addItem(UCMTexts::MakeRestoreDefault, 34854, group);
        if (!UCMHelper::isRelationElement(element)) menu->addItem(UCMTexts::ExpandToFitText, 37330, group);
        addImageItems(menu, element, context);
    } else if (context == kBrowser) {
        if (isAnyOf<IProject, IVeryAbsDiagram, ISubsystem, IProfile, IStereotype>(element))
            menu->addItem(UCMTexts::Format, 38803, group);
        if (hostIsFavorites()) {
            menu->addItem(UCMTexts::MoveUpInFavorites, 8351, group);
            menu->addItem(UCMTexts::MoveDownInFavorites, 8352, group);
        }
    } else if (context == kRestricted) {
        // One table serves all calls and is reset before it is refilled. Two of the four entries
        // are set, and the rest stay as the reset left them.
        static std::array<MenuData, 4> printing;
        MenuData::resetTable(printing.data(), printing.size());
        printing[0] = MenuData(UCMTexts::Print, 57607, group, nullptr, 0, nullptr);
        printing[1] = MenuData(UCMTexts::PrintPreview, 57609, group, nullptr, 0, nullptr);
        menu->addSubmenuTable(UCMTexts::Printing, printing.data(), group);
        if (g_currentUCMProvider && g_currentUCMProvider->canSwitchToDiagramView())
            menu->addItem(UCMTexts::SwitchToDiagramView, 48316, group);
    }
}

void IDObjectUCMProvider::addViewInstanceReferenceItem(MenuStructure* menu, IDObject* element, unsigned context)
{
    const auto* named = dynamic_cast<const INObject*>(element);
    if (context == kBrowser && named && named->getStereotypeByName("InstanceReference"))
        menu->addItem(UCMTexts::ViewInstanceReference, 65010, UCMMenuGroup::Element);
}

void IDObjectUCMProvider::addPairMatchingItem(MenuStructure* menu, IDObject* element, unsigned)
{
    // The early return keeps the separator from being added without its entry. No context is
    // tested, so a set mapping is enough.
    if (!CMappingWizardUtils::IsMappingSet(dynamic_cast<const INObject*>(element))) return;
    menu->addSeparator(UCMMenuGroup::General);
    menu->addItem(UCMTexts::PairMatchingWizard, 50117, UCMMenuGroup::General);
}

// Not part of the common fill order above; a derived provider calls it when its elements need this
// record in the element group.
void IDObjectUCMProvider::addFormatItem(MenuStructure* menu, IDObject* element, unsigned)
{
    if (!isAnyOf<INObject>(element)) return;
    const IDObject* owner = element->getOwner();
    // Both the element and its owner must be writable, and an element without an owner is judged
    // alone. Otherwise the record is grayed but still shown.
    const bool writable = element->IsWritable() && (!owner || owner->IsWritable());
    menu->addItemEx(UCMTexts::Format, 38803, UCMMenuGroup::Element, nullptr, grayedIf(!writable), nullptr);
}

// Two kinds of command have conditions, and any other number is reported as available. A caller
// that uses a different number for the same action must therefore ask with one of the numbers
// tested here.
bool IDObjectUCMProvider::isCodeCommandAvailable(unsigned command, IDObject* element)
{
    const IProject* active = CurrentWorkspace::GetActiveProject();
    if (command == 42023 || command == 38787) {
        const IComponent* component = active ? active->getComponent() : nullptr;
        // Roundtrip is refused only by an active component that says so; with no active project or
        // component it stays available.
        return !component || !component->isRoundTripRefused();
    }
    if (command == 63051) {
        // The element needs a class to run, and the active project must exist before it is passed
        // on by reference.
        return hasSimulatableClass(element) && active && UCMProviderUtil::fragmentSimulationOffered(*active);
    }
    return true;
}

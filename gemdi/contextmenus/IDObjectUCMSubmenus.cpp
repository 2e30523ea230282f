// The element submenus of the base provider: "Set Stereotype", "Change to", "Refactor", "Edit Order of
// Types", "Decision for Active Product" and the associated image.
#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "gemdi/contextmenus/IDObjectUCMProvider.h"
#include "gemdi/contextmenus/MenuStructure.h"
#include "gemdi/contextmenus/UCMDynamicSubmenuHandler.h"
#include "gemdi/contextmenus/UCMHelper.h"
#include "gemdi/contextmenus/UCMMenuGroup.h"
#include "gemdi/contextmenus/UCMProviderUtil.h"
#include "gemdi/contextmenus/UCMTexts.h"
#include "gemdi/res/ZVStringTable.h"
#include "platform/graphics/CGIChart.h"
#include "platform/graphics/CGIObject.h"
#include "platform/gui/CSelectStereotypesDialog.h"
#include "platform/repository/CGUnsynchronizedSelector.h"
#include "platform/repository/INObject.h"
#include "platform/repository/IObjectBrokerFacade.h"
#include "platform/repository/IProject.h"
#include "platform/repository/IProperty.h"
#include "platform/repository/IUCMProvider.h"
#include "platform/repository/Metaclasses.h"
#include "platform/util/QlStrings.h"

using UCMProviderUtil::isAnyOf;
using UCMProviderUtil::kBrowser;
using UCMProviderUtil::kDiagram;

namespace {

// Limits the stereotype entries in the popup; the entry for more stereotypes comes on top, so
// eleven table slots can be in use.
constexpr unsigned kMaxStereotypeEntries = 10;
// Stereotype entries take consecutive commands from here on, 55025 to 55034 for a full popup.
constexpr unsigned kFirstStereotypeCommand = 55025;

std::string text(unsigned id) { return std::string(ZVStringTable::get(id)); }

// The element the stereotype, "Change to" and decision submenus are for: in a diagram the graphic
// item's model element (a statechart item's owner), elsewhere the element when it is a model element.
INObject* submenuModelElement(IDObject* element, unsigned context)
{
    if (context == kDiagram) {
        // A statechart item answers with its owner, so it is handled before the general case that
        // uses the core object. In a diagram an element that is not a graphic item gives null,
        // even when it is a model element.
        if (dynamic_cast<CGIStateChart*>(element)) return dynamic_cast<INObject*>(element->getOwner());
        auto* item = dynamic_cast<CGIObject*>(element);
        return item ? dynamic_cast<INObject*>(item->GetCoreObject()) : nullptr;
    }
    return dynamic_cast<INObject*>(element);
}

// A graphic item's model element, else the element.
IDObject* modelOrSelf(IDObject* element)
{
    // A graphic item may have no model object, so callers test the result for null.
    if (auto* item = dynamic_cast<CGIObject*>(element)) return item->GetModelObject();
    return element;
}

bool isUnloadedUnit(const IDObject* element)
{
    return isAnyOf<IUnit>(element) && element->hasFlag(UnitFlags::NotLoaded);
}

bool isEmbeddedFile(const IDObject* element, bool targetExists)
{
    // An element of another type gives false for both values of targetExists, so the callers'
    // guards only ever stop embedded files.
    const auto* file = dynamic_cast<const IEmbededFile*>(element);
    return file && file->TargetExists() == targetExists;
}

const IProperty* stereotypeProperty(const IDObject* element, std::string_view key)
{
    // Accepts null and answers null, so a caller can pass on the stereotype of an element without
    // testing it first.
    return element ? element->doGetProperty("Model", "Stereotype", key) : nullptr;
}

std::string stereotypeList(const IDObject* element, std::string_view key)
{
    return UCMProviderUtil::propertyText(element, "Model", "Stereotype", key);
}

bool listLacks(const std::string& list, std::string_view name)
{
    // An empty list means no restriction, so nothing is lacking from it. With "Class,Actor", the
    // name "Event" is lacking and "Class" is not.
    return !list.empty() && !qlListHolds(list, name, ",;");
}

IStereotype* newTermStereotypeNamed(const std::string& name, const IProject* project)
{
    if (!project) return nullptr;
    for (IStereotype* stereotype : project->getStereotypes())
        if (stereotype->getAttr("isNewTerm") == "1" && stereotype->name() == name) return stereotype;
    return nullptr;
}

// Whether the new-term stereotype lets an element of class `own` change to its new term.
bool stereotypeAllowsChange(const INObject& element, const IStereotype& stereotype, const std::string& own,
                            const std::vector<IProfile*>& profiles)
{
    // All checks must pass, and a property that is not set does not restrict: empty allow lists
    // admit any class, and an empty deny list excludes none.
    if (!element.isStereotypeRelevant(&stereotype, profiles)) return false;
    if (listLacks(stereotypeList(&stereotype, "AllowedChangeFromMetaClasses"), own)) return false;
    const IProperty* biDirectional = stereotypeProperty(&stereotype, "BiDirectionalAllowedChangeToMetaClasses");
    // The list of target classes is held against the element's own class only when the stereotype
    // declares the change to work in both directions.
    if (biDirectional && biDirectional->getBool() &&
        listLacks(stereotypeList(&stereotype, "AllowedChangeToMetaClasses"), own))
        return false;
    const std::string notFrom = stereotypeList(&stereotype, "NotAllowedChangeFromMetaClasses");
    // This list works the other way round from the two above: being named in it is what refuses
    // the change.
    if (!notFrom.empty() && qlListHolds(notFrom, own, ",;")) return false;
    const IProperty* applicable = stereotypeProperty(&stereotype, "AllowChangeToApplicableTo");
    return !applicable || applicable->getBool();
}

std::string newTermText(const std::string& candidate)
{
    // These three names have texts of their own in the string table; other candidates are shown by
    // name after insertSpaces.
    if (candidate == "Profile") return text(UCMTexts::NewTermProfile);
    if (candidate == "File") return text(UCMTexts::NewTermFile);
    if (candidate == "Module") return text(UCMTexts::NewTermModule);
    return insertSpaces(candidate);
}

// "Associate Image..." without an image; with one, the popup over the table: open (with the image's
// name), change, remove.
void addImageEntries(MenuStructure* menu, const INObject& model, MenuData* table, std::size_t size)
{
    const unsigned group = UCMMenuGroup::Display;
    // An empty name means that no image is associated. The table is then left untouched and one
    // plain record takes the place of the popup.
    const std::string image = model.GetAssociatedImage();
    if (image.empty()) {
        menu->addItem(UCMTexts::AssociateImage, UCMTexts::ChangeImage, group);
        return;
    }
    MenuData::resetTable(table, size);
    // The text numbers double as command numbers. This entry's label has the image name worked
    // into it, so the command has to be given separately. Three entries are written, so the
    // caller's table must hold at least that many.
    table[0] = MenuData(ZVStringTable::format(UCMTexts::OpenImage, {image}), UCMTexts::OpenImage, group, nullptr, 0,
                        nullptr);
    table[1] = MenuData(UCMTexts::ChangeImage, UCMTexts::ChangeImage, group, nullptr, 0, nullptr);
    table[2] = MenuData(UCMTexts::RemoveImage, UCMTexts::RemoveImage, group, nullptr, 0, nullptr);
    menu->addSubmenuTable(UCMTexts::AssociatedImage, table, group);
}

} // namespace

void IDObjectUCMProvider::addElementSubmenus(MenuStructure* menu, IDObject* element, unsigned context)
{
    // The restricted context gets none of these submenus, although the base fill order calls this
    // method in every context.
    if (!menu || !element || (context != kBrowser && context != kDiagram)) return;
    const bool relation = UCMHelper::isRelationElement(element);
    addStereotypeItems(menu, element, context);
    addChangeToItems(menu, element, context);
    IDObject* model = modelOrSelf(element);
    // Refactoring is judged by the model element, so a graphic item qualifies through what it
    // shows. Relations are left out, as are embedded files and hyperlinks.
    if (model && CGUnsynchronizedSelector::isOfCGInterest(model, false) && !isAnyOf<IEmbededFile, IMHyperLink>(model) &&
        !relation)
        addRefactorItems(menu, model);
    // This test looks at the element itself, not its model element. Ports are excluded by name
    // because they would otherwise pass as parts.
    if (context != kDiagram && !UCMHelper::isDiagramOrInDiagram(element) && !relation &&
        (isAnyOf<ISubsystem, IClass>(element) || (isAnyOf<IPart>(element) && !isAnyOf<IPort>(element))))
        menu->addItem(UCMTexts::EditOrderOfTypes, 38870, UCMMenuGroup::Edit);
    addProductDecisionItems(menu, element);
}

void IDObjectUCMProvider::addStereotypeItems(MenuStructure* menu, IDObject* element, unsigned context)
{
    INObject* model = submenuModelElement(element, context);
    // Stereotypes cannot be set on a read-only element, an unloaded unit or an embedded file whose
    // target exists, so the submenu is left out and not grayed.
    if (!menu || !model || model->isReadOnly() || isUnloadedUnit(model) || isEmbeddedFile(model, true)) return;
    auto* part = dynamic_cast<IPart*>(model);
    IClass* implicitClass = part ? part->getImplicitClass() : nullptr;
    if (implicitClass && !isAnyOf<IAbstractPort>(model)) return;

    int applied = 0;
    // The applied stereotypes come first in the returned list and their number is put into
    // applied. The check marks below depend on that order.
    std::vector<IStereotype*> candidates = CSelectStereotypesDialog::GetUCMSelectStereotypes(model, &applied);
    std::vector<bool> checked(candidates.size(), false);
    // The flags run parallel to candidates, so an element added to one must be added to the other.
    // With five candidates and two applied, the first two flags are true.
    std::fill(checked.begin(), checked.begin() + applied, true);
    if (implicitClass && model->getUsrClassName() == IPart::usrClassName()) {
        int classApplied = 0;
        const std::vector<IStereotype*> more = CSelectStereotypesDialog::GetUCMSelectStereotypes(implicitClass, &classApplied);
        // Each list puts its applied ones first: those of the class are checked where they stand.
        for (std::size_t i = 0; i < more.size(); ++i) {
            candidates.push_back(more[i]);
            // If the class has three stereotypes and one is applied, the flags added are true,
            // false, false.
            checked.push_back(static_cast<int>(i) < classApplied);
        }
    }

    static std::array<MenuData, 100> table;
    MenuData::resetTable(table.data(), table.size());
    const unsigned group = UCMMenuGroup::Edit;
    unsigned made = 0;
    // The two counters part when a stereotype without an owning named element is skipped: i
    // follows the candidates and their check marks, made follows the table and the commands. If
    // candidate 0 is skipped, candidate 1 takes slot 0 and command 55025, but its mark still comes
    // from checked[1].
    for (std::size_t i = 0; i < candidates.size() && made < kMaxStereotypeEntries; ++i) {
        const IStereotype* stereotype = candidates[i];
        const auto* owner = dynamic_cast<const INObject*>(stereotype->getOwner());
        if (!owner) continue;
        table[made] = MenuData(ZVStringTable::format(UCMTexts::StereotypeInOwner, {stereotype->name(), owner->name()}),
                               kFirstStereotypeCommand + made, group, nullptr, checked[i] ? MenuData::kChecked : 0u,
                               nullptr);
        ++made;
    }
    // The number of candidates decides here, not the number of entries made: ten candidates give
    // no extra entry, eleven do. Slot made is still free because the loop fills at most ten of the
    // hundred.
    if (candidates.size() > kMaxStereotypeEntries)
        table[made++] = MenuData(UCMTexts::MoreStereotypes, UCMTexts::MoreStereotypes, group, nullptr, 0, nullptr);
    // With no entries there is no submenu, so an empty popup is not shown.
    if (made > 0) menu->addSubmenuTable(UCMTexts::SetStereotype, table.data(), group);
}

void IDObjectUCMProvider::addChangeToItems(MenuStructure* menu, IDObject* element, unsigned context)
{
    INObject* model = submenuModelElement(element, context);
    // A graphic item without a model element stops here, so the selection passed on holds exactly
    // one element that is not null.
    if (!model) return;
    addSelectionChangeToItems(menu, INObjectList{model});
}

void IDObjectUCMProvider::addSelectionChangeToItems(MenuStructure* menu, const INObjectList& selection)
{
    if (!menu || selection.empty()) return;
    // One unsuitable element is enough to drop the submenu for the whole selection: a null, an
    // unloaded unit, or an embedded file whose target does not exist.
    for (const INObject* selected : selection)
        if (!selected || isUnloadedUnit(selected) || isEmbeddedFile(selected, false)) return;

    // The last element of the selection alone decides which targets are offered; the others have
    // only been checked above.
    INObject* element = selection.back();
    const unsigned group = UCMMenuGroup::Edit;
    const std::string usrClass = element->getUsrClassName();
    MenuStructure local;
    // Counts the real entries and not separators or the terminator, so it tells at the end whether
    // the submenu is worth adding.
    int count = 0;
    auto add = [&](std::string label, unsigned command) {
        local.addTextItem(std::move(label), command, group);
        ++count;
    };
    // Packages and profiles change into each other, as do parts and modules. The user class name
    // is compared, so a file, which has its own user class name, can be offered the change to a
    // part as well.
    if (usrClass == ISubsystem::usrClassName()) {
        add(IProfile::displayMetaclassName(), 38771);
    } else if (usrClass == IProfile::usrClassName()) {
        add(ISubsystem::displayMetaclassName(), 38770);
    } else if (usrClass == IPart::usrClassName()) {
        add(IModule::displayMetaclassName(), 64319);
    } else if (usrClass == IModule::usrClassName() || usrClass == text(UCMTexts::FileUserClass)) {
        add(IPart::displayMetaclassName(), 64317);
    }

    auto* end = dynamic_cast<IAssociationEnd*>(element);
    const IProject* project = element->GetMyProject();
    // Stays null when the owner is not a class, and then the part and association-end changes
    // below are not offered.
    const auto* ownerClass = dynamic_cast<const IClass*>(element->getOwner());
    if ((isAnyOf<IPart>(element) || end) && project && project->isSysMLProject() && ownerClass &&
        !ownerClass->isTopLevel()) {
        if (isAnyOf<IPart>(element))
            add(IAssociationEnd::displayMetaclassName(), 64324);
        else if (end->getAggregationKind() == 0)
            add(IPart::displayUsrClassName(project), 64317);
    }

    addNewTermChangeToItems(element, local, count);

    if (end) {
        const int kind = end->getAggregationKind();
        // The separator divides the kinds from earlier entries and is left out when there are
        // none.
        if (count > 0) local.addSeparator(group);
        // The current kind is left out and the others are offered: kind 1 gives association and
        // composition. At least two entries are made, so an association end always gets the
        // submenu.
        if (kind != 0) add(text(UCMTexts::Association), 26069);
        if (kind != 1) add(text(UCMTexts::Aggregation), 26070);
        if (kind != 2) add(text(UCMTexts::Composition), 26071);
    }
    // The terminator goes into the list even when the count is zero, in which case the list is
    // dropped unused.
    local.addTerminator();
    if (count > 0) menu->addSubmenuList(UCMTexts::ChangeTo, UCMDynamicSubmenuHandler::keepList(&local), group);
}

void IDObjectUCMProvider::addNewTermChangeToItems(IDObject* element, MenuStructure& list, int& count)
{
    auto* named = dynamic_cast<INObject*>(element);
    // The current provider supplies the command numbers later on, so without one no target can be
    // offered.
    if (!g_currentUCMProvider || !named) return;
    const std::string usrClass = named->getUsrClassName();
    std::vector<std::string> candidates = IObjectBrokerFacade::getNewTermsDerivedFromMetaClass(usrClass);
    const std::string own = named->getCalculatedUserClassName();
    // A new-term element may change back to its plain class without the stereotype's checks.
    bool plainFirst = false;
    if (named->isNewTermElement() && usrClass != std::string(IReferenceActivity::staticMetaClass().userName())) {
        const IProperty* allow = stereotypeProperty(named->getNewTermStereotype(), "AllowChangeToNewTerm");
        // Only a property that is present and false forbids the change, and it then drops all
        // targets, including the plain class. A missing property allows it.
        if (allow && !allow->getBool()) return;
        candidates.erase(std::remove(candidates.begin(), candidates.end(), own), candidates.end());
        // The plain class goes to the front because the loop recognises it by index 0. For a user
        // class "Class" and own term "Block", the candidates "Block", "Other" become "Class",
        // "Other".
        candidates.insert(candidates.begin(), usrClass);
        plainFirst = true;
    }
    const std::string allowedTo = stereotypeList(named, "AllowedChangeToMetaClasses");
    if (!allowedTo.empty()) {
        // The flag must be cleared when the plain class is about to be filtered out. Otherwise the
        // next candidate would move to index 0 and skip the stereotype checks. If the plain class
        // stays, remove_if keeps the order and it remains first.
        if (plainFirst && !qlListHolds(allowedTo, usrClass, ",;")) plainFirst = false;
        candidates.erase(std::remove_if(candidates.begin(), candidates.end(),
                                        [&](const std::string& c) { return !qlListHolds(allowedTo, c, ",;"); }),
                         candidates.end());
    }

    const IProject* project = named->GetMyProject();
    const std::vector<IProfile*> profiles = named->getRelevantProfiles();
    for (std::size_t i = 0; i < candidates.size(); ++i) {
        const std::string& candidate = candidates[i];
        if (!(i == 0 && plainFirst)) {
            // A candidate needs a new-term stereotype of its name in the element's project;
            // without a project none is found and only the plain class can remain.
            const IStereotype* stereotype = newTermStereotypeNamed(candidate, project);
            if (!stereotype || !stereotypeAllowsChange(*named, *stereotype, own, profiles)) continue;
        }
        const unsigned command = g_currentUCMProvider->getNewCommandId(candidate);
        // Zero means that there is no command for this candidate, so it gets no entry and is not
        // counted.
        if (command == 0) continue;
        list.addTextItem(newTermText(candidate), command, UCMMenuGroup::Edit);
        ++count;
    }
}

// The element plays no part here: the caller has already decided that refactoring applies, and
// renaming is the one entry made.
void IDObjectUCMProvider::addRefactorItems(MenuStructure* menu, IDObject*)
{
    if (!menu) return;
    static std::array<MenuData, 5> table;
    MenuData::resetTable(table.data(), table.size());
    table[0] = MenuData(UCMTexts::Rename, 36779, UCMMenuGroup::Edit, nullptr, 0, nullptr);
    menu->addSubmenuTable(UCMTexts::Refactor, table.data(), UCMMenuGroup::Edit);
}

void IDObjectUCMProvider::addProductDecisionItems(MenuStructure* menu, IDObject* element)
{
    auto* model = dynamic_cast<INObject*>(element);
    // An element that is not a model element may be a graphic item, whose core object is then
    // used. No context is needed for this, unlike in the stereotype and change submenus.
    if (!model)
        if (auto* item = dynamic_cast<CGIObject*>(element)) model = dynamic_cast<INObject*>(item->GetCoreObject());
    if (!menu || !model) return;
    IProject* project = model->GetMyProject();
    // Decisions belong to the active product of the active project, so elements of other projects
    // get no submenu.
    if (!project || project != CurrentWorkspace::GetActiveProject()) return;
    const IProductDefinition* product = project->getActiveProductDefinition();
    if (!product || !model->isUserChoiceElement()) return;

    static std::array<MenuData, 4> table;
    MenuData::resetTable(table.data(), table.size());
    const unsigned group = UCMMenuGroup::Edit;
    // The position in the table is the decision value: 0 not included, 1 included, 2 undecided.
    // The entries must keep this order even though their command numbers do not follow it.
    table[0] = MenuData(UCMTexts::NotIncludedInActiveProduct, 55006, group, nullptr, 0, nullptr);
    table[1] = MenuData(UCMTexts::IncludedInActiveProduct, 55005, group, nullptr, 0, nullptr);
    table[2] = MenuData(UCMTexts::Undecided, 55007, group, nullptr, 0, nullptr);
    const int decision = product->getUserDecision(model);
    // Decision 1 checks the second entry, for example. A value outside 0 to 2 leaves all three
    // unchecked, and the range test keeps the index within the table.
    if (decision >= 0 && decision <= 2) table[static_cast<std::size_t>(decision)].flags |= MenuData::kChecked;
    menu->addSubmenuTable(UCMTexts::DecisionForActiveProduct, table.data(), group);
}

void IDObjectUCMProvider::addImageItems(MenuStructure* menu, IDObject* element, unsigned context)
{
    auto* model = dynamic_cast<INObject*>(modelOrSelf(element));
    if (!menu || !model) return;
    // Outside diagrams only a stereotype gets past this point.
    if (context != kDiagram && !isAnyOf<IStereotype>(element)) return;
    if (UCMHelper::isDiagramOrInDiagram(element)) return;
    // The tests from here on use the model element, so a graphic item is excluded by what it
    // shows.
    if (isAnyOf<IPort, ISysMLPort, IConnector, IMHyperLink, ITableInstance, ITableLayout, IMatrixInstance, IMatrixLayout,
                IInformationItem, ISwimlane>(model))
        return;
    if (isAnyOf<IState>(model) && model->getAttr("stateKind") == "3") return;
    // In a behaviour diagram only states and annotations can carry an image.
    if (UCMHelper::isInBehaviourDiagram() && !isAnyOf<IState, IAbsAnnotation>(model)) return;
    static std::array<MenuData, 6> table;
    addImageEntries(menu, *model, table.data(), table.size());
}

// Unlike addImageItems, this applies no test of context or type and does not map graphic items, so
// the caller must pass the model element and decide whether images make sense for it.
void IDObjectUCMProvider::addStereotypeImageItems(MenuStructure* menu, IDObject* element)
{
    auto* model = dynamic_cast<INObject*>(element);
    if (!menu || !model) return;
    // This table is separate from the one in addImageItems, so filling one does not change the
    // entries of the other.
    static std::array<MenuData, 5> table;
    addImageEntries(menu, *model, table.data(), table.size());
}

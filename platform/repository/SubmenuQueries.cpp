// The stored states of elements that the element submenus ask about: stereotypes and new terms,
// product decisions, associated images, parts and association ends. Every query reads attributes
// or references of the elements and is neutral (false, null, empty) when they are absent.
#include <filesystem>
#include <string>
#include <vector>

#include "platform/repository/INObject.h"
#include "platform/repository/IObjectBrokerFacade.h"
#include "platform/repository/IProject.h"
#include "platform/repository/Metaclasses.h"
#include "platform/util/QlStrings.h"

namespace {

// Compares ids and not addresses, so a handle matches without being resolved to its element. A
// missing reference list or a null element counts as not referred to.
bool refersTo(const IDObject& owner, std::string_view reference, const IDObject* element)
{
    const std::vector<IHandle>* handles = owner.findRefs(reference);
    if (!handles || !element) return false;
    for (const IHandle& handle : *handles)
        if (handle.getId() == element->getId()) return true;
    return false;
}

} // namespace

// The registry holds plain IDObject pointers, so each is cast, and those of another type or with
// isUR set are left out. The reserved size is thus only an upper bound.
std::vector<IStereotype*> IProject::getStereotypes() const
{
    std::vector<IStereotype*> stereotypes;
    const std::vector<IDObject*>& registered = idManager().stereotypes();
    stereotypes.reserve(registered.size());
    for (IDObject* element : registered)
        if (auto* stereotype = dynamic_cast<IStereotype*>(element); stereotype && !stereotype->isUR())
            stereotypes.push_back(stereotype);
    return stereotypes;
}

bool INObject::isUserChoiceElement() const { return getAttr("isUserChoice") == "1"; }

std::string INObject::GetAssociatedImage() const { return getAttr("associatedImage"); }

// The answer depends on the project alone: two elements of one project get the same profiles.
// Without a project the list is empty.
std::vector<IProfile*> INObject::getRelevantProfiles() const
{
    std::vector<IProfile*> profiles;
    IProject* project = GetMyProject();
    if (!project) return profiles;
    for (IDObject* element : project->idManager().profiles())
        if (auto* profile = dynamic_cast<IProfile*>(element); profile && !profile->isUR()) profiles.push_back(profile);
    return profiles;
}

// A stereotype with no profile above it is relevant everywhere, even when profiles is empty.
// Otherwise its profile must be in the list, compared by address.
bool INObject::isStereotypeRelevant(const IStereotype* stereotype, const std::vector<IProfile*>& profiles) const
{
    if (!stereotype) return false;
    const auto* profile = stereotype->getOwnerByTypeRecursive<IProfile>();
    if (!profile) return true;
    for (const IProfile* relevant : profiles)
        if (relevant == profile) return true;
    return false;
}

// Looks in the active project. Names are not made unique: two matching stereotypes of the same
// name give it twice.
std::vector<std::string> IObjectBrokerFacade::getNewTermsDerivedFromMetaClass(std::string_view usrClassName)
{
    std::vector<std::string> names;
    const IProject* project = CurrentWorkspace::GetActiveProject();
    if (!project || usrClassName.empty()) return names;
    for (const IStereotype* stereotype : project->getStereotypes())
        if (stereotype->getAttr("isNewTerm") == "1" && qlListHolds(stereotype->getAttr("m2Classes"), usrClassName))
            names.push_back(stereotype->getName());
    return names;
}

// The cast gives null both when the reference is unset and when it names an element of another
// type.
IProductDefinition* IProject::getActiveProductDefinition() const
{
    return dynamic_cast<IProductDefinition*>(getRefObject("activeProductDefinition"));
}

// Returns 0 for excluded, 1 for included and 2 for undecided, which is also the answer for null.
// An element in both lists counts as excluded, because notIncluded is asked first.
int IProductDefinition::getUserDecision(const IDObject* element) const
{
    if (refersTo(*this, "notIncluded", element)) return 0;
    if (refersTo(*this, "included", element)) return 1;
    return 2;
}

// A relative target is resolved against the project's directory: img/a.png in /work becomes
// /work/img/a.png. With no project or no directory it stays relative to the process's working
// directory. A folder at the path does not count, and file system errors give false instead of an
// exception.
bool IEmbededFile::TargetExists() const
{
    const std::string target = getAttr("target");
    if (target.empty()) return false;
    std::filesystem::path path(target);
    if (path.is_relative())
        if (const IProject* project = GetMyProject(); project && !project->getDirectory().empty())
            path = std::filesystem::path(project->getDirectory()) / path;
    std::error_code error;
    return std::filesystem::is_regular_file(path, error);
}

// Only the exact texts "1" and "2" are recognized; an absent value or one such as "3" gives 0.
int IAssociationEnd::getAggregationKind() const
{
    const std::string kind = getAttr("aggregationKind");
    return kind == "1" ? 1 : kind == "2" ? 2 : 0;
}

// For the types below, usrClassName takes the name from the metaclass, while displayMetaclassName
// is a fixed text that can differ from the type's name, as Package does here and File for IModule.
std::string ISubsystem::usrClassName() { return std::string(staticMetaClass().userName()); }
std::string ISubsystem::displayMetaclassName() { return "Package"; }
std::string IProfile::usrClassName() { return std::string(staticMetaClass().userName()); }
std::string IProfile::displayMetaclassName() { return "Profile"; }
std::string IPart::usrClassName() { return std::string(staticMetaClass().userName()); }
std::string IPart::displayMetaclassName() { return "Part"; }
std::string IPart::displayUsrClassName(const IProject*) { return displayMetaclassName(); }
std::string IModule::usrClassName() { return std::string(staticMetaClass().userName()); }
std::string IModule::displayMetaclassName() { return "File"; }
std::string IAssociationEnd::displayMetaclassName() { return "Association End"; }

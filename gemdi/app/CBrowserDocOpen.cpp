// Opening a comparison: the checks of the compared files and the loaders of projects and units.
#include "gemdi/app/CBrowserDoc.h"
#include "gemdi/app/ZVMissingUnits.h"
#include "gemdi/app/ZVProjectPreload.h"

#include "gemdi/app/CZeltaVineParams.h"
#include "gemdi/app/IProject_ZVSubstitute.h"
#include "gemdi/browser/IZeltaVineEnvInterface.h"
#include "gemdi/engine/compare/IZVMetaAttributeSelector.h"
#include "gemdi/engine/manager/CZVProjectSwitchGuard.h"
#include "gemdi/engine/manager/ZVEngineUtils.h"
#include "gemdi/engine/manager/ZVSettingsAccess.h"
#include "gemdi/res/ZVStringTable.h"
#include "platform/repository/IPN.h"
#include "platform/repository/Metaclasses.h"
#include "platform/repository/UnitFormat.h"
#include "platform/util/IQlMessagePresenter.h"
#include "platform/util/IToolMode.h"
#include "platform/util/QlEnvVar.h"
#include "platform/util/QlFiles.h"
#include "platform/util/QlNotify.h"
#include "platform/util/QlPaths.h"
#include "platform/util/QlStrings.h"

#include <filesystem>
#include <optional>

namespace {

// String table ids.
constexpr unsigned kFileMissingOrEmpty = 42055;
constexpr unsigned kNonStandardExtension = 28050;
constexpr unsigned kDontAskAgain = 43431;
constexpr unsigned kPredefinedTypes = 28086;

constexpr const char* kNonStandardExtensionKey = "NonStandardExtensionWarning";
// Units whose file name begins with this are loaded silently (and then refused).
constexpr std::string_view kPredefinedTypesPackage = "PredefinedTypes";
// Our unit files carry no language: every file reads as "any".
constexpr const char* kAnyLanguage = "*";

void setCurrentDirectory(const std::string& dir)
{
    std::error_code ec;
    std::filesystem::current_path(dir, ec);
}

// A file the reader rejected: the message names file, line and what was expected.
void tellReadFailure(const UnitFormatError& error) { notifyUser(error.what(), 2); }

std::optional<bool>& doBaseAwareWhenEmptyBase()
{
    static std::optional<bool> slot;
    return slot;
}

bool isProjectExtension(const std::string& extension)
{
    return qlEqualsNoCase(extension, UnitFormat::projectExtension());
}

bool isModelUnitExtension(const std::string& extension)
{
    return UnitFormat::isUnitExtension(extension) || isProjectExtension(extension);
}

// Only the left file decides whether projects or units are compared.
bool isProjectFile(const std::string& path, const std::string& extension)
{
    if (isProjectExtension(extension)) return true;
    if (UnitFormat::isUnitExtension(extension)) return false;
    try {
        return UnitFormat::peekRootMetaClass(path).isA(IProject::staticMetaClass());
    } catch (const UnitFormatError&) {
        return false;  // the load reports it
    }
}

struct ProjectDeleter {
    void operator()(IProject* project) const { destroyProject(project); }
};
using OwnedProject = std::unique_ptr<IProject, ProjectDeleter>;

OwnedProject owned(std::unique_ptr<IProject> project) { return OwnedProject(project.release()); }

// One side of the comparison while it is loaded.
struct Side {
    Side(std::string p, std::string shown) : path(std::move(p)), displayName(std::move(shown)) {}
    std::string path;
    std::string displayName;
    bool empty = false;
    std::string dir;
    std::string file;
    std::string extension;
    OwnedProject project;
    IUnit* unit = nullptr;
};

std::string emptyMark(bool empty) { return empty ? " (Empty)" : ""; }

} // namespace

bool CBrowserDoc::CheckModelFile(const std::string& path, bool emptyAllowed, bool& empty)
{
    if (qlFileExistsAndNonEmpty(path)) return true;
    if (emptyAllowed) {
        empty = true;
        return true;
    }
    notifyUser(ZVStringTable::format(kFileMissingOrEmpty, {path}), 2);
    return false;
}

void CBrowserDoc::SplitUnitPath(const std::string& path, const std::string& displayName, std::string& dir,
                                std::string& file, std::string& extension)
{
    ParseToDirFileNameAndExtension(path, dir, file, extension);
    if (!displayName.empty()) {
        std::string shownDir, shownFile;
        ParseToDirFileNameAndExtension(displayName, shownDir, shownFile, extension);
    }
    extension.insert(0, ".");
    if (dir.ends_with(':')) dir += qlPathSeparator();
    if (dir.empty()) dir = ".";
}

void CBrowserDoc::SetToolLanguage(const std::string& leftLanguage, const std::string& rightLanguage)
{
    if (leftLanguage == kAnyLanguage && rightLanguage == kAnyLanguage) {
        IToolMode::setLang(0);
        std::string language;
        if (qlGetEnvVar(IPN::General, "DefaultLanguage", language) && !language.empty()) {
            if (qlEqualsNoCase(language, "cpp") || qlEqualsNoCase(language, "c++"))
                IToolMode::setLang(0);
            else if (qlEqualsNoCase(language, "c"))
                IToolMode::setLang(1);
            else if (qlEqualsNoCase(language, "java"))
                IToolMode::setLang(2);
            else if (qlEqualsNoCase(language, "ada"))
                IToolMode::setLang(4);
        }
    } else if (leftLanguage == kAnyLanguage || rightLanguage == kAnyLanguage || leftLanguage == rightLanguage) {
        const std::string& language = leftLanguage == kAnyLanguage ? rightLanguage : leftLanguage;
        IToolMode::setLang(std::atoi(language.c_str()));
    } else {
        IToolMode::setLang(0);
    }
}

std::unique_ptr<IProject_ZVSubstitute> CBrowserDoc::CreateSubstituteProject(const std::string& dir)
{
    setCurrentDirectory(dir);
    auto project = std::make_unique<IProject_ZVSubstitute>();
    project->setDirectory(dir);
    return project;
}

std::unique_ptr<IProject> CBrowserDoc::LoadUnitIntoSubstitute(bool empty, const std::string& path,
                                                              const std::string& dir, const std::string& file,
                                                              const std::string& profiles, bool /*loadFlat*/,
                                                              bool withDescendants, IUnit*& unit)
{
    // Units always load from their project's folder, so flat loading changes nothing here.
    unit = nullptr;
    std::unique_ptr<IProject> project = CreateSubstituteProject(dir);
    if (empty) return project;

    CZVProjectSwitchGuard active(project.get());
    loadProfilesFile(project.get(), profiles);
    try {
        std::optional<SilenceMessageObject> silence;
        if (file.starts_with(kPredefinedTypesPackage)) silence.emplace(1);
        unit = CurrentProject::qlxReadUnit(*project, path, withDescendants);
    } catch (const UnitFormatError& error) {
        tellReadFailure(error);
        unit = nullptr;
    }
    auto* package = dynamic_cast<ISubsystem*>(unit);
    if (package && package->isPredefinedTypes()) {
        notifyUserAndAsk(ZVStringTable::get(kPredefinedTypes), QlMB::OK | QlMB::IconWarning);
        unit = nullptr;
    }
    if (!unit) return nullptr;
    return project;
}

std::unique_ptr<IProject> CBrowserDoc::ReadProjectFile(const std::string& path, const std::string& dir,
                                                       bool /*loadFlat*/, bool withDescendants)
{
    // Units always load from the project's folder, so flat loading changes nothing here.
    setCurrentDirectory(dir);
    try {
        return CurrentProject::qlxReadProject(path, withDescendants);
    } catch (const UnitFormatError& error) {
        tellReadFailure(error);
        return nullptr;
    }
}

void CBrowserDoc::RenameLoadedUnit(IUnit* unit, IDObject* root, const std::string& name, const std::string& fileName)
{
    if (!unit) return;
    auto* project = dynamic_cast<IProject*>(root);
    CZVProjectSwitchGuard active(project ? project : CurrentWorkspace::GetActiveProject());
    if (unit == root) {
        unit->setFlag(8192, false);
        unit->setName(name);
    }
    unit->setFileName(fileName.empty() ? name : fileName);
}

bool CBrowserDoc::OpenComparison(CZeltaVineParams& params)
{
    Side left{params.m_leftPath, params.m_leftFName};
    Side right{params.m_rightPath, params.m_rightFName};
    Side base{params.m_basePath, params.m_baseFName};
    const bool allowEmpty = params.m_allowEmptyUnits;
    bool baseAware = params.m_baseAware;

    // The compared files exist and are not empty (or empty ones are allowed).
    if (!CheckModelFile(left.path, allowEmpty, left.empty)) return false;
    if (!CheckModelFile(right.path, allowEmpty, right.empty)) return false;
    if (baseAware && !CheckModelFile(base.path, allowEmpty, base.empty)) return false;

    // An empty base with two real sides is a two-way comparison unless the setting says otherwise.
    const bool baseAwareWhenEmpty =
        ZVSettingsAccess::isGeneralSettingOnCached(doBaseAwareWhenEmptyBase(), "DoBaseAwareWhenEmptyBase");
    if (baseAware && base.empty && !left.empty && !right.empty && !baseAwareWhenEmpty) baseAware = false;

    // Folder, file and extension of each side.
    for (Side* side : {&left, &right})
        SplitUnitPath(side->path, side->displayName, side->dir, side->file, side->extension);
    if (baseAware) SplitUnitPath(base.path, base.displayName, base.dir, base.file, base.extension);
    // Files without a model extension (a merge driver's copies) are of the kind the unit name gives.
    if (!params.m_userName.empty()) {
        const std::string named = std::filesystem::path(params.m_userName).extension().string();
        for (Side* side : {&left, &right, &base})
            if (isModelUnitExtension(named) && !isModelUnitExtension(side->extension)) side->extension = named;
    }

    // The left extension (the display name's when given) must be a model one, or ".tmp".
    if (!isModelUnitExtension(left.extension) && !qlEqualsNoCase(left.extension, ".tmp")) {
        const unsigned answer = OneTimeMessageBox(
            ZVStringTable::get(47544), ZVStringTable::format(kNonStandardExtension, {left.extension}),
            ZVStringTable::get(kDontAskAgain), QlOneTime::Yes | QlOneTime::No, kNonStandardExtensionKey,
            QlMB::IconInformation);
        if (answer != QlOneTime::Yes) return false;
    }

    // Tool mode. Our files are never restricted-edition ones and name no language.
    IToolMode::setToolSet(0);
    IToolMode::setReaderMode(false);
    IToolMode::setLang(0);
    SetToolLanguage(kAnyLanguage, kAnyLanguage);

    // Projects or units, as the left file decides.
    const bool projects = isProjectFile(left.path, left.extension);
    // Project files all load at the same time first; a failure leaves them to the steps, which report it.
    ZVProjectPreload preload;
    if (projects && params.m_withDescendants) {
        std::vector<std::string> files;
        for (Side* side : {&left, &right})
            if (!side->empty) files.push_back(side->path);
        if (baseAware && !base.empty) files.push_back(base.path);
        preload.load(files);
    }
    auto readProject = [&](const Side& side, bool flat) {
        if (std::unique_ptr<IProject> p = preload.take(side.path)) {
            setCurrentDirectory(side.dir);
            return p;
        }
        return ReadProjectFile(side.path, side.dir, flat, params.m_withDescendants);
    };
    for (Side* side : {&left, &right}) {
        const bool flat = side == &left ? params.m_cm1 : params.m_cm2;
        if (side->empty || !projects) {
            side->project = owned(LoadUnitIntoSubstitute(side->empty, side->path, side->dir, side->file,
                                                         params.m_profiles, flat, params.m_withDescendants,
                                                         side->unit));
        } else {
            side->project = owned(readProject(*side, flat));
            side->unit = side->project.get();
        }
        if (!side->project) return false;
    }
    // Both roots of a project comparison are one element.
    if (projects && right.unit && left.unit) right.unit->qlxSetId(left.unit->getId());

    // The base side.
    if (baseAware) {
        if (projects && !base.empty) {
            setCurrentDirectory(base.dir);
            base.project = owned(readProject(base, false));
            base.unit = base.project.get();
        } else {
            base.project = owned(LoadUnitIntoSubstitute(base.empty, base.path, base.dir, base.file,
                                                        params.m_profiles, false, params.m_withDescendants,
                                                        base.unit));
        }
        if (!base.project) return false;
        if (projects && base.unit && left.unit) base.unit->qlxSetId(left.unit->getId());
    }

    // A unit its project lists but whose file could not be read is an error of that side, not an
    // empty unit.
    if (projects && params.m_withDescendants)
        for (Side* side : {&left, &right, &base}) {
            if (!side->project || side->empty || side->unit != side->project.get()) continue;
            if (const std::string missing = ZVMissingUnits::describeFirst(*side->project); !missing.empty()) {
                notifyUser(missing, 2);
                return false;
            }
        }

    // The unit name given on the command line names every side's unit.
    if (!params.m_userName.empty()) {
        // The merged file's name, as its project lists it: the given name's file part, with the
        // side's extension when it has none (git's copies of a unit have other names).
        std::string fileName = std::filesystem::path(params.m_userName).filename().string();
        params.m_userName = CZeltaVineParams::GetUnitTitle(params.m_userName);
        const bool withExtension = fileName.find('.', 1) != std::string::npos;
        for (Side* side : {&left, &right, &base})
            RenameLoadedUnit(side->unit, side->project.get(), params.m_userName,
                             withExtension || side->extension == "." ? fileName : fileName + side->extension);
    }

    // Before the models go read-only: display names name the units that have no name.
    const bool displayNames = !left.displayName.empty() && !right.displayName.empty();
    if (displayNames && allowEmpty) {
        for (Side* side : {&left, &right, &base}) {
            if (!side->unit || (!side->unit->getName().empty() && !side->unit->getFileName().empty())) continue;
            if (side->unit->getName().empty())
                side->unit->setName(CZeltaVineParams::GetUnitTitle(side->displayName));
            side->unit->setFileName(side->unit->getName());
        }
    }

    // The manager owns the models from here on.
    IUnit* leftUnit = left.unit;
    IUnit* rightUnit = right.unit;
    IUnit* baseUnit = base.unit;
    m_manager.setComparedModels(left.project.release(), leftUnit, right.project.release(), rightUnit, baseAware,
                                base.project.release(), baseUnit);
    if (displayNames)
        m_manager.setFileNames(left.displayName, right.displayName, base.displayName, params.m_profiles);
    else
        m_manager.setFileNames(left.path, right.path, base.path, params.m_profiles);

    // Captions and the compared-units list (the base as the parameters asked).
    m_manager.setSideCaptions(params.m_aliasLeft, params.m_aliasRight, params.m_aliasBase);
    {
        std::vector<std::string> names{m_manager.getLeftCaption() + emptyMark(left.empty), m_manager.getLeftFileName(),
                                       m_manager.getRightCaption() + emptyMark(right.empty),
                                       m_manager.getRightFileName()};
        if (params.m_baseAware) {
            names.push_back(m_manager.getBaseCaption() + emptyMark(base.empty));
            names.push_back(m_manager.getBaseFileName());
        }
        m_comparedUnits = names;
        if (IZeltaVineEnvInterface* env = IZeltaVineEnvInterface::Instance()) env->SetComparedUnitsFileNames(names);
    }

    // Attributes left out of the comparison.
    std::string ignored = params.m_attr2Ignore;
    const std::string filter = m_manager.getStringProperty(IPN::ZeltaVine, "Suppressions", IPN::AttributesFilter);
    if (!filter.empty()) appendToList(ignored, filter);
    m_manager.setAttributeFilter(std::make_unique<IZVListAttributesSelector>(ignored));

    // Empty units compare as units.
    m_manager.setUnitsCompare(allowEmpty);
    return true;
}

void CBrowserDoc::resetProcessCaches() { doBaseAwareWhenEmptyBase().reset(); }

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

#include <array>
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

namespace {

// The three sides of a comparison while they are checked and loaded; the document's manager takes
// their models when all are loaded.
class ComparisonOpening {
public:
    explicit ComparisonOpening(CZeltaVineParams& params)
        : m_params(params), left{params.m_leftPath, params.m_leftFName}, right{params.m_rightPath, params.m_rightFName},
          base{params.m_basePath, params.m_baseFName}, baseAware(params.m_baseAware)
    {
    }

    bool checkComparedFiles();
    void decideBaseAwareness();
    void splitPaths();
    bool confirmLeftExtension();
    bool loadSides();
    bool loadBase();
    bool checkMissingUnits();
    void nameUnitsAfterUserName();
    void nameUnnamedUnits();
    bool usesDisplayNames() const { return !left.displayName.empty() && !right.displayName.empty(); }
    // The manager owns the models from here on; it is told their file names and captions.
    void handModelsTo(CZeltaVineGUIManager& manager);
    // The captions and files of the compared-units list (the base as the parameters asked).
    std::vector<std::string> comparedUnitNames(const CZeltaVineGUIManager& manager) const;

private:
    std::array<Side*, 2> twoSides() { return {&left, &right}; }
    std::array<Side*, 3> allSides() { return {&left, &right, &base}; }
    // A side's model: a project file (preloaded or read now), or a unit in a substitute project.
    void loadSide(Side& side, bool flat, bool asProject);
    void preloadProjects();

    CZeltaVineParams& m_params;
    Side left;
    Side right;
    Side base;
    bool baseAware;
    bool projects = false;   // the left file is a project: projects are compared, else units
    ZVProjectPreload m_preload;
};

// The compared files exist and are not empty (or empty ones are allowed).
bool ComparisonOpening::checkComparedFiles()
{
    const bool allowEmpty = m_params.m_allowEmptyUnits;
    if (!CBrowserDoc::CheckModelFile(left.path, allowEmpty, left.empty)) return false;
    if (!CBrowserDoc::CheckModelFile(right.path, allowEmpty, right.empty)) return false;
    return !baseAware || CBrowserDoc::CheckModelFile(base.path, allowEmpty, base.empty);
}

// An empty base with two real sides is a two-way comparison unless the setting says otherwise.
void ComparisonOpening::decideBaseAwareness()
{
    const bool baseAwareWhenEmpty =
        ZVSettingsAccess::isGeneralSettingOnCached(doBaseAwareWhenEmptyBase(), "DoBaseAwareWhenEmptyBase");
    if (baseAware && base.empty && !left.empty && !right.empty && !baseAwareWhenEmpty) baseAware = false;
}

// Folder, file and extension of each side. Files without a model extension (a merge driver's
// copies) are of the kind the unit name gives.
void ComparisonOpening::splitPaths()
{
    for (Side* side : twoSides())
        CBrowserDoc::SplitUnitPath(side->path, side->displayName, side->dir, side->file, side->extension);
    if (baseAware) CBrowserDoc::SplitUnitPath(base.path, base.displayName, base.dir, base.file, base.extension);
    if (m_params.m_userName.empty()) return;
    const std::string named = std::filesystem::path(m_params.m_userName).extension().string();
    for (Side* side : allSides())
        if (isModelUnitExtension(named) && !isModelUnitExtension(side->extension)) side->extension = named;
}

// The left extension (the display name's when given) must be a model one, or ".tmp".
bool ComparisonOpening::confirmLeftExtension()
{
    if (isModelUnitExtension(left.extension) || qlEqualsNoCase(left.extension, ".tmp")) return true;
    const unsigned answer = OneTimeMessageBox(
        ZVStringTable::get(47544), ZVStringTable::format(kNonStandardExtension, {left.extension}),
        ZVStringTable::get(kDontAskAgain), QlOneTime::Yes | QlOneTime::No, kNonStandardExtensionKey,
        QlMB::IconInformation);
    return answer == QlOneTime::Yes;
}

// Project files all load at the same time first; a failure leaves them to loadSide, which reports it.
void ComparisonOpening::preloadProjects()
{
    if (!projects || !m_params.m_withDescendants) return;
    std::vector<std::string> files;
    for (Side* side : twoSides())
        if (!side->empty) files.push_back(side->path);
    if (baseAware && !base.empty) files.push_back(base.path);
    m_preload.load(files);
}

void ComparisonOpening::loadSide(Side& side, bool flat, bool asProject)
{
    if (!asProject) {
        side.project = owned(CBrowserDoc::LoadUnitIntoSubstitute(side.empty, side.path, side.dir, side.file,
                                                                 m_params.m_profiles, flat, m_params.m_withDescendants,
                                                                 side.unit));
        return;
    }
    if (std::unique_ptr<IProject> preloaded = m_preload.take(side.path)) {
        setCurrentDirectory(side.dir);
        side.project = owned(std::move(preloaded));
    } else {
        side.project = owned(CBrowserDoc::ReadProjectFile(side.path, side.dir, flat, m_params.m_withDescendants));
    }
    side.unit = side.project.get();
}

// The left and right models, projects or units as the left file decides. Both roots of a project
// comparison are one element.
bool ComparisonOpening::loadSides()
{
    projects = isProjectFile(left.path, left.extension);
    preloadProjects();
    for (Side* side : twoSides()) {
        loadSide(*side, side == &left ? m_params.m_cm1 : m_params.m_cm2, projects && !side->empty);
        if (!side->project) return false;
    }
    if (projects && right.unit && left.unit) right.unit->qlxSetId(left.unit->getId());
    return true;
}

bool ComparisonOpening::loadBase()
{
    if (!baseAware) return true;
    if (projects && !base.empty) setCurrentDirectory(base.dir);
    loadSide(base, false, projects && !base.empty);
    if (!base.project) return false;
    if (projects && base.unit && left.unit) base.unit->qlxSetId(left.unit->getId());
    return true;
}

// A unit its project lists but whose file could not be read is an error of that side, not an
// empty unit.
bool ComparisonOpening::checkMissingUnits()
{
    if (!projects || !m_params.m_withDescendants) return true;
    for (Side* side : allSides()) {
        if (!side->project || side->empty || side->unit != side->project.get()) continue;
        if (const std::string missing = ZVMissingUnits::describeFirst(*side->project); !missing.empty()) {
            notifyUser(missing, 2);
            return false;
        }
    }
    return true;
}

// The unit name given on the command line names every side's unit. The merged file's name, as its
// project lists it, is the given name's file part, with the side's extension when it has none
// (git's copies of a unit have other names).
void ComparisonOpening::nameUnitsAfterUserName()
{
    if (m_params.m_userName.empty()) return;
    const std::string fileName = std::filesystem::path(m_params.m_userName).filename().string();
    m_params.m_userName = CZeltaVineParams::GetUnitTitle(m_params.m_userName);
    const bool withExtension = fileName.find('.', 1) != std::string::npos;
    for (Side* side : allSides())
        CBrowserDoc::RenameLoadedUnit(side->unit, side->project.get(), m_params.m_userName,
                                      withExtension || side->extension == "." ? fileName : fileName + side->extension);
}

// Before the models go read-only: display names name the units that have no name.
void ComparisonOpening::nameUnnamedUnits()
{
    if (!usesDisplayNames() || !m_params.m_allowEmptyUnits) return;
    for (Side* side : allSides()) {
        if (!side->unit || (!side->unit->getName().empty() && !side->unit->getFileName().empty())) continue;
        if (side->unit->getName().empty()) side->unit->setName(CZeltaVineParams::GetUnitTitle(side->displayName));
        side->unit->setFileName(side->unit->getName());
    }
}

void ComparisonOpening::handModelsTo(CZeltaVineGUIManager& manager)
{
    // The manager's interface takes the models as plain pointers, and destroys them itself.
    IUnit* leftUnit = left.unit;
    IUnit* rightUnit = right.unit;
    IUnit* baseUnit = base.unit;
    manager.setComparedModels(left.project.release(), leftUnit, right.project.release(), rightUnit, baseAware,
                              base.project.release(), baseUnit);
    if (usesDisplayNames())
        manager.setFileNames(left.displayName, right.displayName, base.displayName, m_params.m_profiles);
    else
        manager.setFileNames(left.path, right.path, base.path, m_params.m_profiles);
    manager.setSideCaptions(m_params.m_aliasLeft, m_params.m_aliasRight, m_params.m_aliasBase);
}

std::vector<std::string> ComparisonOpening::comparedUnitNames(const CZeltaVineGUIManager& manager) const
{
    std::vector<std::string> names{manager.getLeftCaption() + emptyMark(left.empty), manager.getLeftFileName(),
                                   manager.getRightCaption() + emptyMark(right.empty), manager.getRightFileName()};
    if (m_params.m_baseAware) {
        names.push_back(manager.getBaseCaption() + emptyMark(base.empty));
        names.push_back(manager.getBaseFileName());
    }
    return names;
}

// Attributes left out of the comparison: the parameters' and the suppressions'.
void setAttributeFilter(CZeltaVineManager& manager, const CZeltaVineParams& params)
{
    std::string ignored = params.m_attr2Ignore;
    const std::string filter = manager.getStringProperty(IPN::ZeltaVine, "Suppressions", IPN::AttributesFilter);
    if (!filter.empty()) appendToList(ignored, filter);
    manager.setAttributeFilter(std::make_unique<IZVListAttributesSelector>(ignored));
}

// Tool mode. Our files are never restricted-edition ones and name no language.
void setToolMode()
{
    IToolMode::setToolSet(0);
    IToolMode::setReaderMode(false);
    IToolMode::setLang(0);
    CBrowserDoc::SetToolLanguage(kAnyLanguage, kAnyLanguage);
}

} // namespace

bool CBrowserDoc::OpenComparison(CZeltaVineParams& params)
{
    ComparisonOpening opening(params);
    if (!opening.checkComparedFiles()) return false;
    opening.decideBaseAwareness();
    opening.splitPaths();
    if (!opening.confirmLeftExtension()) return false;
    setToolMode();
    if (!opening.loadSides() || !opening.loadBase() || !opening.checkMissingUnits()) return false;
    opening.nameUnitsAfterUserName();
    opening.nameUnnamedUnits();
    opening.handModelsTo(m_manager);
    m_comparedUnits = opening.comparedUnitNames(m_manager);
    if (IZeltaVineEnvInterface* env = IZeltaVineEnvInterface::Instance())
        env->SetComparedUnitsFileNames(m_comparedUnits);
    setAttributeFilter(m_manager, params);
    // Empty units compare as units.
    m_manager.setUnitsCompare(params.m_allowEmptyUnits);
    return true;
}

void CBrowserDoc::resetProcessCaches() { doBaseAwareWhenEmptyBase().reset(); }

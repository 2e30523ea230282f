/*
 * Carries one comparison from the loaded sides to the written merge. setComparedModels stores the
 * projects and roots, createRoot pairs the three roots and hangs the tree below that node,
 * startMerge or decideAll puts decisions on the nodes, and applyMerge and writeMerge turn those
 * into a project. The steps after createRoot make the root themselves when it is absent, so only
 * the compared models have to be set beforehand. Settings lookups and text merge work through the
 * left project. A small process-wide state outlives the managers: settings read once, and a
 * suppression choice waiting for the next Session manager.
 */
#include "gemdi/engine/manager/CZeltaVineManager.h"

#include <algorithm>
#include <atomic>

#include "gemdi/engine/compare/CZVRenamePropagation.h"
#include "gemdi/engine/manager/CZVManagerFlagGuard.h"
#include "gemdi/engine/manager/CZeltaVineGUIManager.h"
#include "gemdi/engine/matching/CZVCmpNodeAggregateMatcher.h"
#include "gemdi/engine/matching/ZVMatchingEnvironment.h"
#include "gemdi/engine/manager/CZVSettingOverrides.h"
#include "gemdi/engine/text/CZVTextMergeTool.h"
#include "gemdi/engine/tree/IZVChildrenIterator.h"
#include "gemdi/engine/tree/IZVLinkNode.h"
#include "gemdi/engine/compare/IZVMetaAttributeSelector.h"
#include "gemdi/engine/tree/IZVTreeNode.h"
#include "gemdi/engine/tree/SZVCmpNode.h"
#include "gemdi/engine/tree/ZVDecisionsAhead.h"
#include "gemdi/engine/tree/ZVPoolTasks.h"
#include "gemdi/engine/manager/ZVEngineUtils.h"
#include "gemdi/engine/manager/ZVManagerMode.h"
#include "gemdi/engine/matching/ZVMatchingNames.h"
#include "gemdi/engine/manager/ZVStateChartMode.h"
#include "gemdi/engine/manager/ZVSettingsAccess.h"
#include "gemdi/engine/manager/ZVStrings.h"
#include "platform/repository/ATMQlIdManager.h"
#include "platform/repository/IPN.h"
#include "platform/repository/Metaclasses.h"
#include "platform/repository/PackedObject.h"
#include "platform/repository/UnitFormat.h"
#include "platform/repository/QlCast.h"
#include "platform/util/QlStrings.h"
#include "platform/util/QlWorkPool.h"

namespace {
// Not an owning pointer: setGlobal only stores it, and the destructor of the manager it names sets
// it back to null.
CZeltaVineManager* g_global = nullptr;

// Once-per-process reads of profile settings (keyed by nothing; stale when the profile changes:
// resetProcessCaches) and the pending suppression choice.
struct ProcessState {
    // Three states: -1 makes the next use read the setting, 0 and 1 are the remembered answer.
    // Assigning a fresh ProcessState brings -1 back.
    int ignoreOrder = -1;            // -1: not read yet
    int overrideSuppression = -1;
    // Tells whether a choice is waiting at all; the value beside it counts only while this is
    // true, so a waiting "false" differs from no choice.
    bool pendingSuppression = false;
    bool pendingSuppressionValue = false;
};
ProcessState& processState()
{
    static ProcessState state;
    return state;
}

// Remembers the first answer for the whole process, so a profile change shows only after
// resetProcessCaches.
bool overrideSuppressionOn()
{
    ProcessState& s = processState();
    if (s.overrideSuppression < 0)
        s.overrideSuppression = ZVSettingsAccess::isGeneralSettingOn("OverrideSuppressRenamePropagatedDiffs", false);
    return s.overrideSuppression != 0;
}
} // namespace

// The atomic increment gives managers made on different threads different numbers. The first one
// is 1, so 0 is free to mean "no comparison" in a cache.
static std::uint64_t nextManagerSerial()
{
    static std::atomic<std::uint64_t> last{0};
    return ++last;
}

CZeltaVineManager* CZeltaVineManager::getGlobal() { return g_global; }
void CZeltaVineManager::setGlobal(CZeltaVineManager* manager) { g_global = manager; }

namespace {
// The list is made at the first call, so another source file may register its cache from a static
// initializer, whatever order the files are initialized in.
std::vector<void (*)()>& processCacheResets()
{
    static std::vector<void (*)()> resets;
    return resets;
}
} // namespace

// Registering the same function again changes nothing, so callers need not remember whether they
// did. The list has no lock: registrations must not overlap each other or a reset.
void CZeltaVineManager::addProcessCache(void (*reset)())
{
    auto& resets = processCacheResets();
    if (std::find(resets.begin(), resets.end(), reset) == resets.end()) resets.push_back(reset);
}

// Runs the registered resets first, then the engine's own. Replacing the process state also drops
// a suppression choice still waiting, so setSuppressRenamePropagatedDiffsOverride has to be called
// after this, not before.
void CZeltaVineManager::resetProcessCaches()
{
    for (void (*reset)() : processCacheResets()) reset();
    processState() = ProcessState{};
    IZVTreeNode::resetSettingCaches();
    IZVLinkNode::resetSettings();
    IZVLinkNode::takeLostValues();
    CZVCmpNodeAggregateMatcher::resetSettings();
    ZVMatchingEnvironment::resetSettings();
    ZVStateChartMode::resetSetting();
    CZeltaVineGUIManager::resetProcessCaches();
}

// The answer is kept in this manager and resetProcessCaches does not touch it. Call it only after
// setComparedModels: an earlier call would fix an answer found without the left project's
// properties.
bool CZeltaVineManager::isGuidMatchingOn()
{
    if (!m_guidMatching) {
        const std::string rule = getStringProperty(IPN::ZeltaVine, IPN::General, ZVStr::ElementMatchRule);
        m_guidMatching = qlEqualsNoCase(rule, "Default");
    }
    return *m_guidMatching;
}

// The general setting outranks the argument: with it on, a call with false still stores true; with
// it off, the argument is stored as given. A second call before a manager takes the choice
// replaces the first.
void CZeltaVineManager::setSuppressRenamePropagatedDiffsOverride(bool on)
{
    ProcessState& s = processState();
    s.pendingSuppression = true;
    s.pendingSuppressionValue = overrideSuppressionOn() ? true : on;
}

// In a mode other than Session the suppression stays false and a waiting choice is left for a
// later Session manager. Without a waiting choice the setting is read here, while the left project
// is still null, so that project's properties cannot contribute.
CZeltaVineManager::CZeltaVineManager(std::uint32_t mode)
    : m_mode(mode), m_serial(nextManagerSerial()), m_attributeFilter(std::make_unique<IZVMetaAttributeSelector>())
{
    if (mode != ZVManagerMode::Session) return;
    ProcessState& s = processState();
    if (s.pendingSuppression) {
        m_suppressRenamePropagated = s.pendingSuppressionValue;
        // The choice serves one manager only; the next Session manager reads the setting again
        // unless a new choice was made.
        s.pendingSuppression = false;
    } else {
        m_suppressRenamePropagated =
            getBoolProperty(IPN::ZeltaVine, ZVStr::Suppressions, "SuppressRenamePropagatedDiffs", false);
    }
}

// Takes things down in order of dependence: nodes, then id managers and tools, then the projects
// whose elements the nodes refer to.
CZeltaVineManager::~CZeltaVineManager()
{
    if (g_global == this) g_global = nullptr;
    // The tree goes first, while every element it refers to is still alive; the registry is
    // emptied with it so that nothing points at a deleted node.
    clearRegistry();
    // The rename result was computed from the tree's nodes, so it goes before them.
    m_renameDiffs.reset();
    m_root.reset();
    // Inside a destructor the call reaches this class's reset, not an override, because the
    // derived part is already gone.
    reset();
    m_attributeFilter.reset();
    m_textMerge.reset();
    std::vector<IProject*> destroyed;
    // One project may stand on several sides or also be the merge project; the list of those
    // already handled keeps it from being deleted twice.
    auto destroyOnce = [&destroyed](IProject* project) {
        if (!project || std::find(destroyed.begin(), destroyed.end(), project) != destroyed.end()) return;
        destroyed.push_back(project);
        destroyProject(project);
    };
    // The compared projects belong to a mode-Session manager; the merge projects, which the
    // manager makes itself, always do.
    if (m_mode == ZVManagerMode::Session) {
        destroyOnce(m_leftProject);
        destroyOnce(m_rightProject);
        destroyOnce(m_baseProject);
        m_leftProject = m_rightProject = m_baseProject = nullptr;
        m_leftRoot = m_rightRoot = m_baseRoot = nullptr;
        m_baseAware = false;
    } else {
        // Outside mode Session the sides belong to the caller. Listing them as already destroyed
        // makes destroyOnce pass over them even if one of them also serves as the merge project.
        destroyed = {m_leftProject, m_rightProject, m_baseProject};
    }
    // The two differ when setMergeProject put in another project; whatever is still installed at
    // this point is destroyed along with the kept one.
    if (m_mergeProject != m_keptMergeProject) destroyOnce(m_mergeProject);
    destroyOnce(m_keptMergeProject);
    m_mergeProject = m_keptMergeProject = nullptr;
}

IZVOptionalHandler* CZeltaVineManager::getOptionalHandler() { return nullptr; }

// Uninstalls the active id manager only if it is one of this manager's two, so that one installed
// by another comparison stays. This has to come before the release, or the active pointer would
// refer to a deleted object.
void CZeltaVineManager::reset()
{
    ATMQlIdManager* active = ATMQlIdManager::getATMQlIdManager();
    if (!active || active == m_leftIdManager.get() || active == m_rightIdManager.get())
        ATMQlIdManager::setATMQlIdManager(nullptr);
    m_leftIdManager.reset();
    m_rightIdManager.reset();
}

void CZeltaVineManager::setMergeModified(bool) {}

std::string CZeltaVineManager::getMatchingName(IDObject* element, IDObject* context1, IDObject* context2)
{
    ZVMatchingNames::Options options;
    options.mode = m_mode;
    options.serverMode = m_serverMode;
    return ZVMatchingNames::getMatchingName(element, context1, context2, options);
}

// Without a node the element counts as undecided; the element itself plays no part here.
bool CZeltaVineManager::isDecided(IDObject*, IZVTreeNode* node)
{
    return node && node->getMergeDecision() != enumZVMergeSide::None;
}

// The setting says the opposite of the answer: "ignore" off is stored as 0 and gives true, on is
// stored as 1 and gives false. It is read once per process, not per comparison or element.
bool CZeltaVineManager::isOrderSignificant(IDObject*)
{
    ProcessState& s = processState();
    if (s.ignoreOrder < 0) s.ignoreOrder = ZVSettingsAccess::isGeneralSettingOn(ZVStr::IgnoreOrderDuringDiff, false);
    return s.ignoreOrder == 0;
}

std::unique_ptr<IZVChildrenIterator> CZeltaVineManager::newChildrenIterator(IZVTreeNode* node)
{
    return std::make_unique<IZVChildrenIterator>(node, IZVChildrenIterator::ChildrenOnly);
}

namespace {
// Fewer elements are marked read-only on the calling thread: starting threads costs more.
constexpr std::size_t kReadOnlyPoolElements = 65536;
} // namespace

// Stores the sides and marks their elements read-only. A null project is skipped, so a comparison
// without a base passes null there. An existing tree is not rebuilt; that takes a createRoot call.
void CZeltaVineManager::setComparedModels(IProject* leftProject, IDObject* leftRoot, IProject* rightProject,
                                          IDObject* rightRoot, bool baseAware, IProject* baseProject,
                                          IDObject* baseRoot)
{
    m_leftProject = leftProject;
    m_leftRoot = leftRoot;
    m_rightProject = rightProject;
    m_rightRoot = rightRoot;
    m_baseAware = baseAware;
    m_baseProject = baseProject;
    m_baseRoot = baseRoot;
    std::vector<IDObject*> units;
    std::size_t elements = 0;
    for (IProject* project : {leftProject, rightProject, baseProject}) {
        if (!project) continue;
        // The current project changes with each pass and is not put back here: the last side
        // given, in the order left, right, base, is the last one set.
        CurrentProject::setProject(project);
        project->setReadOnly(true);
        for (const auto& unit : project->aggregates()) units.push_back(unit.get());
        elements += project->idManager().size();
    }
    // Big models: every element of three sides is marked, a top-level element's subtree a task
    // each (the flags are each element's own).
    const unsigned threads = QlWorkPool::usableCores();
    // The count is the sum over all sides: 30000 + 30000 elements without a base make 60000 and
    // stay on this thread, while 40000 + 40000 make 80000 and use the pool if there are at least
    // two cores.
    if (threads < 2 || elements < kReadOnlyPoolElements) {
        for (IDObject* unit : units) setReadOnlyRecursive(unit, true);
        return;
    }
    QlWorkPool pool(threads);
    // Each task has its own top-level element, and the subtrees do not overlap, so no two threads
    // write the same element's flag.
    ZVPoolTasks::run(pool, units.size(), [&](std::size_t i, unsigned) { setReadOnlyRecursive(units[i], true); });
}

void CZeltaVineManager::setFileNames(std::string left, std::string right, std::string base, std::string profilesFile)
{
    m_leftFileName = std::move(left);
    m_rightFileName = std::move(right);
    m_baseFileName = std::move(base);
    m_profilesFileName = std::move(profilesFile);
}

// The id managers exist only after prepareMergeProject. Before that, or after reset, this installs
// null while still answering the project.
IProject* CZeltaVineManager::activateSide(bool left)
{
    ATMQlIdManager::setATMQlIdManager(left ? m_leftIdManager.get() : m_rightIdManager.get());
    return left ? m_leftProject : m_rightProject;
}

// Node pointers obtained from an earlier root are invalid after this call.
IZVTreeNode* CZeltaVineManager::createRoot()
{
    // A second root replaces the first: its nodes leave the registry before they go.
    clearRegistry();
    m_renameDiffs.reset();
    m_root.reset();
    // The new tree starts as just its root, so initDecisions must not take it for a complete one
    // until noteWholeTreeBuilt is called again.
    m_wholeTreeBuilt = false;
    // Whole models compared: the registry gets the size a whole tree needs at once, every
    // element being registered under its node.
    std::size_t elements = 0;
    // A side counts only when its root is the project itself. Projects of 1000 and 1200 elements
    // without a base reserve 2200; when single units are compared the sum is 0, since the
    // project's size would say nothing about the tree.
    for (auto [project, root] : {std::pair{m_leftProject, m_leftRoot}, std::pair{m_rightProject, m_rightRoot},
                                 std::pair{m_baseProject, m_baseRoot}})
        if (project && root == project) elements += project->idManager().size();
    reserveRegistry(elements);
    // The roots form one match as they are, without a matching step, even if their names or ids
    // differ.
    SZVCmpNode match{IZVCmpObject(m_leftRoot), IZVCmpObject(m_rightRoot), IZVCmpObject(m_baseRoot)};
    m_root = createNode(match, nullptr);
    // Has to follow the assignment of m_root, which the rename search starts from.
    if (m_suppressRenamePropagated) suppressRenamePropagatedDiffs();
    return m_root.get();
}

// The lookup handed over builds missing nodes on the way, so the search may enlarge the tree.
// Needs an existing root.
void CZeltaVineManager::suppressRenamePropagatedDiffs()
{
    m_renameDiffs = CZVRenamePropagation::suppressRenamePropagatedDiffs(
        m_root.get(), [this](IDObject* element) { return findNode(IZVCmpObject(element)); });
}

bool CZeltaVineManager::isRenamePropagatedDiff(const IZVTreeNode* node, std::string_view left,
                                               std::string_view right, bool isName) const
{
    return m_renameDiffs && m_renameDiffs->isRenamePropagatedDiff(node, left, right, isName);
}

// The tool keeps the left project of the first call; setComparedModels does not replace it later.
CZVTextMergeTool& CZeltaVineManager::textMerge()
{
    if (!m_textMerge) m_textMerge = std::make_unique<CZVTextMergeTool>(m_leftProject);
    return *m_textMerge;
}

bool CZeltaVineManager::isTextZeltaVineEnabled() { return textMerge().isTextZeltaVineEnabled(); }

bool CZeltaVineManager::isAutoMergeableAttribute(std::string_view name)
{
    return textMerge().isAutoMergeableAttribute(name);
}

bool CZeltaVineManager::autoTextMergeAttribute(std::string_view name, std::string_view left, std::string_view right,
                                               std::string_view base)
{
    return textMerge().autoTextMergeAttribute(name, left, right, base);
}

bool CZeltaVineManager::textMergeAttribute(std::string_view name, std::string_view left, std::string_view right,
                                           std::string_view base, std::string& merged)
{
    return textMerge().textMergeAttribute(name, left, right, base, merged);
}

void CZeltaVineManager::getTextZeltaVineSetting(std::string& out, std::string_view key)
{
    textMerge().getTextZeltaVineSetting(out, key);
}

bool CZeltaVineManager::makeTextMergeFileSet(std::string_view name, SZVTextMergeFileSet& files)
{
    return textMerge().makeTextMergeFileSet(name, files);
}

IZVTreeNode* CZeltaVineManager::findNode(const IZVCmpObject& reference) { return findOrBuildNode(reference, m_mode); }

// May be called repeatedly: the merge project is made once, and not at all if setMergeProject
// supplied one, while both id managers are new each time. They are not active until activateSide
// installs one.
void CZeltaVineManager::prepareMergeProject()
{
    if (!m_keptMergeProject && !m_mergeProject) {
        IProject* project = createEmptyProject();
        m_keptMergeProject = m_mergeProject = project;
        CurrentProject::setProject(project);
        loadProfilesFile(project, m_profilesFileName);
        project->setStub(true);
    }
    // Virtual: in a derived manager this also clears what its override clears. It comes before the
    // new id managers are assigned because it would release them.
    reset();
    m_leftIdManager = std::make_unique<ATMQlIdManager>();
    m_rightIdManager = std::make_unique<ATMQlIdManager>();
}

// The caller owns the result. It gets a fresh id, so two empty projects never share one.
IProject* CZeltaVineManager::createEmptyProject()
{
    auto* project = new IProject();
    project->qlxSetId(QlId::newUUID());
    ISubsystem* package = project->ensureDefaultSubsystem();
    package->setName(ZVStr::TempDefault);
    if (IComponent* component = project->getComponent()) component->setName(ZVStr::TempDefaultComponent);
    project->setUR(false);
    return project;
}

IDObject* CZeltaVineManager::findMergedById(const QlId& id) const
{
    return m_mergeProject ? m_mergeProject->findById(id) : nullptr;
}

// Works through the id alone: it finds a merged copy as long as that copy carries the id of its
// source element.
IDObject* CZeltaVineManager::findMergedCounterpart(const IDObject* element) const
{
    return element ? findMergedById(element->getID()) : nullptr;
}

IDObject* CZeltaVineManager::findGlobalMergedCounterpart(const IDObject* element)
{
    const CZeltaVineManager* manager = getGlobal();
    return manager ? manager->findMergedCounterpart(element) : nullptr;
}

// An element without a save unit gives an empty name. The compared roots give the names from
// setFileNames instead of their own path; if one unit is the root of two sides, the left name
// wins, then the right.
void CZeltaVineManager::getElementFileName(std::string& out, const IDObject* element) const
{
    out.clear();
    if (!element) return;
    IUnit* unit = element->getSaveUnit();
    if (!unit) return;
    if (unit == m_leftRoot)
        out = m_leftFileName;
    else if (unit == m_rightRoot)
        out = m_rightFileName;
    else if (unit == m_baseRoot)
        out = m_baseFileName;
    else
        out = unit->getFullFileName();
}

void CZeltaVineManager::unpackElement(IDObject* element, const PackedObject& packed)
{
    if (element) element->unpack(packed, 1, int(m_mode));
}

// With the filter set to null no attribute is selected, rather than all of them.
bool CZeltaVineManager::isAttributeSelected(std::string_view name) const
{
    return m_attributeFilter && m_attributeFilter->isSelected(name);
}

void CZeltaVineManager::setAttributeFilter(std::unique_ptr<IZVMetaAttributeSelector> filter)
{
    m_attributeFilter = std::move(filter);
}

bool CZeltaVineManager::isReservedAttributeName(std::string_view name)
{
    return name == ZVStr::Name || name == ZVStr::Id || name == ZVStr::FileName || name == ZVStr::PersistAs ||
           name == ZVStr::IsReference;
}

void CZeltaVineManager::setSettingOverride(std::string_view key, std::string_view value)
{
    CZVSettingOverrides::set(key, value);
}

// Looks at the left project whichever side the caller is working on, so both sides are treated by
// the same settings.
bool CZeltaVineManager::getBoolProperty(std::string_view subject, std::string_view section, std::string_view key,
                                        bool def, bool projectOnly) const
{
    return ZVSettingsAccess::getBoolProperty(m_leftProject, subject, section, key, def, projectOnly);
}

std::uint32_t CZeltaVineManager::getColorProperty(std::string_view subject, std::string_view section,
                                                  std::string_view key, std::uint32_t def, bool projectOnly) const
{
    return ZVSettingsAccess::getColorProperty(m_leftProject, subject, section, key, def, projectOnly);
}

void CZeltaVineManager::getStringProperty(std::string& out, std::string_view subject, std::string_view section,
                                          std::string_view key, bool projectOnly) const
{
    ZVSettingsAccess::getStringProperty(m_leftProject, out, subject, section, key, projectOnly);
}

std::string CZeltaVineManager::getStringProperty(std::string_view subject, std::string_view section,
                                                 std::string_view key, bool projectOnly) const
{
    std::string out;
    getStringProperty(out, subject, section, key, projectOnly);
    return out;
}

void CZeltaVineManager::startMerge(bool automatic, bool ignoreGraphics)
{
    IZVTreeNode* root = m_root ? m_root.get() : createRoot();
    setStateFlags(ZVManagerFlag::MergeStarted);
    if (root) initDecisions(*root, automatic, ignoreGraphics);
}

// The pool is used only for the root of a tree known to be complete; a subtree or a partly built
// tree goes through the plain walk. So does a complete tree when initDecisionOnPool answers false.
void CZeltaVineManager::initDecisions(IZVTreeNode& root, bool automatic, bool ignoreGraphics)
{
    const bool built = m_wholeTreeBuilt && &root == m_root.get();
    if (!built || !ZVDecisionsAhead::initDecisionOnPool(root, *this, automatic, ignoreGraphics))
        root.initDecision(automatic, ignoreGraphics);
}

void CZeltaVineManager::decideAll(enumZVMergeSide decision, bool ignoreGraphics)
{
    IZVTreeNode* root = m_root ? m_root.get() : createRoot();
    if (root) root->decideRecursively(decision, ignoreGraphics);
}

// Without a tree there is nothing to disagree, so the answer is TakeLeft; no root is made just to
// ask.
enumZVMergeSide CZeltaVineManager::checkDecisionsConsistent()
{
    return m_root ? m_root->checkDecisionsConsistent() : enumZVMergeSide::TakeLeft;
}

IZVTreeNode* CZeltaVineManager::findInconsistency() { return m_root ? m_root->findInconsistency() : nullptr; }

// The root is made before the guard, so creating it does not run under the BuildingResult flag;
// the guard then lasts until the merge has returned.
IDObject* CZeltaVineManager::applyMerge()
{
    IZVTreeNode* root = m_root ? m_root.get() : createRoot();
    CZVManagerFlagGuard building(ZVManagerFlag::BuildingResult);
    return root ? root->applyMergeOfElement() : nullptr;
}

// Keeps the map one step deep. If ids A and B were renewed to X, and X is then paired with C and
// renewed to Y, the entry for Y is A and C, not X and C.
void CZeltaVineManager::noteRenewedId(const QlId& renewed, const QlId& leftId, const QlId& rightId)
{
    // An item renewed twice keeps the ids it was read with.
    auto earlier = [&](const QlId& id, bool left) {
        // An id that was never renewed stands for itself.
        const auto it = m_renewedIds.find(id);
        return it == m_renewedIds.end() ? id : left ? it->second.first : it->second.second;
    };
    m_renewedIds[renewed] = {earlier(leftId, true), earlier(rightId, false)};
}

// Works in two passes: the tree tells which side each merged element came from, then the result's
// elements with a renewed id get that side's id. Needs the tree that produced the result.
void CZeltaVineManager::restoreRenewedIds(IDObject* result)
{
    if (m_renewedIds.empty() || !result || !m_root) return;
    // The side each merged element was taken from: its own node's, else that of the nearest owner
    // with a node (an item that came with its diagram's copy).
    std::unordered_map<const IDObject*, bool> takesLeft;
    std::vector<IZVTreeNode*> nodes{m_root.get()};
    while (!nodes.empty()) {
        IZVTreeNode* node = nodes.back();
        nodes.pop_back();
        // If two nodes share a merged element, emplace keeps the side of the node visited first.
        if (IDObject* merged = node->getMergedElement()) takesLeft.emplace(merged, node->isLeftTaken());
        for (const auto& child : node->getChildren()) nodes.push_back(child.get());
    }
    std::vector<IDObject*> elements{result};
    while (!elements.empty()) {
        IDObject* element = elements.back();
        elements.pop_back();
        // Children are queued before the id check, so an element that was not renewed still has
        // its subtree searched.
        for (const auto& child : element->aggregates()) elements.push_back(child.get());
        const auto renewed = m_renewedIds.find(element->getID());
        if (renewed == m_renewedIds.end()) continue;
        bool left = true;
        // Starts at the element itself and climbs. For an item without a node inside a diagram
        // taken from the right, the diagram's entry answers false and the item gets its right id;
        // if no owner has an entry, left stands.
        for (const IDObject* owner = element; owner; owner = owner->getOwner())
            if (const auto taken = takesLeft.find(owner); taken != takesLeft.end()) {
                left = taken->second;
                break;
            }
        setElementId(element, left ? renewed->second.first : renewed->second.second);
    }
}

// Here the side is given, so no tree is needed. The caller must pass the answer to
// putBackRenewedIds after writing, or the elements keep ids that the renewed-id map does not know.
std::vector<std::pair<IDObject*, QlId>> CZeltaVineManager::restoreRenewedIdsOfSide(IDObject* unit, bool left)
{
    std::vector<std::pair<IDObject*, QlId>> restored;
    if (m_renewedIds.empty()) return restored;
    std::vector<IDObject*> elements{unit};
    while (!elements.empty()) {
        IDObject* element = elements.back();
        elements.pop_back();
        if (!element) continue;
        for (const auto& child : element->aggregates()) elements.push_back(child.get());
        const auto renewed = m_renewedIds.find(element->getID());
        if (renewed == m_renewedIds.end()) continue;
        // Only a change that setElementId reports as done is recorded, so putting back touches no
        // element that kept its renewed id.
        if (setElementId(element, left ? renewed->second.first : renewed->second.second))
            restored.emplace_back(element, renewed->first);
    }
    return restored;
}

// The elements must still exist: the list holds plain pointers to them.
void CZeltaVineManager::putBackRenewedIds(const std::vector<std::pair<IDObject*, QlId>>& renewed)
{
    for (const auto& [element, id] : renewed) setElementId(element, id);
}

// A merge already applied is written as it stands, so decisions changed since then do not enter
// the file.
bool CZeltaVineManager::writeMerge(const std::string& projectFile, FormatVersion version)
{
    IDObject* merged = m_root && m_root->isApplied() ? m_root->getMergedElement() : applyMerge();
    if (!merged) return false;
    // The merged root of two projects is the project to write; below projects, the merge project.
    IProject* project = qlCast<IProject>(merged);
    if (!project) project = m_mergeProject;
    if (!project) return false;
    // Changes the project in memory, not only the file: afterwards its items carry their side's
    // ids, and a search by a renewed id no longer finds them.
    restoreRenewedIds(project);
    CurrentProject::qlxWriteProject(*project, projectFile, version);
    return true;
}

#pragma once
// One comparison: the compared projects and roots of the left, right and base side, the
// project that receives the merge, the mode and state flags, the file names, the root of the
// comparison tree and the attribute filters. It is also the node factory and registry.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "gemdi/engine/manager/IZVComparisonCache.h"
#include "gemdi/engine/tree/IZVFactory.h"
#include "gemdi/engine/manager/ZVManagerMode.h"
#include "platform/repository/QlId.h"

class ATMQlIdManager;
class CZVRenamePropagation;
class CZVTextMergeTool;
class IDObject;
class IProject;
class IZVChildrenIterator;
class IZVCmpObject;
class IZVMetaAttributeSelector;
class IZVOptionalHandler;
class IZVTreeNode;
class PackedObject;
struct SZVTextMergeFileSet;
enum class FormatVersion;
enum class enumZVMergeSide : std::uint32_t;

class CZeltaVineManager : public IZVFactory {
public:
    explicit CZeltaVineManager(std::uint32_t mode);
    virtual ~CZeltaVineManager();

    // The manager of the open comparison (set by its owner; cleared when that manager goes).
    static CZeltaVineManager* getGlobal();
    static void setGlobal(CZeltaVineManager* manager);

    virtual IZVOptionalHandler* getOptionalHandler();
    // Releases both id managers and uninstalls the active one.
    virtual void reset();
    virtual void fixReferencesAfterLoad() = 0;
    virtual void addUnit(bool left, IDObject* element) = 0;
    virtual void setMergeModified(bool modified);
    // The key under which an element is matched; the contexts are its owners on the other sides.
    virtual std::string getMatchingName(IDObject* element, IDObject* context1, IDObject* context2);
    virtual bool isDecided(IDObject* element, IZVTreeNode* node);
    virtual bool isOrderSignificant(IDObject* element);
    // A children-only iterator on node, owned by the caller.
    virtual std::unique_ptr<IZVChildrenIterator> newChildrenIterator(IZVTreeNode* node);

    // In mode Session the manager owns the given projects from here on and destroys them.
    void setComparedModels(IProject* leftProject, IDObject* leftRoot, IProject* rightProject, IDObject* rightRoot,
                           bool baseAware, IProject* baseProject, IDObject* baseRoot);
    void setFileNames(std::string left, std::string right, std::string base, std::string profilesFile);
    void setServerMode(bool on) { m_serverMode = on; }
    bool isServerMode() const { return m_serverMode; }
    std::uint32_t getMode() const { return m_mode; }
    // Tells comparisons apart for caches kept per comparison outside the manager; never reused.
    std::uint64_t getSerial() const { return m_serial; }
    bool isMode(std::uint32_t mode) const { return m_mode == mode; }
    bool isBaseAware() const { return m_baseAware; }
    void setStateFlags(std::uint32_t bits) { m_stateFlags |= bits; }
    void clearStateFlags(std::uint32_t bits) { m_stateFlags &= ~bits; }
    bool testStateFlags(std::uint32_t bits) const { return (m_stateFlags & bits) != 0; }

    IProject* getBaseProject() const { return m_baseProject; }
    IProject* getLeftProject() const { return m_leftProject; }
    IProject* getRightProject() const { return m_rightProject; }
    IProject* getMergeProject() const { return m_mergeProject; }
    IProject* getKeptMergeProject() const { return m_keptMergeProject; }
    // Replaces the project that receives the merge (the kept one stays); see CZVScratchResultScope.
    void setMergeProject(IProject* project) { m_mergeProject = project; }
    IDObject* getBaseRoot() const { return m_baseRoot; }
    IDObject* getLeftRoot() const { return m_leftRoot; }
    IDObject* getRightRoot() const { return m_rightRoot; }
    const std::string& getBaseFileName() const { return m_baseFileName; }
    const std::string& getLeftFileName() const { return m_leftFileName; }
    const std::string& getRightFileName() const { return m_rightFileName; }
    const std::string& getProfilesFileName() const { return m_profilesFileName; }
    IZVTreeNode* getRoot() const { return m_root.get(); }

    // Installs the side's id manager as the active one and answers the side's project.
    IProject* activateSide(bool left);
    IZVTreeNode* createRoot();
    // The node of the referenced element, building the tree down to it.
    IZVTreeNode* findNode(const IZVCmpObject& reference);
    // The registered node of the element (nothing is built).
    using IZVFactory::findNode;
    void prepareMergeProject();
    static IProject* createEmptyProject();
    IDObject* findMergedById(const QlId& id) const;
    IDObject* findMergedCounterpart(const IDObject* element) const;
    // The same in the global manager's merge project; null without a global manager.
    static IDObject* findGlobalMergedCounterpart(const IDObject* element);
    void getElementFileName(std::string& out, const IDObject* element) const;
    void unpackElement(IDObject* element, const PackedObject& packed);

    bool isAttributeSelected(std::string_view name) const;
    void setAttributeFilter(std::unique_ptr<IZVMetaAttributeSelector> filter);
    static bool isReservedAttributeName(std::string_view name);
    bool isSuppressRenamePropagatedDiffs() const { return m_suppressRenamePropagated; }
    // Pending suppression choice for the next manager made in mode Session.
    static void setSuppressRenamePropagatedDiffsOverride(bool on);
    // Collects the renames that explain other differences (run by createRoot when suppressing).
    void suppressRenamePropagatedDiffs();
    bool isRenamePropagatedDiff(const IZVTreeNode* node, std::string_view left, std::string_view right,
                                bool isName) const;
    const CZVRenamePropagation* getRenameDiffs() const { return m_renameDiffs.get(); }

    // Text merge of attribute values, made on first use with the left project's settings.
    CZVTextMergeTool& textMerge();
    bool isTextZeltaVineEnabled();
    bool isAutoMergeableAttribute(std::string_view name);
    bool autoTextMergeAttribute(std::string_view name, std::string_view left, std::string_view right,
                                std::string_view base);
    bool textMergeAttribute(std::string_view name, std::string_view left, std::string_view right,
                            std::string_view base, std::string& merged);
    void getTextZeltaVineSetting(std::string& out, std::string_view key);
    bool makeTextMergeFileSet(std::string_view name, SZVTextMergeFileSet& files);

    // Settings: overrides, then the profile, then the left project's properties, then the default.
    static void setSettingOverride(std::string_view key, std::string_view value);
    bool getBoolProperty(std::string_view subject, std::string_view section, std::string_view key, bool def,
                         bool projectOnly = false) const;
    std::uint32_t getColorProperty(std::string_view subject, std::string_view section, std::string_view key,
                                   std::uint32_t def, bool projectOnly = false) const;
    void getStringProperty(std::string& out, std::string_view subject, std::string_view section,
                           std::string_view key, bool projectOnly = false) const;
    std::string getStringProperty(std::string_view subject, std::string_view section, std::string_view key,
                                  bool projectOnly = false) const;

    // The merge of the whole tree (the root is made first when there is none). These walk and
    // grow the whole tree: a caller with a big model holds a HeapPrefaulter around them (the
    // engine starts no thread of its own).
    // Marks the merge started and gives every node its first decision; automatic takes the
    // side each status names.
    void startMerge(bool automatic, bool ignoreGraphics = false);
    // root.initDecision(automatic, ignoreGraphics); for the root of a tree built whole, with its
    // subtrees decided on the pool's threads (ZVDecisionsAhead).
    void initDecisions(IZVTreeNode& root, bool automatic, bool ignoreGraphics);
    // Called by ZVTreeBuildPhases::buildWholeTree once every node of the root's tree is built.
    void noteWholeTreeBuilt() { m_wholeTreeBuilt = true; }
    bool isWholeTreeBuilt() const { return m_wholeTreeBuilt; }
    // Takes decision on every differing node that is still undecided.
    void decideAll(enumZVMergeSide decision, bool ignoreGraphics = false);
    // The one decision the tree agrees on (TakeLeft when none fixes one); None when they differ.
    enumZVMergeSide checkDecisionsConsistent();
    // The first node whose excluded type an included node uses (the user is told); null when none.
    IZVTreeNode* findInconsistency();
    // Builds the merge into the merge project as a save builds its result; the merged root, null
    // when the merge stopped.
    IDObject* applyMerge();
    // Writes the merged project (applying first when nothing was applied); false when there is
    // nothing to write. Throws UnitFormatError when writing fails.
    bool writeMerge(const std::string& projectFile, FormatVersion version);

    // Graphic items that pairing gave a fresh id keep their own ids in the written merge: the
    // renewed id and each side's id (the same for an item of one side). The merge's copy of such
    // an item takes the id of the side its node takes, once the result is built.
    void noteRenewedId(const QlId& renewed, const QlId& leftId, const QlId& rightId);
    void restoreRenewedIds(IDObject* result);
    // The same for a side's own elements while that side is written as it is; answers the
    // elements with their renewed ids, to be given back with putBackRenewedIds.
    std::vector<std::pair<IDObject*, QlId>> restoreRenewedIdsOfSide(IDObject* unit, bool left);
    static void putBackRenewedIds(const std::vector<std::pair<IDObject*, QlId>>& renewed);

    // "ElementMatchRule" is "Default" (any case): renamed elements pair by GUID. Read from the
    // settings chain (the left project's properties too) at the first use, once per comparison.
    bool isGuidMatchingOn();

    // Empties every process-wide and per-thread cache that a later comparison could find stale
    // (settings read once per process from the profile); the others say beside them why they
    // never need it. Automation and tests run several comparisons in one process.
    static void resetProcessCaches();
    // A layer above the engine keeps a once-per-process cache that resetProcessCaches empties too.
    static void addProcessCache(void (*reset)());

    // The settings the layers above cache for this comparison (null until they load them).
    IZVComparisonCache* getSettingsCache() const { return m_settingsCache.get(); }
    void setSettingsCache(std::unique_ptr<IZVComparisonCache> cache) { m_settingsCache = std::move(cache); }

private:
    std::unique_ptr<IZVComparisonCache> m_settingsCache;
    std::uint32_t m_mode;
    std::uint64_t m_serial;
    bool m_baseAware = false;
    bool m_suppressRenamePropagated = false;
    bool m_serverMode = false;
    std::uint32_t m_stateFlags = 0;
    IProject* m_baseProject = nullptr;
    IProject* m_leftProject = nullptr;
    IProject* m_rightProject = nullptr;
    IProject* m_keptMergeProject = nullptr;
    IProject* m_mergeProject = nullptr;
    std::unique_ptr<ATMQlIdManager> m_leftIdManager;
    std::unique_ptr<ATMQlIdManager> m_rightIdManager;
    IDObject* m_baseRoot = nullptr;
    IDObject* m_leftRoot = nullptr;
    IDObject* m_rightRoot = nullptr;
    std::unique_ptr<CZVRenamePropagation> m_renameDiffs;
    std::string m_profilesFileName;
    std::string m_baseFileName;
    std::string m_leftFileName;
    std::string m_rightFileName;
    std::unique_ptr<IZVTreeNode> m_root;
    bool m_wholeTreeBuilt = false;   // every node of m_root's tree is built
    std::unique_ptr<IZVMetaAttributeSelector> m_attributeFilter;
    std::unique_ptr<CZVTextMergeTool> m_textMerge;
    std::optional<bool> m_guidMatching;   // "ElementMatchRule", read on first use
    std::unordered_map<QlId, std::pair<QlId, QlId>> m_renewedIds;   // renewed id: left and right ids
};

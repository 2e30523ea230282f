#pragma once
// A node of the comparison tree: one per compared element (or, for a link node, per
// compared reference value). It owns its children and link nodes, its attribute rows with
// their difference records and decisions, and the caches of its difference status.
// Children and link nodes are built once, lazily, when a children iterator first walks them.
#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "gemdi/engine/tree/CMapAssociations.h"
#include "gemdi/engine/compare/CZVAttrModifications.h"
#include "gemdi/engine/compare/CZVAttrRows.h"
#include "gemdi/engine/tree/IZVCmpObject.h"
#include "gemdi/engine/compare/SZVModification.h"

class CZVMergedIds;
class IDObject;
class IHandle;
class IProject;
class IZVAbstractMergePolicy;
class PackedObject;
class PackedObjectHolder;
struct SZVCmpNode;
namespace ZVReferenceOrder {
struct Texts;
}

class IZVTreeNode {
public:
    using Children = std::vector<std::unique_ptr<IZVTreeNode>>;
    using IdMap = CZVMergedIds;

    IZVTreeNode(IZVTreeNode* parent, const IZVCmpObject& base);
    virtual ~IZVTreeNode();
    IZVTreeNode(const IZVTreeNode&) = delete;
    IZVTreeNode& operator=(const IZVTreeNode&) = delete;

    // Virtual operations, in their fixed order, under headings that name their group (structure,
    // status, decisions, merge, queries). Each line says what the base does (what the classes
    // below do, for a pure one) and who calls it.

    // -- structure
    // Appends child to the children. Called by attachToParent.
    virtual void addChild(std::unique_ptr<IZVTreeNode> child);

    // -- merge
    // canMergeAttributes and not isAttributeExcludedFromMerge. Called by IZVTNDouble::classifyDifference.
    virtual bool isAttributeMergeable(const std::string& name);

    // -- decisions
    // Open status here and in every child, cached per ignoreGraphics. Called recursively and by link nodes.
    virtual bool isAutoMergeable(bool ignoreGraphics);
    // Always true. No caller in the engine.
    virtual bool canTakeDecision(enumZVMergeSide decision, bool notify);
    // Every resolved one-sided link node decided as decision. Called by propagateDecisionUp.
    virtual bool areAllChildrenDecidedAs(enumZVMergeSide decision);

    // -- merge
    // Forgets that the subtree was applied. Called on the root by CZVScratchResultScope when it ends.
    virtual void resetApplied();
    // setDecision, then createMergedElement. No caller in the engine.
    virtual void decideAndApply(enumZVMergeSide decision);

    // -- decisions
    // Passes the merge start to children and links, then drops resolved pending children. From startMerge.
    virtual void initDecision(bool automatic, bool ignoreGraphics);

    // -- merge
    // Makes this node's merged element once and answers it. Called by applyMergeOfElement and parents.
    virtual IDObject* createMergedElement() = 0;
    // Whether createMergedElement may run on a pool thread: the base says no; the engine's pair,
    // one-sided and link nodes say yes for themselves, not for a subclass that merges otherwise.
    // Called by ZVParallelMerge.
    virtual bool mergesOnAnyThread() const;
    // Whether the children may make their merged elements before this node makes its own, as a
    // reference to them can make them on one thread: nodes that merge on any thread and plain
    // packages and projects say yes.
    virtual bool mergesChildrenApart() const { return mergesOnAnyThread(); }
    // Whether initDecision asks each child's initDecision once, with its own arguments, and reads
    // nothing a child's decisions change: the children may be decided ahead (ZVDecisionsAhead).
    virtual bool decidesChildrenAlike() const { return false; }
    // Whether making the merged element first includes nodes left out so far.
    virtual bool includesMoreWhenMerged() { return false; }

    // -- queries
    // The left, right and base ends. Called by the factory, link nodes, rename pruning and merge policies.
    virtual void getSides(SZVCmpNode& out) const = 0;
    // The node's element (a pair's left one; nothing for a link). Called by getNodeElement, isInStatechart.
    virtual void getElement(IZVCmpObject& out) const = 0;

    // -- status
    // Computes the rows when not yet done, then getStatus. Called by decideRecursively.
    virtual SZVModification refreshStatus(bool ignoreGraphics);

    // -- merge
    // The merged element once applied, else null. Called by writeMerge, the GUI manager and parents.
    virtual IDObject* getMergedElement();

    // -- status
    // Own status, cached per ignoreGraphics: None when isEqual, else Conflict. Called by getCombinedStatus.
    virtual SZVModification getStatus(bool ignoreGraphics);

    // -- queries
    // 0 for the left side, 1 for the right (a pair answers 0). Called by getEffectiveDecision, the dump.
    virtual std::uint32_t getSide() const = 0;

    // -- merge
    // Always false. Called by isAttributeMergeable, putAttributeValues and takeMergedId.
    virtual bool isAttributeExcludedFromMerge(const std::string& name);

    // -- decisions
    // Decided, with no pending children or attributes. Called by the decision walks and the dump.
    virtual bool isResolved();

    // -- queries
    // Always false. No caller in the engine.
    virtual bool queryFlag18();

    // -- decisions
    // Children decided differently, or attribute decisions of its own. Called by the dump.
    virtual bool hasMixedDecisions();
    // Resolved with no pending attributes, its link nodes too. Called by markChildPending.
    virtual bool isResolvedRecursive();
    // The decision is not TakeRight. Called by createMergedElement to choose the side it copies.
    virtual bool isLeftTaken();
    // Includes this node and its ancestors. Called by IZVTNSingle::include and setMergePolicy.
    virtual void markIncluded();

    // -- status
    // Nothing (no rows). Called once by CZVAttrModifications::ensureComputed to fill rows and records.
    virtual void computeAttributeDifferences();
    // Reads the attribute of element again into its row. No caller in the engine.
    virtual void refreshShownValue(const std::string& name, IDObject* element) = 0;
    // Passes up to the parent. Called by CZVRenamePropagation after it dropped differences.
    virtual void notifyParentChanged();

    // -- decisions
    // Takes decision (flag: automatic) for the node and below. Called by decideRecursively and parents.
    virtual void setDecision(enumZVMergeSide decision, bool flag) = 0;

    // -- merge
    // Keeps policy, computes the rows, includes the node; false. Called by IZVTNDouble::setMergePolicy.
    virtual bool setMergePolicy(IZVAbstractMergePolicy* policy);
    // Always true. Called by isAttributeMergeable.
    virtual bool canMergeAttributes();

    // -- structure
    // Builds the children and link nodes once (doBuildChildren). Called by the children iterator,
    // findOrBuildNode, getStatus.
    void buildChildren();
    // Nothing. Called by buildReferenceNodes on each side's pack before its link nodes are built.
    virtual void prepareMergedElement(PackedObject* packed);

    // -- queries
    // The node's line: kind and name. Called by ZVTreeDump.
    virtual std::string getLabel() = 0;
    // The shown "name" value. No caller in the engine.
    virtual void getAttributeValue(std::string& out);
    // The element's name (getElementName). Called by getAttributeDisplayValue, isTopLevelClass, link nodes.
    virtual std::string getName() = 0;
    // The left element, or null. Called by the merge, the aggregate matcher and the GUI manager.
    virtual IDObject* getLeftElement() const = 0;
    // The right element, or null. Called by the merge, the aggregate matcher and the GUI manager.
    virtual IDObject* getRightElement() const = 0;
    // The element's class name. Called by the labels of one-sided and type nodes.
    virtual std::string getMetaClassName() = 0;
    // Always true. No caller in the engine.
    virtual bool isRelevant();
    // Matched on both sides. Called by the decision walks, getProjectNode and failsTypeInclusion.
    virtual bool isPairNode() const = 0;

    // -- status
    // No difference here or below. Called by getStatus, markDifferingChildrenPending, buildLinkNodes.
    virtual bool isEqual(bool ignoreGraphics) = 0;

    // -- queries
    // Always false. Called by link nodes (isEqual ignoring graphics, isResolvable).
    virtual bool isGraphicItemNode();

    // -- decisions
    // Included, by itself or by a descendant. Called throughout the merge.
    virtual bool isIncluded();
    // The node that brings this node's element into the merge: itself when included, else another
    // included node of the same element (an element moved on one side has a one-sided node at
    // each place); null when none does. An element included at both places is written once:
    // inside the place that yields (isMergedElsewhere), the other place's node answers.
    IZVTreeNode* getNodeInMerge();
    // Down the tree in pre-order, before the merged elements are made: each included link whose
    // target is not in the merge includes it by descendant. From applyMergeOfElement
    // (ZVParallelMerge::applyRecursive gives the same on a pool).
    void applyRecursive();
    // A fresh id for each included node whose shown id is taken, down the tree, in pre-order.
    // From applyMergeOfElement (ZVParallelMerge::makeUniqueIds gives the same on a pool).
    void makeUniqueIds(IdMap& ids);
    // makeUniqueIds at this node: whether it keeps an id of its own in the merge (then id is its
    // shown id and the walk goes below it), and the fresh id it takes when ids hold that one.
    bool mergedIdShown(std::string& id);
    void keepIdUnique(IdMap& ids, std::string_view id);
    // The one-sided node of this node's element at its other place, on the other side; null for
    // pairs, links and elements found at one place only.
    IZVTreeNode* getOtherPlace();
    // This one-sided node is included, and so is its other place, which writes the element: a
    // read unit goes before a stub, a place decided by the user before one taken automatically,
    // then the left before the right. Its createMergedElement gives nothing.
    bool isMergedElsewhere();

    // -- queries
    // The element lies in a statechart. Called by link nodes on their parent.
    virtual bool isInStatechart();

    // -- merge
    // Nothing. Called by applyMergeOfElement first, unless "DontFixDoubleNodesIds" is set.
    virtual void fixElementIds();

    // -- decisions
    // Included for a descendant's sake, up the ancestors (false clears this node). From link targets.
    virtual void setIncludedByDescendant(bool flag);
    // Sets the included flag. Called by findOrBuildNode and IZVTNDouble::setMergePolicy.
    virtual void setIncluded(bool flag);

    // -- queries
    // The name is the top-level class's. No caller in the engine.
    virtual bool isTopLevelClass();
    // Always true. Called by IZVLinkNode::isResolvable on its parent.
    virtual bool isResolvable();

    // -- merge
    // First node below whose type is left out of the merge (the user is told). From findInconsistency.
    virtual IZVTreeNode* findInconsistency();

    // -- status
    // Folds children's and links' combined statuses in while open. Called by getCombinedStatus, getStatus.
    virtual void combineChildrenStatus(SZVModification& status, bool ignoreGraphics, bool linksOnly);

    // -- merge
    // Null. Called by createMergedElement and setMergePolicy (the optional handler's copy).
    virtual IDObject* copyElementToResult();
    // Orders the children (mergeAggregates) and packs their merged elements. Called by updateMergedElement.
    virtual void collectMergedElements(PackedObject& packed);
    // Packs the rows' shown values, the merged attribute values. Called by updateMergedElement.
    virtual void putAttributeValues(PackedObject& packed);

    // -- structure
    // Always false. Called by buildLinkNodes.
    virtual bool isSingleValuedReference(const std::string& name);
    // The sides order the values of a reference they share differently: nothing here (a pair
    // adds the order row). Called by buildLinkNodes.
    virtual void noteReferenceOrder(const std::string& reference, const ZVReferenceOrder::Texts& texts);

    // -- merge
    // True: applyRecursive passes through the node. Graphic items say no. Called by applyRecursive.
    virtual bool entersApplyRecursive();
    // True: makeUniqueIds looks at the node and below. Link nodes and graphic items not merged
    // graphically say no. Called by mergedIdShown.
    virtual bool entersUniqueIds();
    // Puts the children in the taken side's order where order counts. Called by collectMergedElements.
    virtual void mergeAggregates();

    // -- decisions
    // The included-by-descendant flag. Called by the one-sided package, component and configuration nodes.
    virtual bool isIncludedByDescendant();
    // The shown values all imply decision (set when None). Called by checkDecisionsConsistent.
    virtual bool agreesWithDecision(enumZVMergeSide& decision) = 0;
    // One differing value shown: the side it is (decision set when None); false when it is
    // neither side's or another side than decision.
    static bool shownValueAgrees(std::string_view shown, std::string_view left, std::string_view right,
                                 enumZVMergeSide& decision);

    // Structure
    // Sets the child's parent and hands it to the parent's addChild; answers the child.
    static IZVTreeNode* attachToParent(std::unique_ptr<IZVTreeNode> child, IZVTreeNode& parent);
    IZVTreeNode* getParent() const { return m_parent; }
    const Children& getChildren() const { return m_children; }
    const CMapAssociations& getLinks() const { return m_links; }
    // A link node (it may also stand in a children list: an event under a class).
    virtual bool isLinkNode() const { return false; }
    // Nearest ancestor that is the pair node of two projects; null when none.
    IZVTreeNode* getProjectNode() const;
    IDObject* getNodeElement() const;
    bool isInStubUnit() const;
    bool isChildrenBuilt() const { return m_childrenBuilt; }
    void getBaseObject(IZVCmpObject& out) const { out = m_base; }
    const IZVCmpObject& getBase() const { return m_base; }

    // Attribute rows
    // The rows after the comparison ran; null for a node without rows.
    const CZVAttrRows* getAttributeRows();
    CZVAttrModifications& getModifications();
    void getModification(SZVModification& out, std::int64_t index);
    void setModification(std::int64_t index, const SZVModification& status);
    int findAttributeIndex(std::string_view name) const;
    bool isAttributeNameAt(std::int64_t index, std::string_view name) const;
    // The shown value of the row; for "name" without one, the shown name (getName).
    void getAttributeDisplayValue(std::string& out, std::string_view name);
    void setAttributeDisplayValue(std::string_view name, const std::string& value);
    // The name the merge gives the element: the name row's shown value, or the taken side's own
    // name; never a shown name such as "(Subsystem)" of an unnamed element.
    std::string getMergedName();

    // Whether a node's references are put as their targets' merged elements
    // (General::DisableMergingLinkByHandle); read once.
    static bool putsReferencesByMergedElement();
    // Puts the merged element's references again, whole, in the order a first put gives them
    // (after a merge on several threads left some out). Called by ZVParallelMerge::finish.
    void putReferencesAgain();
    static std::string getElementName(const IDObject* element);
    static bool isDescriptionAttribute(std::string_view name);
    // The save times and marks of an element, which never get a row.
    static bool isSaveStampAttribute(std::string_view name);
    // The same by interned attribute name.
    static bool isSaveStampKey(std::uint32_t key);
    static bool compareAttributeValues(bool richText, std::string_view a, std::string_view b);
    static bool compareAttributeValuesByName(std::string_view name, std::string_view a, std::string_view b);

    // Link nodes of one reference of the compared elements; lists may be null.
    void buildLinkNodes(const std::string& name, const std::vector<IHandle>* left, const std::vector<IHandle>* right,
                        const std::vector<IHandle>* base);
    void buildOneSidedLinkNodes(const std::string& name, const std::vector<IHandle>* handles, std::uint32_t side,
                                const std::vector<IHandle>* base);

    // A whole-tree build in phases (ZVTreeBuildPhases) defers a node's link nodes and its
    // children's equality to its later phases; these run what was deferred, in the order asked,
    // each once. What was deferred is kept until releaseDeferred: freed while the phases run on
    // several threads, memory that another thread's heap arena gave waits on that arena's lock.
    void buildDeferredLinkNodes();
    void markDeferredChildrenPending();
    void releaseDeferred();

    // Pending differences
    void markDifferingChildrenPending();
    void markChildPending(IZVTreeNode* child);
    bool isChildPending(IZVTreeNode* child) const;
    bool hasPendingChildren() const { return m_pendingChildren && !m_pendingChildren->empty(); }
    void removePendingChild(IZVTreeNode* child);
    void clearPendingChildren() { m_pendingChildren.reset(); }
    bool isAttributePending(std::int64_t index) const;
    void addPendingAttribute(std::int64_t index);
    void removePendingAttribute(std::int64_t index);
    bool hasPendingAttributes() const { return m_pendingAttributes && !m_pendingAttributes->empty(); }
    void clearPendingAttributes() { m_pendingAttributes.reset(); }

    // Status
    SZVModification getCombinedStatus(bool ignoreGraphics);

    // Decisions
    enumZVMergeSide getMergeDecision() const { return m_decision; }
    enumZVMergeSide getEffectiveDecision();
    bool isDecidedAutomatically() const { return m_decidedAutomatically; }
    bool isApplied() const { return m_applied; }
    // The rows computed now, as the merge computes them on first use.
    void ensureAttributesComputed() { m_modifications.ensureComputed(); }
    // The merge on several threads (ZVParallelMerge): the claim starts as made when the node is
    // applied already, else as not made (before the pool's threads start: no order needed);
    // its scratch mark and index are free for it to use.
    void resetMergeClaim() { m_mergeState.store(m_applied ? 2 : 0, std::memory_order_relaxed); }
    std::uint8_t parallelMark() const { return m_parallelMark; }
    void setParallelMark(std::uint8_t mark) { m_parallelMark = mark; }
    std::uint32_t parallelIndex() const { return m_parallelIndex; }
    void setParallelIndex(std::uint32_t index) { m_parallelIndex = index; }
    const std::map<std::int64_t, enumZVMergeSide>* getAttributeDecisions() const { return m_attributeDecisions.get(); }
    enumZVMergeSide getAttributeDecision(std::int64_t index) const;
    void clearAttributeDecisions() { m_attributeDecisions.reset(); }
    bool isAttributeDecided(std::int64_t index) const { return !isAttributePending(index); }
    void clearAttributeDifference(std::int64_t index);
    void setAttributeDecision(std::int64_t index, enumZVMergeSide decision);
    // Marks the whole subtree resolved.
    void setResolvedRecursive(bool automatic);
    // Takes decision on every undecided differing node of the subtree (the automatic merge). A
    // diagram or statechart is decided as a whole; those in which the other side changed something
    // (not merged so) are added to takenWhole when given.
    void decideRecursively(enumZVMergeSide decision, bool ignoreGraphics,
                           std::vector<IZVTreeNode*>* takenWhole = nullptr);
    // Called on the parent of child after child's decision changed; walks up while resolved.
    void propagateDecisionUp(IZVTreeNode* child);
    // A sequence-diagram pair: every child's decision recomputes its mixed decisions.
    bool isDecidedByEveryChild() const;
    // The one decision every node of the subtree agrees with; None when they disagree,
    // TakeLeft when no node fixes one.
    enumZVMergeSide checkDecisionsConsistent();
    // Builds this node's merged element in the merge project; null when nothing was merged
    // or the merge stopped on an error (the user is told).
    IDObject* applyMergeOfElement();
    void createChildrenMergedElements();
    void putReferenceHandles(PackedObject& packed);
    void putConfigurationHandles(PackedObject& packed, const std::string& name);
    void updateMergedElement(bool all, bool handles, bool attributes, bool aggregates, bool putHandles,
                             bool putAttributes, bool putAggregates);
    void updateMergedElementAll(bool all, bool handles, bool attributes, bool aggregates);
    // A copy of element (read with source active) placed nowhere yet, for the merge project.
    // Throws ZVMergeError when the element cannot be copied.
    static IDObject* copyElementToProject(IDObject* element, IProject* source);
    static IDObject* copyElementInOwnProject(IDObject* element);

    // The General setting "ReverseDiffOrder" (read once): the right side is the default side.
    static bool isReverseDiffOrder();
    // Forgets the settings read once by the tree nodes (tests).
    static void resetSettingCaches();
    // Where a merged unit stays while its references are resolved.
    static IDObject* getTemporaryOwner(IDObject* merged, IProject* mergeProject);

    // Number of child builds in this process (each node builds at most once).
    static std::uint64_t childrenBuildCount();

protected:
    // The build of the children and link nodes, run once by buildChildren.
    virtual void doBuildChildren() = 0;
    // Whether this thread makes the node's merged element now: on one thread, when it is not
    // applied yet; while ZVParallelMerge runs, when this thread claims it first (false: made,
    // or being made further up this thread's stack or by a thread that waits on this one, where
    // the element made so far is the answer, as on one thread; else it waits until it is made).
    class MergeClaim {
    public:
        explicit MergeClaim(IZVTreeNode& node);
        ~MergeClaim();
        MergeClaim(const MergeClaim&) = delete;
        MergeClaim& operator=(const MergeClaim&) = delete;
        explicit operator bool() const { return m_mine; }

    private:
        IZVTreeNode& m_node;
        bool m_shared;
        bool m_mine;
    };
    // Starts the one build of this node's children: false when they were built already.
    bool beginChildrenBuild();
    void markChildPendingUpward(IZVTreeNode* child);
    // Folds the attribute records into status, in index order, while it stays open.
    void combineAttributeRecords(SZVModification& status);
    void clearStatusCaches();
    void fillAttributeDecisions(std::int64_t index, enumZVMergeSide decision);
    void storeAttributeDecision(std::int64_t index, enumZVMergeSide decision);
    bool attributeDecisionsAllAre(enumZVMergeSide decision) const;
    // The parent's step of propagateDecisionUp: whether every child agrees with childDecision,
    // and when they all do, the decision (or the per-attribute ones) that follows.
    void recomputeMixedDecisions(enumZVMergeSide childDecision);
    // The type-inclusion check of this node alone: true (after telling the user) when it fails.
    bool failsTypeInclusion();
    // The merged element takes the id its merged attributes give it.
    void takeMergedId();
    // Binds the event triggers below merged that lost their interface item.
    void rebindTriggers(IDObject* merged);
    void bindToUnresolvedReception(IDObject* trigger, IDObject* label, const std::string& name);

    struct FlagCache {
        bool value = false;
        bool computed = false;
    };
    struct StatusCache {
        SZVModification value;
        bool computed = false;
    };
    // Members are grouped by size: the tree holds one node per compared element.
    Children m_children;
    CMapAssociations m_links;
    CZVAttrModifications m_modifications;
    IZVCmpObject m_base;
    std::unique_ptr<CZVAttrRows> m_rows;
    std::unique_ptr<std::unordered_set<IZVTreeNode*>> m_pendingChildren;
    std::unique_ptr<std::unordered_set<std::int64_t>> m_pendingAttributes;
    struct DeferredBuild;
    std::unique_ptr<DeferredBuild> m_deferred;
    std::unique_ptr<std::map<std::int64_t, enumZVMergeSide>> m_attributeDecisions;
    IDObject* m_mergedElement = nullptr;
    IZVTreeNode* m_parent;
    IZVAbstractMergePolicy* m_mergePolicy = nullptr;
    StatusCache m_combinedStatusCache[2];
    StatusCache m_statusCache[2];
    FlagCache m_autoMergeableCache[2];
    enumZVMergeSide m_decision = enumZVMergeSide::None;
    std::atomic<bool> m_childrenBuilt{false};
    std::atomic<std::uint8_t> m_buildState{0};   // 0 not built, 1 being built, 2 built
    std::atomic<std::uint32_t> m_builder{0};   // the worker building it, in a parallel pass
    std::atomic<std::uint8_t> m_mergeState{0};   // in a merge on several threads: 0, 1 being made, 2 made
    std::atomic<std::uint32_t> m_merger{0};      // the worker making it
    std::uint32_t m_parallelIndex = 0;           // its place in the merge walk's list
    std::uint8_t m_parallelMark = 0;
    bool m_applied = false;
    bool m_included = false;
    bool m_hasMixedDecisions = false;
    bool m_decidedAutomatically = false;
    bool m_includedByDescendant = false;
    bool m_resolved = false;
};

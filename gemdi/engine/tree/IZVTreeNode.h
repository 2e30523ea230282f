#pragma once
// A node of the comparison tree: one per compared element (or, for a link node, per
// compared reference value). It owns its children and link nodes, its attribute rows with
// their difference records and decisions, and the caches of its difference status.
// Children and link nodes are built once, lazily, when a children iterator first walks them.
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

class IZVTreeNode {
public:
    using Children = std::vector<std::unique_ptr<IZVTreeNode>>;
    using IdMap = CZVMergedIds;

    IZVTreeNode(IZVTreeNode* parent, const IZVCmpObject& base);
    virtual ~IZVTreeNode();
    IZVTreeNode(const IZVTreeNode&) = delete;
    IZVTreeNode& operator=(const IZVTreeNode&) = delete;

    // Virtual operations, in their fixed order.
    virtual void addChild(std::unique_ptr<IZVTreeNode> child);
    virtual bool isAttributeMergeable(const std::string& name);
    virtual bool isAutoMergeable(bool ignoreGraphics);
    virtual bool canTakeDecision(enumZVMergeSide decision, bool notify);
    virtual bool areAllChildrenDecidedAs(enumZVMergeSide decision);
    virtual void resetApplied();
    virtual void decideAndApply(enumZVMergeSide decision);
    virtual void initDecision(bool automatic, bool ignoreGraphics);
    virtual IDObject* createMergedElement() = 0;
    virtual void getSides(SZVCmpNode& out) const = 0;
    virtual void getElement(IZVCmpObject& out) const = 0;
    virtual SZVModification refreshStatus(bool ignoreGraphics);
    virtual IDObject* getMergedElement();
    virtual SZVModification getStatus(bool ignoreGraphics);
    virtual std::uint32_t getSide() const = 0;
    virtual bool isAttributeExcludedFromMerge(const std::string& name);
    virtual bool isResolved();
    virtual bool queryFlag18();
    virtual bool hasMixedDecisions();
    virtual bool isResolvedRecursive();
    virtual bool isLeftTaken();
    virtual void markIncluded();
    virtual void computeAttributeDifferences();
    virtual void refreshShownValue(const std::string& name, IDObject* element) = 0;
    virtual void notifyParentChanged();
    virtual void setDecision(enumZVMergeSide decision, bool flag) = 0;
    virtual bool setMergePolicy(IZVAbstractMergePolicy* policy);
    virtual bool canMergeAttributes();
    virtual void buildChildren() = 0;
    virtual void prepareMergedElement(PackedObject* packed);
    virtual std::string getLabel() = 0;
    virtual void getAttributeValue(std::string& out);
    virtual std::string getName() = 0;
    virtual IDObject* getLeftElement() const = 0;
    virtual IDObject* getRightElement() const = 0;
    virtual std::string getMetaClassName() = 0;
    virtual bool isRelevant();
    virtual bool isPairNode() const = 0;
    virtual bool isEqual(bool ignoreGraphics) = 0;
    virtual bool isGraphicItemNode();
    virtual bool isIncluded();
    virtual bool isInStatechart();
    virtual void fixElementIds();
    virtual void setIncludedByDescendant(bool flag);
    virtual void setIncluded(bool flag);
    virtual bool isTopLevelClass();
    virtual bool isResolvable();
    virtual IZVTreeNode* findInconsistency();
    virtual void combineChildrenStatus(SZVModification& status, bool ignoreGraphics, bool linksOnly);
    virtual IDObject* copyElementToResult();
    virtual void collectMergedElements(PackedObject& packed);
    virtual void putAttributeValues(PackedObject& packed);
    virtual bool isSingleValuedReference(const std::string& name);
    virtual void applyRecursive();
    virtual void makeUniqueIds(IdMap& ids);
    virtual void mergeAggregates();
    virtual bool isIncludedByDescendant();
    virtual bool agreesWithDecision(enumZVMergeSide& decision) = 0;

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
    void getAttributeDisplayValue(std::string& out, std::string_view name);
    void setAttributeDisplayValue(std::string_view name, const std::string& value);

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
    const std::map<std::int64_t, enumZVMergeSide>* getAttributeDecisions() const { return m_attributeDecisions.get(); }
    enumZVMergeSide getAttributeDecision(std::int64_t index) const;
    void clearAttributeDecisions() { m_attributeDecisions.reset(); }
    bool isAttributeDecided(std::int64_t index) const { return !isAttributePending(index); }
    void clearAttributeDifference(std::int64_t index);
    void setAttributeDecision(std::int64_t index, enumZVMergeSide decision);
    // Marks the whole subtree resolved.
    void setResolvedRecursive(bool automatic);
    // Takes decision on every undecided differing node of the subtree (the automatic merge).
    void decideRecursively(enumZVMergeSide decision, bool ignoreGraphics);
    // Called on the parent of child after child's decision changed; walks up while resolved.
    void propagateDecisionUp(IZVTreeNode* child);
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
    // Starts the one build of this node's children: false when they were built already.
    bool beginChildrenBuild();
    // Folds the attribute records into status, in index order, while it stays open.
    void combineAttributeRecords(SZVModification& status);
    void clearStatusCaches();
    void fillAttributeDecisions(std::int64_t index, enumZVMergeSide decision);
    void storeAttributeDecision(std::int64_t index, enumZVMergeSide decision);
    bool attributeDecisionsAllAre(enumZVMergeSide decision) const;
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
    std::unique_ptr<std::map<std::int64_t, enumZVMergeSide>> m_attributeDecisions;
    IDObject* m_mergedElement = nullptr;
    IZVTreeNode* m_parent;
    IZVAbstractMergePolicy* m_mergePolicy = nullptr;
    StatusCache m_combinedStatusCache[2];
    StatusCache m_statusCache[2];
    FlagCache m_autoMergeableCache[2];
    enumZVMergeSide m_decision = enumZVMergeSide::None;
    bool m_childrenBuilt = false;
    bool m_applied = false;
    bool m_included = false;
    bool m_hasMixedDecisions = false;
    bool m_decidedAutomatically = false;
    bool m_includedByDescendant = false;
    bool m_resolved = false;
};

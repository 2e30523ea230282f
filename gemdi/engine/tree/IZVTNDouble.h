#pragma once
// The node of an element matched on both sides: the left and right element, the base through
// the tree node, and the attribute rows with left, right, base and shown values. Rows are
// compared lazily on first read; children and link nodes are built once from packed forms.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "gemdi/engine/matching/CZVCmpNodeAggregateMatcher.h"
#include "gemdi/engine/tree/IZVTreeNode.h"
#include "gemdi/engine/tree/ZVPackedSides.h"
#include "gemdi/engine/manager/ZVStrings.h"

class CZVAttrValDifference;
class PackedObjectHolder;

class IZVTNDouble : public IZVTreeNode, public CZVCmpNodeAggregateMatcher::Owner {
public:
    IZVTNDouble(IDObject* left, IDObject* right, IZVTreeNode* parent, IDObject* baseElement);
    ~IZVTNDouble() override;

    // Overrides, in the base's order and groups: what this class does instead.

    // -- merge
    // Order rows as canMergeAttributes says; table and matrix layouts only their listed attributes.
    bool isAttributeMergeable(const std::string& name) override;

    // -- decisions
    // Automatic and open: the side the status names, text-merging rows both changed; else the default side.
    void initDecision(bool automatic, bool ignoreGraphics) override;
    bool decidesChildrenAlike() const override { return true; }

    // -- merge
    // A new element of the left's class (for the top-level class the package's composite); completeMerge.
    IDObject* createMergedElement() override;
    bool mergesOnAnyThread() const override;

    // -- queries
    // The left, right and base elements.
    void getSides(SZVCmpNode& out) const override;
    // The left element.
    void getElement(IZVCmpObject& out) const override;

    // -- status
    // None when equal; without a base Conflict when a row differs; else the rows and the links combined.
    SZVModification getStatus(bool ignoreGraphics) override;

    // -- queries
    // 0: a pair speaks for the left side.
    std::uint32_t getSide() const override { return 0; }

    // -- merge
    // Also the order rows and "VariabilityCondition".
    bool isAttributeExcludedFromMerge(const std::string& name) override;
    // The order row of the reference.
    void noteReferenceOrder(const std::string& reference, const ZVReferenceOrder::Texts& texts) override;

    // -- decisions
    // The shown id is the left one.
    bool isLeftTaken() override { return getShownSide(ZVStr::Id) == 1; }

    // -- status
    // Rows from the three sides' attribute tables; each differing row gets its kind (classifyDifference).
    void computeAttributeDifferences() override;
    // Reads the left or right value of the row again; a shown value keeps what it showed.
    void refreshShownValue(const std::string& name, IDObject* element) override;
    // Forgets the equality answers and passes up, when they were computed.
    void notifyParentChanged() override;

    // -- decisions
    // applyDecision, the same decision for every child, then the parent is told.
    void setDecision(enumZVMergeSide decision, bool flag) override;

    // -- merge
    // Lets the policy choose the rows' values, the links and the children; true.
    bool setMergePolicy(IZVAbstractMergePolicy* policy) override;

    // -- structure
    // Matches the sides' aggregates (CZVCmpNodeAggregateMatcher), makes the children, then the link nodes.
    void doBuildChildren() override;

    // -- queries
    // Kind and left name, then " : " and the right name when it differs.
    std::string getLabel() override;
    // The left element's name.
    std::string getName() override;
    // The left element.
    IDObject* getLeftElement() const override { return m_left; }
    // The right element.
    IDObject* getRightElement() const override { return m_right; }
    // The left element's class name.
    std::string getMetaClassName() override;
    // Always true.
    bool isPairNode() const override { return true; }

    // -- status
    // No records, every child and link equal; both answers (with and without graphics) kept.
    bool isEqual(bool ignoreGraphics) override;

    // -- merge
    // Children first; then left and right get one id where they differ (swapped with its holder).
    void fixElementIds() override;
    // This pair's own step of fixElementIds, and whether it has anything to do now.
    void fixOwnElementIds();
    bool ownElementIdsDiffer() const;
    // The optional handler's copy of the pair, else null.
    IDObject* copyElementToResult() override;

    // -- structure
    // A reference of multiplicity 1 in the left's metaclass.
    bool isSingleValuedReference(const std::string& name) override;

    // -- merge
    // The base's reordering, then the matcher's merged order of the aggregates.
    void mergeAggregates() override;

    // -- decisions
    // Every record shows its left value, or every one its right value.
    bool agreesWithDecision(enumZVMergeSide& decision) override;

    // -- operations of its own
    // Takes decision here and for the links, showing that side's values. From setDecision, decideRecursively.
    virtual void applyDecision(enumZVMergeSide decision, bool flag);
    // Whether a matched child is to get a node (subclasses leave some out).
    virtual bool acceptChild(IDObject* element);
    // Attributes the text merge takes care of automatically.
    virtual bool isIgnoredAttribute(const std::string& name);
    // An "Aggregate Order" row that this node's matcher added.
    virtual bool isOrderAttribute(const std::string& name);

    // Rows added after the comparison. A row whose left and right values differ becomes a
    // pending difference; its kind follows from the base value.
    IZVTreeNode& getOrderNode() override { return *this; }
    void addAttributeDifference(const std::string& name, const std::string& left, const std::string& right,
                                const std::string& base) override;
    void appendAttributeRow(const std::string& name, const std::string& left, const std::string& right,
                            const std::string& base, bool withShownValue);
    // Appends the row with status at its index unless a row of that name exists.
    void addAttributeRowOnce(const std::string& name, const std::string& left, const std::string& right,
                             const std::string& base, bool withShownValue, const SZVModification& status);
    void removeAttributeRow(std::string_view name);

    // 1 when the shown value of the attribute is its left value, 2 its right value, else 0.
    int getShownSide(std::string_view name);
    bool hasNoModifications();

    // The pending "name" row as a rename record; true when usable.
    bool getRenameDifference(CZVAttrValDifference& out);
    // Clears the pending differences that a recorded rename explains.
    void dropRenamePropagatedDifferences();

    // Equality of two descriptions: the plain texts (through the installed text converter) and
    // the hyperlinks that follow them, each piece trimmed of white space.
    static bool compareRichTextValues(std::string_view a, std::string_view b);

    // Children of three packed elements (or of the elements themselves), matched three ways.
    static std::vector<SZVCmpNode> matchAggregates(const PackedObjectHolder& left, const PackedObjectHolder& right,
                                                   const PackedObjectHolder& base, bool diagramAggregatesOnly);
    static std::vector<SZVCmpNode> matchElementAggregates(IDObject* left, IDObject* right, IDObject* base,
                                                          bool diagramAggregatesOnly);

    // Writes the node into its merged element.
    void completeMerge();
    CZVCmpNodeAggregateMatcher* getMatcher() const { return m_matcher.get(); }

protected:
    // Starts the one build of the children with the three sides packed in packMode; nothing
    // when they were built already or no manager runs.
    std::optional<ZVPackedSides> beginPackedChildrenBuild(int packMode);
    // Link nodes of every reference of the packed left element, matched with the right's and
    // base's lists of that name; then of the references only the right has.
    void buildReferenceNodes(PackedObjectHolder& left, PackedObjectHolder& right, PackedObjectHolder& base);

    IDObject* m_left;
    IDObject* m_right;
    bool m_equalComputed = false;
    bool m_equalIgnoringNothing = false;
    bool m_policyUnchanged = false;
    bool m_equalWithFlag = false;
    std::unique_ptr<CZVCmpNodeAggregateMatcher> m_matcher;

private:
    // Kind of a differing row: from the base value when there is a valid base, else a conflict.
    SZVModification classifyDifference(const std::string& name, std::string_view left, std::string_view right,
                                       const std::string_view* base, bool richText);
    void clearEqualityAnswers();
    // Shows every row's left (or right) value.
    void showSide(bool left);
};

#pragma once
// The node of an element matched on both sides: the left and right element, the base through
// the tree node, and the attribute rows with left, right, base and shown values. Rows are
// compared lazily on first read; children and link nodes are built once from packed forms.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "gemdi/engine/matching/CZVCmpNodeAggregateMatcher.h"
#include "gemdi/engine/tree/IZVTreeNode.h"
#include "gemdi/engine/manager/ZVStrings.h"

class CZVAttrValDifference;
class PackedObjectHolder;

class IZVTNDouble : public IZVTreeNode, public CZVCmpNodeAggregateMatcher::Owner {
public:
    IZVTNDouble(IDObject* left, IDObject* right, IZVTreeNode* parent, IDObject* baseElement);
    ~IZVTNDouble() override;

    bool isAttributeMergeable(const std::string& name) override;
    void initDecision(bool automatic, bool ignoreGraphics) override;
    IDObject* createMergedElement() override;
    void getSides(SZVCmpNode& out) const override;
    void getElement(IZVCmpObject& out) const override;
    SZVModification getStatus(bool ignoreGraphics) override;
    std::uint32_t getSide() const override { return 0; }
    bool isAttributeExcludedFromMerge(const std::string& name) override;
    bool isLeftTaken() override { return getShownSide(ZVStr::Id) == 1; }
    void computeAttributeDifferences() override;
    void refreshShownValue(const std::string& name, IDObject* element) override;
    void notifyParentChanged() override;
    void setDecision(enumZVMergeSide decision, bool flag) override;
    bool setMergePolicy(IZVAbstractMergePolicy* policy) override;
    void buildChildren() override;
    std::string getLabel() override;
    std::string getName() override;
    IDObject* getLeftElement() const override { return m_left; }
    IDObject* getRightElement() const override { return m_right; }
    std::string getMetaClassName() override;
    bool isPairNode() const override { return true; }
    bool isEqual(bool ignoreGraphics) override;
    void fixElementIds() override;
    IDObject* copyElementToResult() override;
    bool isSingleValuedReference(const std::string& name) override;
    void mergeAggregates() override;
    bool agreesWithDecision(enumZVMergeSide& decision) override;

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

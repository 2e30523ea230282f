#pragma once
// The node of an element matched on both sides.
#include <string>
#include <string_view>
#include <vector>

#include "gemdi/engine/IZVTreeNode.h"
#include "gemdi/engine/ZVStrings.h"

class IZVTNDouble : public IZVTreeNode {
public:
    IZVTNDouble(IDObject* left, IDObject* right, IZVTreeNode* parent, IDObject* baseElement);
    ~IZVTNDouble() override;

    IDObject* createMergedElement() override;
    void getSides(SZVCmpNode& out) const override;
    void getElement(IZVCmpObject& out) const override;
    SZVModification getStatus(bool ignoreGraphics) override;
    std::uint32_t getSide() const override { return 0; }
    bool isLeftTaken() override { return getShownSide(ZVStr::Id) == 1; }
    void refreshShownValue(const std::string& name, IDObject* element) override;
    void notifyParentChanged() override;
    void setDecision(enumZVMergeSide decision, bool flag) override;
    void buildChildren() override;
    std::string getLabel() override;
    std::string getName() override;
    IDObject* getLeftElement() const override { return m_left; }
    IDObject* getRightElement() const override { return m_right; }
    std::string getMetaClassName() override;
    bool isPairNode() const override { return true; }
    bool isEqual(bool ignoreGraphics) override;
    bool agreesWithDecision(enumZVMergeSide& decision) override;

    virtual void applyDecision(enumZVMergeSide decision, bool flag);
    // Whether a matched child is to get a node (subclasses leave some out).
    virtual bool acceptChild(IDObject* element);
    virtual bool isIgnoredAttribute(const std::string& name);
    virtual bool isOrderAttribute(const std::string& name);

    // 1 when the shown value of the attribute is its left value, 2 its right value, else 0.
    int getShownSide(std::string_view name);
    bool hasNoModifications();
    const std::vector<std::string>& getLeftValues() const { return m_leftValues; }
    const std::vector<std::string>& getRightValues() const { return m_rightValues; }

protected:
    // Every reference of the compared elements becomes link nodes: both sides' lists matched,
    // then the references only the right element has.
    void buildReferenceNodes();

    IDObject* m_left;
    IDObject* m_right;
    bool m_equalComputed = false;
    bool m_equalIgnoringNothing = false;
    bool m_policyUnchanged = false;
    bool m_equalWithFlag = false;
    std::vector<std::string> m_leftValues;
    std::vector<std::string> m_rightValues;
};

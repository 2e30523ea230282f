#pragma once
// A graphic item on both sides. Its rows are compared once, in the constructor.
#include "gemdi/nodes/IZVCGIObject.h"

class IZVCGIObjectDouble : public IZVCGIObject {
public:
    IZVCGIObjectDouble(IDObject* leftGraphic, IDObject* rightGraphic, IZVTreeNode* parent, IDObject* baseGraphic);
    ~IZVCGIObjectDouble() override;

    IDObject* getLeftGraphic() const { return m_leftGraphic; }
    IDObject* getRightGraphic() const { return m_rightGraphic; }
    // The left item shows a state whose pair node has no modification of its own.
    bool isStateUnmodified();
    // Clears the pending rows a rename propagated into the values explains.
    void clearRenamePropagatedDifferences();

    void getGraphicName(std::string& out, bool left) override;
    const std::vector<std::string>* getLeftValues() const override { return &m_leftValues; }
    const std::vector<std::string>* getRightValues() const override { return &m_rightValues; }
    IDObject* getLeftItem() const override { return m_leftGraphic; }
    IDObject* getRightItem() const override { return m_rightGraphic; }

    void initDecision(bool automatic, bool ignoreGraphics) override;
    IDObject* createMergedElement() override;
    void getElement(IZVCmpObject& out) const override;
    SZVModification getStatus(bool ignoreGraphics) override;
    std::uint32_t getSide() const override { return 0; }
    bool isLeftTaken() override { return m_decision != enumZVMergeSide::TakeRight; }
    void refreshShownValue(const std::string& name, IDObject* element) override;
    void notifyParentChanged() override;
    void setDecision(enumZVMergeSide decision, bool flag) override;
    void doBuildChildren() override;
    bool isPairNode() const override { return true; }
    bool isEqual(bool ignoreGraphics) override;
    void fixElementIds() override {}
    // An item whose rows differ agrees with the side its shown values are; excluded, with none.
    bool agreesWithDecision(enumZVMergeSide& decision) override;

private:
    void compareRows();

    IDObject* m_leftGraphic;
    IDObject* m_rightGraphic;
    std::vector<std::string> m_leftValues;
    std::vector<std::string> m_rightValues;
    std::vector<std::string> m_shownValues;
    SZVModification m_ownStatus;
    bool m_equalStrict = true;
    bool m_rowsEqual = true;   // no row differs
};

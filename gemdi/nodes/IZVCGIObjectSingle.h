/*
 * Stands in the compare tree for an item that exists on one side. The field m_side selects which
 * of the left and right accessors return the item and its values; the opposite ones return null.
 * It is neither a pair nor open to merging attribute by attribute.
 */
#pragma once
// A graphic item on one side only (drawn there, or removed on the other side).
#include "gemdi/nodes/IZVCGIObject.h"

class IZVCGIObjectSingle : public IZVCGIObject {
public:
    IZVCGIObjectSingle(IDObject* graphic, std::uint32_t side, IZVTreeNode* parent, IDObject* baseGraphic);
    ~IZVCGIObjectSingle() override;

    IDObject* getGraphic() const { return m_graphic; }

    bool canMergeGraphicallyFrom(enumZVMergeSide decision) override;
    void getGraphicName(std::string& out, bool left) override;
    // Side 0 is left and side 1 is right: with m_side 0 this returns the address of m_values while
    // getRightValues returns null. Callers must test for null and must not keep the pointer longer
    // than the node.
    const std::vector<std::string>* getLeftValues() const override { return m_side == 0 ? &m_values : nullptr; }
    const std::vector<std::string>* getRightValues() const override { return m_side == 1 ? &m_values : nullptr; }
    IDObject* getLeftItem() const override { return m_side == 0 ? m_graphic : nullptr; }
    IDObject* getRightItem() const override { return m_side == 1 ? m_graphic : nullptr; }

    void initDecision(bool automatic, bool ignoreGraphics) override;
    IDObject* createMergedElement() override;
    void getElement(IZVCmpObject& out) const override;
    SZVModification getStatus(bool ignoreGraphics) override;
    std::uint32_t getSide() const override { return m_side; }
    // Answered from m_side, not from the decision taken, so a node of side 1 answers false
    // whatever was decided.
    bool isLeftTaken() override { return m_side == 0; }
    void refreshShownValue(const std::string& name, IDObject* element) override;
    void setDecision(enumZVMergeSide decision, bool flag) override;
    bool canMergeAttributes() override { return false; }
    void doBuildChildren() override;
    bool isPairNode() const override { return false; }
    bool isEqual(bool ignoreGraphics) override;
    bool agreesWithDecision(enumZVMergeSide& decision) override;

private:
    void compareRows();
    void showValues(bool show);

    IDObject* m_graphic;
    std::vector<std::string> m_values;
    std::vector<std::string> m_shownValues;
    SZVModification m_ownStatus;
    std::uint32_t m_side;
    bool m_equalIgnoringComputed = false;
};

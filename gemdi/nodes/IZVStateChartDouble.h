#pragma once
// A statechart on both sides: its top-level states, swim lanes, root default transition and
// diagram as children; merged whole from a side (then element by element) or graphically.
#include "gemdi/nodes/IZVDiagramAbsDouble.h"
#include "gemdi/nodes/IZVStateChartHelper.h"

class IClass;
class IStateChart;

class IZVStateChartDouble : public IZVDiagramAbsDouble, private IZVStateChartHelper {
public:
    IZVStateChartDouble(IDObject* left, IDObject* right, IZVTreeNode* parent, IDObject* base);
    ~IZVStateChartDouble() override;

    void addChild(std::unique_ptr<IZVTreeNode> child) override;
    IDObject* createMergedElement() override;
    bool isLeftTaken() override { return m_decision != enumZVMergeSide::TakeRight; }
    // TakeLeft and TakeRight decide structurally; TakeBase opens the base statechart as the merged diagram.
    void setDecision(enumZVMergeSide decision, bool flag) override;
    bool canMergeAttributes() override { return false; }
    void doBuildChildren() override;
    bool isResolvable() override;
    bool canMergeGraphically(bool notify) override;
    IZVDiagramGraphics* getDiagramGraphics() override;
    void createMergedDiagramFrom(IDObject* source) override;
    bool isMergedGraphically() override;
    IDObject* findMergedCopy(const IDObject* element) override
    {
        return findInMergedCopy(element, m_mergedElement, m_applied);
    }
    void forgetMergedCopy(const IDObject* element) override { forgetInMergedCopy(element); }
    bool mergedCopyHolds(std::uint32_t side) override { return copyHolds(side, m_mergedElement, m_applied); }

    // 29004 when only one side inherits or their bases differ, 29006 until the bases are merged
    // graphically; shown only with notify.
    virtual bool checkGraphicMergeAllowed(bool notify);

    bool isDecidedStructurally() const { return m_decidedStructurally; }
    IClass* getContainerClass() const { return m_containerClass; }
    IZVTreeNode* getStatechartDiagramNode() const { return m_statechartDiagramNode; }

protected:
    // The copy made for a graphical merge lives in the container class.
    void placeMergedCopy(IDObject* copy) override;
    // The merged diagram's graphic of the statechart itself, recorded in the item pair that
    // shows the source's root state.
    void recordStatechartGraphic(IStateChart* source);

private:
    bool m_decidedStructurally = false;
    IClass* m_containerClass = nullptr;
    IZVTreeNode* m_statechartDiagramNode = nullptr;
};

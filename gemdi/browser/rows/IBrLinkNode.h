#pragma once
// The row of one reference of its parent's element; a double click follows it to its target's row.
#include "gemdi/browser/rows/IBrNode.h"

class IZVLinkNode;

class IBrLinkNode : public IBrNode {
public:
    IBrLinkNode(CDBrowserViewModel* view, IZVLinkNode* node) : IBrNode(view), m_node(node) {}

    void expand() override { m_expanded = true; }
    std::string getText() override;
    IZVTreeNode* getTreeNode() const override;
    bool takeFrom(enumZVMergeSide decision) override;
    void bindItem(CSuperGridTreeItem* item) override;
    int getObjectIcon() override;
    int getStateIcon() override;
    void showAttributes() override;
    void buildContextMenu(CMenu& menu) override;

    // Selects the target's row, opening the rows on its path; 42042 or 42041 when it cannot.
    virtual void goToTarget();

    // The General setting "DisableAssocInclusionFeature", read once per process.
    static bool isAssocInclusionDisabled();

private:
    IZVLinkNode* m_node;
};

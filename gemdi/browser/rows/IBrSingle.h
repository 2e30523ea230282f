#pragma once
// The row of an element present on one side only.
#include "gemdi/browser/rows/IBrNode.h"

class IZVTNSingle;

class IBrSingle : public IBrNode {
public:
    IBrSingle(CDBrowserViewModel* view, IZVTNSingle* node) : IBrNode(view), m_node(node) {}

    std::string getText() override;
    IZVTreeNode* getTreeNode() const override;
    int getStateIcon() override;
    void buildContextMenu(CMenu& menu) override;

protected:
    IZVTNSingle* m_node;
};

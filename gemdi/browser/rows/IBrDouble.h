#pragma once
// The row of an element matched on both sides.
#include "gemdi/browser/rows/IBrNode.h"

class IZVTNDouble;

class IBrDouble : public IBrNode {
public:
    IBrDouble(CDBrowserViewModel* view, IZVTNDouble* node) : IBrNode(view), m_node(node) {}

    std::string getText() override;
    IZVTreeNode* getTreeNode() const override;
    int getStateIcon() override;
    void buildContextMenu(CMenu& menu) override;

protected:
    IZVTNDouble* m_node;
};

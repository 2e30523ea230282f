#pragma once
// Rows that are never shown: an invisible row drops itself with its subtree; the top-level class row
// hands its children's rows to its parent, one level up, and drops itself.
#include "gemdi/browser/rows/IBrNode.h"

class IBrInvisibleNode : public IBrNode {
public:
    using IBrNode::IBrNode;

    void expand() override { m_expanded = true; }
    void attachTo(IBrNode* parent, std::unique_ptr<IBrNode> self) override {}
    std::string getText() override { return {}; }
    IZVTreeNode* getTreeNode() const override { return nullptr; }
    bool takeFrom(enumZVMergeSide) override { return false; }
    int getStateIcon() override { return 0; }
};

class IBrTopLevelClass : public IBrInvisibleNode {
public:
    IBrTopLevelClass(CDBrowserViewModel* view, IZVTreeNode* node) : IBrInvisibleNode(view), m_node(node) {}

    void attachTo(IBrNode* parent, std::unique_ptr<IBrNode> self) override;
    IZVTreeNode* getTreeNode() const override { return m_node; }

private:
    IZVTreeNode* m_node;
};

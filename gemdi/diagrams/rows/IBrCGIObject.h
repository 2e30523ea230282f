#pragma once
// The row of a graphic item of a compared diagram: kept in its diagram row's graphics folder (or
// under the row of the item it is nested in) while the view's filter shows it; it takes no
// decision in the browser, graphic items are merged graphically.
#include "gemdi/browser/rows/IBrNode.h"

class IZVCGIObject;

class IBrCGIObject : public IBrNode {
public:
    IBrCGIObject(CDBrowserViewModel* view, IZVCGIObject* node) : IBrNode(view), m_node(node) {}

    void attachTo(IBrNode* parent, std::unique_ptr<IBrNode> self) override;
    IZVTreeNode* getTreeNode() const override;
    std::string getName() override;
    std::vector<std::string> getLeftValues() override;
    std::vector<std::string> getRightValues() override;
    bool takeFrom(enumZVMergeSide) override { return false; }
    bool isGraphicItemRow() const override { return true; }
    // The item's display name, the left one for a pair when left.
    void getGraphicName(std::string& out, bool left) override;

protected:
    IZVCGIObject* m_node;
};

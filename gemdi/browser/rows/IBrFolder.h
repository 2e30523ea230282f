#pragma once
// The graphics folder row of a diagram row: it gathers the graphic-item rows over a stub tree node
// and takes no decision. Its rows are added to it directly; it is created expanded.
#include <cstdint>
#include <memory>

#include "gemdi/browser/rows/IBrNode.h"

class IBrFolderZVStub;

class IBrFolder : public IBrNode {
public:
    // Over an existing stub made by another folder row (shared with it).
    IBrFolder(CDBrowserViewModel* view, std::shared_ptr<IBrFolderZVStub> stub);
    // With a stub of its own under the diagram's node.
    IBrFolder(CDBrowserViewModel* view, IZVTreeNode* diagramNode, std::uint32_t kind);
    ~IBrFolder() override;

    void expand() override { m_expanded = true; }
    void addChild(std::unique_ptr<IBrNode> child) override;
    std::string getText() override;
    IZVTreeNode* getTreeNode() const override;
    std::string getName() override;
    std::vector<std::string> getAttributeNames() override { return {}; }
    std::vector<std::string> getLeftValues() override { return {}; }
    std::vector<std::string> getRightValues() override { return {}; }
    bool takeFrom(enumZVMergeSide) override { return false; }
    int getStateIcon() override;
    void showAttributes() override;

    IBrFolderZVStub* getStub() const { return m_stub.get(); }

private:
    std::shared_ptr<IBrFolderZVStub> m_stub;
    bool m_ownsStub;
};

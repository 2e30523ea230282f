#pragma once
// The graphics folder row of a diagram row: it gathers the graphic-item rows over a stub tree node
// and takes no decision. Its rows are added to it directly; it is created expanded.
#include <cstdint>
#include <memory>

#include "gemdi/browser/rows/IBrNode.h"

class IBrFolderZVStub;

class IBrFolder : public IBrNode {
public:
    // Over an existing stub, not owned.
    IBrFolder(CDBrowserViewModel* view, IBrFolderZVStub* stub);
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

    IBrFolderZVStub* getStub() const { return m_stub; }

private:
    IBrFolderZVStub* m_stub;
    std::unique_ptr<IBrFolderZVStub> m_ownedStub;
};

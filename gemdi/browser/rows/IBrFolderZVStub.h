#pragma once
// The tree node of a folder of rows that has no model element: the diagram's " Graphical Elements"
// folder. It stands under the diagram's node without being its child; it is never registered and
// never pending. It sums up from which sides its rows come. Every folder row and view that uses it
// holds it, so it outlives the folder row that made it.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "gemdi/engine/tree/IZVTreeNode.h"

class IBrFolder;

class IBrFolderZVStub : public IZVTreeNode, public std::enable_shared_from_this<IBrFolderZVStub> {
public:
    // Kind 0: the graphics folder.
    IBrFolderZVStub(IZVTreeNode* parent, std::uint32_t kind, IBrFolder* owner);

    IDObject* createMergedElement() override { return nullptr; }
    void getSides(SZVCmpNode& out) const override;
    void getElement(IZVCmpObject& out) const override { out.clear(); }
    std::uint32_t getSide() const override { return 0; }
    void refreshShownValue(const std::string&, IDObject*) override {}
    void setDecision(enumZVMergeSide decision, bool flag) override;
    void doBuildChildren() override {}
    std::string getLabel() override { return m_folderName; }
    std::string getName() override { return m_folderName; }
    IDObject* getLeftElement() const override { return nullptr; }
    IDObject* getRightElement() const override { return nullptr; }
    std::string getMetaClassName() override { return {}; }
    bool isPairNode() const override { return true; }
    bool isEqual(bool) override { return m_equal; }
    bool isGraphicItemNode() override { return m_kind == 0; }
    bool isIncluded() override;
    bool isInStatechart() override { return false; }
    bool isTopLevelClass() override { return false; }
    bool isResolvable() override;
    IDObject* copyElementToResult() override { return nullptr; }
    bool agreesWithDecision(enumZVMergeSide&) override { return true; }

    // The folder has no attributes: null lists.
    virtual const std::vector<std::string>* getStubAttributeNames() { return nullptr; }
    virtual const std::vector<std::string>* getStubLeftValues() { return nullptr; }
    virtual const std::vector<std::string>* getStubRightValues() { return nullptr; }

    // Side accounting of the folder's rows: 0 none, 1 left only, 2 right only, 3 both (or a pair row).
    std::uint32_t getSidesFlags() const { return m_sides; }
    void accountRow(IZVTreeNode* node, bool ignoreGraphDiffs);
    void refreshResolved();
    // The folder row that made the stub; null once it has gone.
    IBrFolder* getOwnerRow() const { return m_owner; }
    void forgetOwnerRow() { m_owner = nullptr; }
    // The tree nodes of the owner row's rows, in their order, kept when the row went before the stub.
    const std::vector<IZVTreeNode*>& getRowNodes() const { return m_rowNodes; }
    void addRowNode(IZVTreeNode* node) { m_rowNodes.push_back(node); }
    std::uint32_t getKind() const { return m_kind; }

private:
    std::string m_folderName;
    std::uint32_t m_kind;
    std::uint32_t m_sides = 0;
    bool m_equal = true;
    IBrFolder* m_owner;
    std::vector<IZVTreeNode*> m_rowNodes;
};

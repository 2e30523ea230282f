#pragma once
// The tree node of a folder of rows that has no model element: the diagram's " Graphical Elements"
// folder. It stands under the diagram's node without being its child; it is never registered and
// never pending. It sums up from which sides its rows come.
#include <cstdint>
#include <string>
#include <vector>

#include "gemdi/engine/tree/IZVTreeNode.h"

class IBrFolder;

class IBrFolderZVStub : public IZVTreeNode {
public:
    // Kind 0: the graphics folder.
    IBrFolderZVStub(IZVTreeNode* parent, std::uint32_t kind, IBrFolder* owner);

    IDObject* createMergedElement() override { return nullptr; }
    void getSides(SZVCmpNode& out) const override;
    void getElement(IZVCmpObject& out) const override { out.clear(); }
    std::uint32_t getSide() const override { return 0; }
    void refreshShownValue(const std::string&, IDObject*) override {}
    void setDecision(enumZVMergeSide decision, bool flag) override;
    void buildChildren() override {}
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
    IBrFolder* getOwnerRow() const { return m_owner; }
    std::uint32_t getKind() const { return m_kind; }

private:
    std::string m_folderName;
    std::uint32_t m_kind;
    std::uint32_t m_sides = 0;
    bool m_equal = true;
    IBrFolder* m_owner;
};

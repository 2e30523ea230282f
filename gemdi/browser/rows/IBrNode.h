#pragma once
// A row of the difference tree, bound to one tree node: it creates its child rows lazily, fills its
// line of the grid, turns merge commands into decisions, builds its menu and shows its attributes.
// Rows only read and decide on tree nodes; they never change the tree's shape.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "gemdi/engine/compare/SZVModification.h"

class CDBrowserViewModel;
class CSuperGridItemInfo;
class CSuperGridTreeItem;
class CZVNodeBase;
class IDObject;
class IZVTreeNode;
class CMenu;

class IBrNode {
public:
    using Children = std::vector<std::unique_ptr<IBrNode>>;

    explicit IBrNode(CDBrowserViewModel* view);
    virtual ~IBrNode();
    IBrNode(const IBrNode&) = delete;
    IBrNode& operator=(const IBrNode&) = delete;

    // Creates the child rows once.
    virtual void expand();
    virtual void addChild(std::unique_ptr<IBrNode> child);
    // Kept under parent when the view's filter shows the tree node; else dropped (self goes).
    virtual void attachTo(IBrNode* parent, std::unique_ptr<IBrNode> self);
    virtual std::string getText() = 0;
    virtual bool isEqual();
    virtual IZVTreeNode* getTreeNode() const = 0;
    virtual std::string getName();
    virtual std::vector<std::string> getAttributeNames();
    virtual std::vector<std::string> getLeftValues();
    virtual std::vector<std::string> getRightValues();
    virtual std::vector<std::string> getShownValues();
    // Decides the tree node; false when nothing was decided (the view then neither refreshes nor logs).
    virtual bool takeFrom(enumZVMergeSide decision);
    virtual bool isDecidable();
    virtual void fillRow(CSuperGridItemInfo* info);
    virtual void refresh();
    // Refills the line when the view started a new fill generation since it was last filled.
    void refreshIfStale();
    virtual void decorateText(std::string& text);
    virtual void bindItem(CSuperGridTreeItem* item);
    virtual int getObjectIcon();
    virtual int getStateIcon() = 0;
    virtual void showAttributes();
    virtual void buildContextMenu(CMenu& menu);
    // Once: expand, insert the child rows into the grid under the item, sort them by text.
    virtual void populate();
    virtual bool acceptsBrowserDecision();
    // Whether "Take from Base" applies (two-sided statechart rows with a base).
    virtual bool isTakeFromBaseOffered() { return false; }
    // The rows of graphic items: their display name for a side (the left one of a pair when left).
    virtual bool isGraphicItemRow() const { return false; }
    virtual void getGraphicName(std::string& out, bool left)
    {
        (void)left;
        out.clear();
    }

    const Children& getChildren() const { return m_children; }
    CZVNodeBase* getAutomationNode() const { return m_automationNode; }
    void setAutomationNode(CZVNodeBase* node) { m_automationNode = node; }
    // What a row's automation object is told when the row goes (the automation layer sets it).
    static void SetAutomationRowGone(void (*rowGone)(CZVNodeBase* node));
    CSuperGridTreeItem* getItem() const { return m_item; }
    IBrNode* getParentNode() const;
    CDBrowserViewModel* getView() const { return m_view; }
    bool isExpanded() const { return m_expanded; }
    bool isPopulated() const { return m_populated; }

    // Every row below, created and (with refreshRows) refilled; for the report writer. A row that
    // opens(row) answers false for is refilled but not opened: only the rows already made below
    // it are visited.
    void expandRecursively(bool refreshRows, bool (*opens)(IBrNode& row) = nullptr);
    // Populates and expands the grid items below; with pairNodesOnly a row of a one-sided node stops.
    void populateRecursively(bool pairNodesOnly);
    // Selects the row, builds its menu and has the view show it at (x, y).
    void showContextMenu(int x, int y);
    // The question before a decision that overrides the nested ones; true to go on.
    bool confirmNestedDecision(enumZVMergeSide decision);
    void updateGraphicalDifferences();
    void showAttributesWithoutMerge(bool withoutMerge);

    // Rows alive in this process (the benchmark's count).
    static std::size_t liveRows();

protected:
    std::vector<std::string> sideValues(bool left);
    // The text of a one-sided or link row: the name with "+"/"-" while decidable, else after
    // Start merge the shown name; decorated.
    std::string oneSidedText(IZVTreeNode* node);
    // The text of a row whose node has no name: a transition's kind, else empty.
    static std::string unnamedText(IZVTreeNode* node);
    // The element a row stands for: a link's target element, a single's element, a pair's left one.
    static IDObject* shownElement(IZVTreeNode* node);
    // Overlay 4/5 (9/10 once resolved) for side, or 0 where marks are off.
    static int sideMark(std::uint32_t side, bool resolved);

    CSuperGridTreeItem* m_item = nullptr;
    CZVNodeBase* m_automationNode = nullptr;
    CDBrowserViewModel* m_view;
    Children m_children;
    std::uint32_t m_filledGeneration = 0;
    bool m_populated = false;
    bool m_expanded = false;
};

// Helpers the row classes share.
namespace IBrNodeTexts {
// "+" or "-" before text for an included or excluded node.
std::string withInclusionPrefix(bool included, const std::string& text);
}

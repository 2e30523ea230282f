#pragma once
// The model side of a difference-tree view, with no window: the root, the filter, the rows and their
// maps, the grid's item tree, navigation and the browser's commands with their enable rules. The
// view's window (CDBrowserView) owns one and presents it; batch runs and reports use it unshown.
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "gemdi/browser/rows/IDBrowserViewHost.h"
#include "gemdi/browser/rows/ZVBrowserNavFlags.h"

class CDBTreeCtrlWrapper;
enum class enumZVMergeSide : std::uint32_t;
class CSuperGridTreeItem;
class IBrNode;
class IDBrowserVisibleSelector;
class IZVTreeNode;
class ZVBrowserItemCursor;

class CDBrowserViewModel {
public:
    CDBrowserViewModel();
    ~CDBrowserViewModel();
    CDBrowserViewModel(const CDBrowserViewModel&) = delete;
    CDBrowserViewModel& operator=(const CDBrowserViewModel&) = delete;

    // The window's side (not owned); null: none.
    void SetHost(IDBrowserViewHost* host);
    IDBrowserViewHost& Host() const { return *m_host; }
    CDBTreeCtrlWrapper& Grid() const { return *m_grid; }

    IDBrowserVisibleSelector* GetSelector() const { return m_selector.get(); }
    // The document's ignore flag given to the filter (it shows graphic items while they count).
    void SetIgnoreGraphDiffs(bool ignore);
    // Applies a filter (refused with 42056 when it hides the root); true when applied.
    bool SetSelector(std::unique_ptr<IDBrowserVisibleSelector> selector);
    // The saved filter of the current situation (read once per process), as the view starts.
    void ApplySavedFilter();

    // The node shown from; the comparison's root until set.
    IZVTreeNode* GetRootTreeNode() const { return m_rootTreeNode; }
    bool SetRootNode(IZVTreeNode* node);
    CSuperGridTreeItem* RebuildTree();
    // Rows are registered when bound to an item; link rows in the second map.
    void RegisterRow(IZVTreeNode* node, IBrNode* row, bool linkRow);
    IBrNode* FindRow(IZVTreeNode* node) const;
    IBrNode* GetRootRow() const;
    // The selected row, or null.
    IBrNode* GetSelectedRow() const;
    // The selected row, else the root row.
    IBrNode* GetCommandRow() const;
    // Every row is refilled: the shown ones as they are painted, the others before they are next shown.
    void RefreshRows();
    // The generation rows are filled for; RefreshRows starts a new one.
    std::uint32_t FillGeneration() const { return m_fillGeneration; }
    // Sets every bound row's grid text again from its getText (the root row's subtree when null).
    void RefreshRowTexts(IBrNode* row);
    std::string GetTitle() const;
    void OnMergeStarted();
    void OnInitialUpdate();

    // The attribute pane: the row it was last asked to show (null: the empty dialog).
    void ShowAttributes(IBrNode* row, bool withoutMerge);
    void ShowEmptyAttributes();
    IBrNode* GetAttributesRow() const { return m_attributesRow; }

    // Selection and navigation.
    void OnSelectionChanged();
    const ZVBrowserNavFlags& GetNavFlags() const { return m_navFlags; }
    CSuperGridTreeItem* FindNextStop(IDBrowserVisibleSelector& filter, CSuperGridTreeItem* item, bool testItem);
    CSuperGridTreeItem* FindPrevStop(IDBrowserVisibleSelector& filter, CSuperGridTreeItem* item, bool testItem);
    // Searches since construction (the bound on each selection change is checked by tests).
    std::uint64_t SearchCount() const { return m_searches; }

    // Commands: false when the command is not the view's.
    bool OnCommand(unsigned id);
    static bool HasDiagramCommandHandler();
    // What the diagram commands do with the selected row (the diagram rows install it); for Merge
    // Graphically it answers whether the diagram was merged.
    static void SetDiagramCommandHandler(bool (*handler)(IBrNode* row, unsigned id));
    // A diagram row's double click: the row's first View entry (all diagrams, or the one diagram);
    // false when its menu offers none.
    static bool OpenDiagramOfRow(IBrNode* row);
    // Enable and check state of a command; false when the command is not the view's.
    bool OnUpdateCommand(unsigned id, bool& enabled, bool& checked) const;
    // A link row decided its parent instead of itself: update the views and log the parent's decision.
    void OnParentDecidedForLink(IBrNode* parentRow, enumZVMergeSide decision);
    // The return key on the selected item.
    void OnReturnKey();
    // Selects the node's row: from the nearest ancestor that has a row down, each row is populated
    // and its item expanded. False (the selection unchanged) when a row on the way is not shown.
    bool RevealAndSelect(IZVTreeNode* node);

    // An update of the document's views (hint 1: rebuild keeping expansion and selection; else refresh).
    void OnUpdate(int hint);

    void SetDestroying() { m_destroying = true; }
    // Rows in the maps.
    std::size_t RowCount() const { return m_rows.size() + m_linkRows.size(); }

private:
    struct TreeState;
    void holdRootTreeNode(IZVTreeNode* node);
    void selectFound(CSuperGridTreeItem* item);
    // Selects a conflict's row and shows what conflicts: its attribute, else its children.
    void showConflict(CSuperGridTreeItem* item);
    void navigate(unsigned id);
    void decide(unsigned id);
    void toggleGraphical();
    void updateAllViews(int hint);
    void reportDifferences(IBrNode* row, bool decisions);
    void syncAttributePane();
    CSuperGridTreeItem* firstStop(IDBrowserVisibleSelector& filter);
    CSuperGridTreeItem* lastStop(IDBrowserVisibleSelector& filter);
    CSuperGridTreeItem* searchForward(IDBrowserVisibleSelector& filter, CSuperGridTreeItem* item, bool testItem);
    CSuperGridTreeItem* searchBackward(IDBrowserVisibleSelector& filter, CSuperGridTreeItem* item, bool testItem);
    using CursorStep = CSuperGridTreeItem* (ZVBrowserItemCursor::*)(CSuperGridTreeItem*);
    // The first stop from `from` on, stepping the cursor with step.
    CSuperGridTreeItem* firstStopAlong(IDBrowserVisibleSelector& filter, ZVBrowserItemCursor& cursor, CursorStep step,
                                       CSuperGridTreeItem* from);
    bool rowIsStop(IDBrowserVisibleSelector& filter, CSuperGridTreeItem* item, bool& hasRow);

    IDBrowserViewHost m_nullHost;
    IDBrowserViewHost* m_host = &m_nullHost;
    bool m_destroying = false;
    std::unique_ptr<IDBrowserVisibleSelector> m_selector;
    IZVTreeNode* m_rootTreeNode = nullptr;
    std::shared_ptr<IZVTreeNode> m_rootHold;
    std::unique_ptr<IBrNode> m_rootRow;
    std::unordered_map<IZVTreeNode*, IBrNode*> m_rows;
    std::unordered_map<IZVTreeNode*, IBrNode*> m_linkRows;
    std::unique_ptr<CDBTreeCtrlWrapper> m_grid;
    ZVBrowserNavFlags m_navFlags;
    IBrNode* m_attributesRow = nullptr;
    bool m_attributesShown = false;   // the pane shows a row's attributes, not the empty dialog
    std::uint64_t m_searches = 0;
    std::uint32_t m_fillGeneration = 0;
};

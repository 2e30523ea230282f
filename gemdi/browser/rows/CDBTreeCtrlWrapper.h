#pragma once
// The tree grid of a difference-tree view: its items carry browser rows; the name column and, in a
// base-aware comparison, the narrow "Diff" and "Merge" columns. Rows are populated when expanded.
// No window here: the view's window forwards size, mouse and menu requests.
#include <string>
#include <vector>

#include "gemdi/browser/grid/CSuperGridCtrl.h"

class CDBrowserViewModel;
class IBrNode;

class CDBTreeCtrlWrapper : public CSuperGridCtrl {
public:
    static constexpr int kImageColumnWidth = 23;
    static constexpr int kMinNameWidth = 51;

    explicit CDBTreeCtrlWrapper(CDBrowserViewModel& view);

    CSuperGridTreeItem* BuildTree(IBrNode* root);
    CSuperGridTreeItem* InsertRow(IBrNode* row, CSuperGridTreeItem* parent);
    void ShowMergeColumn();
    bool IsMergeColumnShown() const { return m_mergeColumnShown; }
    static IBrNode* GetRow(const CSuperGridTreeItem* item);

    // Columns in the order they are shown, by column index.
    const std::vector<int>& GetDisplayOrder() const { return m_displayOrder; }
    // The window's client width changed; answers the name column's new width, or -1 to keep it.
    int OnSize(int clientWidth);
    void SetNameColumnWidth(int width) { SetColumnWidth(0, width); }
    // Right click at a screen point over item (null: nothing hit, no menu).
    void OnContextMenu(CSuperGridTreeItem* item, int x, int y);
    // Double click: a link row jumps to its target, a diagram row opens its views (true); else
    // the grid's own handling (false).
    bool OnDoubleClick();
    // The status-bar line for the row under the mouse (null: none).
    std::string StatusLine(const CSuperGridTreeItem* item) const;

    // The item's info, refilled first when a refresh left it stale.
    const CSuperGridItemInfo* ShownInfo(CSuperGridTreeItem* item);

    void PrepareForDisplay(CSuperGridTreeItem* item) override;
    bool OnItemExpanding(CSuperGridTreeItem* item, int row) override;
    void GetToolTipText(const CSuperGridTreeItem* item, int column, int image, std::string& text) override;

private:
    void bind(IBrNode* row, CSuperGridTreeItem* item);
    void addMergeColumn();

    CDBrowserViewModel& m_view;
    std::vector<int> m_displayOrder;
    int m_clientWidth = 0;
    bool m_mergeColumnShown = false;
    bool m_baseAware = false;
};

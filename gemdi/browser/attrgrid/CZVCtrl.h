#pragma once
// The attribute-difference grid: one root row per compared attribute of a tree node, with the side
// values, the difference and decision icons and, once the merge started, the merged value. No widgets:
// CZVCtrlView shows it, the tests drive it directly.
#include <cstdint>
#include <string>
#include <vector>

#include "gemdi/browser/grid/CSuperGridCtrl.h"
#include "gemdi/browser/grid/SuperGridIds.h"
#include "gemdi/browser/attrgrid/ZVAttrSideValues.h"
#include "gemdi/engine/compare/SZVModification.h"

class IZVAttrGridHost;
class IZVTreeNode;

class CZVCtrl : public CSuperGridCtrl {
public:
    // Commands.
    static constexpr unsigned ID_MERGE_TEXT = 38912;
    static constexpr unsigned ID_TAKE_VALUE = 38913;
    static constexpr unsigned ID_NEXT_DIFF = ID_ZV_NEXT_DIFF;
    static constexpr unsigned ID_PREV_DIFF = ID_ZV_PREV_DIFF;
    static constexpr unsigned ID_VIEW_ALL = 38905;
    static constexpr unsigned ID_VIEW_PENDING = 38906;
    static constexpr unsigned ID_ALL_FROM_LEFT = 38908;
    static constexpr unsigned ID_ALL_FROM_RIGHT = 38909;
    static constexpr unsigned kPendingTextColour = 150;   // RGB 150, 0, 0
    static constexpr int kPendingWeight = 600;
    static constexpr int kIconColumnWidth = 23;

    struct MenuItem {
        unsigned id = 0;   // 0: separator
        std::string text;
        bool checked = false;
    };

    explicit CZVCtrl(IZVAttrGridHost& host);

    // System colours (0x00bbggrr) the look is made of; before InsertColumns.
    void SetSystemColours(unsigned buttonFace, unsigned window, unsigned windowText);
    // Name, left, right and in a base-aware comparison base and difference.
    void InsertColumns();
    // The node and the side values its row gives (none: the node's compared rows).
    bool SetNode(IZVTreeNode* node, ZVAttrSideValues values = {});
    IZVTreeNode* GetNode() const { return m_node; }
    void ShowMergeColumns();
    bool IsMergeMode() const { return m_mergeMode; }
    void FillRows();
    // Width of the client area; the text columns share what the icon columns leave.
    void SetClientWidth(int width)
    {
        m_clientWidth = width;
        setWidths();
    }

    int NameColumn() const { return m_nameCol; }
    int LeftColumn() const { return m_leftCol; }
    int RightColumn() const { return m_rightCol; }
    int BaseColumn() const { return m_baseCol; }
    int MergedColumn() const { return m_mergedCol; }
    int DiffColumn() const { return m_diffCol; }
    int DecisionColumn() const { return m_decisionCol; }
    // Logical columns in display order.
    const std::vector<int>& GetColumnOrder() const { return m_order; }
    unsigned BlendColour() const { return m_blend; }
    // Widths the last fill gave the columns.
    const std::vector<int>& GetColumnWidths() const { return m_widths; }

    // Attribute index of a grid row (-1 when none).
    int AttributeOfRow(int row) const;
    int RowCount() const { return int(m_rowMap.size()); }
    bool CanDecideRow(int row) const;
    bool CanMergeAll() const;
    bool IsRowPending(int row) const;
    // The cell of a double click: takes the value of a left, right or base cell of a decidable row.
    bool OnDoubleClick(int row, int column);
    bool TakeValue(int row, int column);
    void OnTakeValue() { TakeValue(m_focusedRow, m_focusedColumn); }
    void OnAllFromLeft() { takeAll(true); }
    void OnAllFromRight() { takeAll(false); }
    void OnViewAll();
    void OnViewPending();
    bool IsPendingOnly() const { return m_pendingOnly; }
    void OnNextDiff();
    void OnPrevDiff();
    int SelectedRow() const;
    void OnCommand(unsigned id);
    // Diff or merge the text of the focused row with the external tool; true when the value was merged.
    bool OnMergeText();

    // The context menu for the cell (row -1: none); it records the focused cell.
    std::vector<MenuItem> BuildContextMenu(int row, int column);
    int FocusedRow() const { return m_focusedRow; }
    // Status text for the row under the mouse (-1: none); also sent to the host.
    std::string StatusTextOfRow(int row);
    // The graphically-merged flag read again (focus).
    void RefreshGraphicallyMerged();

    void DrawCellBackground(const CSuperGridTreeItem* item, int column, bool selected, CSuperGridCellDC& dc,
                            unsigned textColour) override;
    void EndDrawCell(CSuperGridCellDC& dc) override;
    void GetToolTipText(const CSuperGridTreeItem* item, int column, int image, std::string& text) override;
    // Header tooltip of the left, right or base column.
    std::string HeaderToolTip(int column) const;

private:
    std::string cellText(int index, int column) const;
    std::string value(int index, int column) const;
    bool hasSideValue(int index, int column) const;
    SZVModification modificationOf(int index) const;
    int decisionIconOf(int index) const;
    bool isListed(int index) const;
    bool findDiffRow(int from, int to, int step);
    void takeAll(bool left);
    void setWidths();
    void setOrder();
    void setShown(int index, const std::string& text);

    IZVTreeNode* m_node = nullptr;
    ZVAttrSideValues m_values;
    IZVAttrGridHost& m_host;
    bool m_graphicallyMerged = false;
    bool m_mergeMode = false;
    bool m_pendingOnly = false;
    std::vector<std::uint32_t> m_rowMap;
    int m_focusedRow = -1;
    int m_focusedColumn = -1;
    int m_nameCol = 0, m_leftCol = 1, m_rightCol = 2, m_baseCol = -1, m_mergedCol = -1, m_diffCol = -1,
        m_decisionCol = -1;
    std::vector<int> m_order;
    std::vector<int> m_widths;
    unsigned m_decidedColour = 0;
    unsigned m_blend = 0;
    unsigned m_buttonFace = 0xF0F0F0;
    unsigned m_window = 0xFFFFFF;
    int m_clientWidth = 400;
};

// (a + 2 b) / 3 per channel of two 0x00bbggrr colours.
unsigned blendColors(unsigned a, unsigned b);

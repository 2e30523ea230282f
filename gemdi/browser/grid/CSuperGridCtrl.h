#pragma once
// The tree grid: its items, their expansion and the selection, with no window. A window that shows it
// (CSuperGridView) is told every change through ISuperGridPresenter; without one every operation still works.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "gemdi/browser/grid/CSuperGridTreeItem.h"

class CSuperGridCellDC;
class ISuperGridPresenter;

// Column text alignment, as the header gives it.
inline constexpr int LVCFMT_LEFT = 0;
inline constexpr int LVCFMT_RIGHT = 1;
inline constexpr int LVCFMT_CENTER = 2;

// Keys the grid acts on.
enum class SuperGridKey { KeypadPlus, KeypadMinus, Right, Left, CtrlR, CtrlL, CtrlDown, CtrlUp, Escape };

class CSuperGridCtrl {
public:
    using CommandSink = std::function<void(unsigned commandId)>;
    using NoticeSink = std::function<void(int code, int controlId)>;

    CSuperGridCtrl();
    virtual ~CSuperGridCtrl();
    CSuperGridCtrl(const CSuperGridCtrl&) = delete;
    CSuperGridCtrl& operator=(const CSuperGridCtrl&) = delete;

    // The window showing the grid (null: none).
    void SetPresenter(ISuperGridPresenter* presenter);
    ISuperGridPresenter* GetPresenter() const { return m_presenter; }
    // Commands the keys send to the owner, and the selection notice.
    void SetCommandSink(CommandSink sink) { m_commandSink = std::move(sink); }
    void SetNoticeSink(NoticeSink sink) { m_noticeSink = std::move(sink); }
    void SetControlId(int id) { m_controlId = id; }
    int GetControlId() const { return m_controlId; }

    // Columns.
    int InsertColumn(int column, std::string heading, int format = LVCFMT_LEFT, int width = 100);
    int GetColumnCount() const { return int(m_columns.size()); }
    const std::string& GetColumnHeading(int column) const { return m_columns[std::size_t(column)].heading; }
    int GetColumnFormat(int column) const { return m_columns[std::size_t(column)].format; }
    int GetColumnWidth(int column) const { return m_columns[std::size_t(column)].width; }
    void SetColumnHeading(int column, std::string heading);
    void SetColumnWidth(int column, int width);
    // Whether the user may move header sections.
    void SetHeaderDragDrop(bool on);
    bool GetHeaderDragDrop() const { return m_headerDragDrop; }

    // Look (colours 0x00bbggrr).
    void SetColumnBackground(int column, unsigned colour);
    void SetHorizontalLineColour(int column, unsigned colour);
    void SetVerticalLineColour(int column, unsigned colour);
    void SetGridLines(bool on);
    bool GetColumnBackground(int column, unsigned& colour) const { return lookUp(m_columnBackgrounds, column, colour); }
    bool GetHorizontalLineColour(int column, unsigned& colour) const { return lookUp(m_horizontalLines, column, colour); }
    bool GetVerticalLineColour(int column, unsigned& colour) const { return lookUp(m_verticalLines, column, colour); }
    bool GetGridLines() const { return m_gridLines; }
    void Resize(int cx, int cy);

    // Tree building and access.
    CSuperGridTreeItem* InsertRootItem(std::unique_ptr<CSuperGridItemInfo> info);
    CSuperGridTreeItem* InsertItem(CSuperGridTreeItem* parent, std::unique_ptr<CSuperGridItemInfo> info,
                                   bool show = false);
    void DeleteAllItems();
    CSuperGridTreeItem* GetRootItem(int index) const;
    int GetRootCount() const { return int(m_roots.size()); }
    int GetRootIndex(const CSuperGridTreeItem* item) const;
    CSuperGridTreeItem* GetSelectedItem() const { return m_selected; }
    static CSuperGridTreeItem* GetFirstChild(const CSuperGridTreeItem* item);
    static CSuperGridTreeItem* GetLastChild(const CSuperGridTreeItem* item);
    static CSuperGridTreeItem* GetNextChild(const CSuperGridTreeItem* item, const CSuperGridTreeItem* child);
    static CSuperGridTreeItem* GetPrevChild(const CSuperGridTreeItem* item, const CSuperGridTreeItem* child);
    static CSuperGridTreeItem* GetParentItem(const CSuperGridTreeItem* item) { return item ? item->GetParent() : nullptr; }
    static CSuperGridItemInfo* GetData(const CSuperGridTreeItem* item) { return item ? item->GetInfo() : nullptr; }
    static bool IsCollapsed(const CSuperGridTreeItem* item) { return item && item->IsCollapsed(); }
    // The row of the item among the shown rows, -1 when it has none.
    int GetCurIndex(const CSuperGridTreeItem* item) const;
    // Whether the item has a row.
    bool IsListed(const CSuperGridTreeItem* item) const;
    // The item of the row below (null at the end).
    CSuperGridTreeItem* GetNextListedItem(const CSuperGridTreeItem* item) const;
    void SortChildren(CSuperGridTreeItem* item, bool recursive = false);
    std::size_t CountItems() const { return m_count; }

    // Expanding, collapsing, selecting.
    bool Expand(CSuperGridTreeItem* item);
    bool Collapse(CSuperGridTreeItem* item);
    // 1 expand, 2 collapse, 3 expand or go to the row below, 4 collapse or go to the parent.
    bool DoItemAction(int action, CSuperGridTreeItem* item, bool redraw = true);
    int SelectTreeItem(CSuperGridTreeItem* item);
    // A key on the selected row; false when the grid leaves the key to the list.
    bool OnKey(SuperGridKey key);
    // The window's current item changed (a click, a move key).
    void SelectFromView(CSuperGridTreeItem* item);
    // Sends a command to the owner, with a wait cursor and redrawing off, keeping the selected row in view.
    void SendCommand(unsigned commandId);

    // Hooks for the grids that derive from this one.
    virtual void DrawCellBackground(const CSuperGridTreeItem* item, int column, bool selected, CSuperGridCellDC& dc,
                                    unsigned textColour);
    virtual void EndDrawCell(CSuperGridCellDC& dc);
    virtual bool OnItemExpanding(CSuperGridTreeItem* item, int row);
    virtual bool OnItemExpanded(CSuperGridTreeItem* item);
    virtual bool OnItemCollapsing(CSuperGridTreeItem* item);
    virtual void OnItemCollapsed(CSuperGridTreeItem* item);
    // The item is about to be painted: a grid whose owner fills items lazily fills it now.
    virtual void PrepareForDisplay(CSuperGridTreeItem* item) {}
    // Null item for the header; image is the cell's image of image column column - 1 (or the icon).
    virtual void GetToolTipText(const CSuperGridTreeItem* item, int column, int image, std::string& text);

private:
    struct Column {
        std::string heading;
        int format;
        int width;
    };
    class ViewScope;

    static bool lookUp(const std::map<int, unsigned>& map, int column, unsigned& colour);
    const std::vector<std::unique_ptr<CSuperGridTreeItem>>& siblingsOf(const CSuperGridTreeItem* item) const;
    static std::size_t listedRowsBelow(const CSuperGridTreeItem* item);
    static void addListedRows(CSuperGridTreeItem* from, std::int64_t delta);
    void listChildren(CSuperGridTreeItem* item);
    void unlistChildren(CSuperGridTreeItem* item);
    bool isInside(const CSuperGridTreeItem* item, const CSuperGridTreeItem* ancestor) const;
    void setSelected(CSuperGridTreeItem* item);
    void changed(CSuperGridTreeItem* item);

    ISuperGridPresenter* m_presenter = nullptr;
    CommandSink m_commandSink;
    NoticeSink m_noticeSink;
    int m_controlId = 0;
    std::vector<Column> m_columns;
    bool m_headerDragDrop = false;
    std::map<int, unsigned> m_columnBackgrounds;
    std::map<int, unsigned> m_horizontalLines;
    std::map<int, unsigned> m_verticalLines;
    bool m_gridLines = false;
    int m_lastCx = 0;
    int m_lastCy = 0;
    std::vector<std::unique_ptr<CSuperGridTreeItem>> m_roots;
    std::size_t m_count = 0;
    CSuperGridTreeItem* m_selected = nullptr;
    int m_rowChanges = 0;   // the window's own current-item moves during row changes are not selections
};

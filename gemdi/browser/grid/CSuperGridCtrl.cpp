/*
 * Keeps a tree of items together with the bookkeeping of which of them have rows, and reports each
 * row change to an optional presenter in begin/end pairs. Every item stores whether its children
 * are listed and how many rows lie below it; listChildren and unlistChildren change both, and the
 * row lookups rely on them. Keys go through OnKey to DoItemAction or SendCommand, and expansion
 * runs through Expand to listChildren. Selection made by the program or by the window meets in
 * setSelected, which sends the notice. An item's children can be listed only while the item itself
 * has a row.
 */
#include "gemdi/browser/grid/CSuperGridCtrl.h"

#include <algorithm>

#include "gemdi/browser/grid/CSuperGridCellDC.h"
#include "gemdi/browser/grid/ISuperGridPresenter.h"
#include "gemdi/browser/grid/SuperGridIds.h"
#include "gemdi/browser/grid/support/PrefixKeySort.h"

// A wait cursor and, when asked, redrawing off for the time of one operation.
class CSuperGridCtrl::ViewScope {
public:
    ViewScope(ISuperGridPresenter* presenter, bool redrawOff) : m_presenter(presenter), m_redrawOff(redrawOff)
    {
        if (!m_presenter) return;
        m_presenter->SetWaitCursor(true);
        if (m_redrawOff) m_presenter->SetRedraw(false);
    }
    // Undoes the constructor's steps in reverse order, on every way out of the block; with no
    // presenter both ends do nothing.
    ~ViewScope()
    {
        if (!m_presenter) return;
        if (m_redrawOff) m_presenter->SetRedraw(true);
        m_presenter->SetWaitCursor(false);
    }
    ViewScope(const ViewScope&) = delete;
    ViewScope& operator=(const ViewScope&) = delete;

private:
    ISuperGridPresenter* m_presenter;
    bool m_redrawOff;
};

CSuperGridCtrl::CSuperGridCtrl() = default;

CSuperGridCtrl::~CSuperGridCtrl()
{
    // The presenter is not owned, so it is only told to let go of the grid before the items are
    // destroyed.
    if (m_presenter) m_presenter->Detach();
}

void CSuperGridCtrl::SetPresenter(ISuperGridPresenter* presenter) { m_presenter = presenter; }

int CSuperGridCtrl::InsertColumn(int column, std::string heading, int format, int width)
{
    // An out-of-range position is moved to the nearest end: with 3 columns, 9 becomes 3 and -1
    // becomes 0. The caller gets the position really used.
    column = std::clamp(column, 0, GetColumnCount());
    if (m_presenter) m_presenter->BeginInsertColumn(column);
    m_columns.insert(m_columns.begin() + column, Column{std::move(heading), format, width});
    if (m_presenter) m_presenter->EndInsertColumn();
    return column;
}

void CSuperGridCtrl::SetHeaderDragDrop(bool on)
{
    m_headerDragDrop = on;
    changed(nullptr);
}

// Leaves colour untouched when the column has no entry, so a caller's starting value survives a
// false result.
bool CSuperGridCtrl::lookUp(const std::map<int, unsigned>& map, int column, unsigned& colour)
{
    auto it = map.find(column);
    if (it == map.end()) return false;
    colour = it->second;
    return true;
}

void CSuperGridCtrl::SetColumnBackground(int column, unsigned colour)
{
    m_columnBackgrounds[column] = colour;
    changed(nullptr);
}

void CSuperGridCtrl::SetHorizontalLineColour(int column, unsigned colour)
{
    m_horizontalLines[column] = colour;
    changed(nullptr);
}

void CSuperGridCtrl::SetVerticalLineColour(int column, unsigned colour)
{
    m_verticalLines[column] = colour;
    changed(nullptr);
}

void CSuperGridCtrl::SetGridLines(bool on)
{
    m_gridLines = on;
    changed(nullptr);
}

void CSuperGridCtrl::SetColumnHeading(int column, std::string heading)
{
    if (column < 0 || column >= GetColumnCount()) return;
    m_columns[std::size_t(column)].heading = std::move(heading);
    if (m_presenter) m_presenter->ColumnChanged(column);
}

void CSuperGridCtrl::SetColumnWidth(int column, int width)
{
    if (column < 0 || column >= GetColumnCount()) return;
    m_columns[std::size_t(column)].width = width;
    if (m_presenter) m_presenter->ColumnChanged(column);
}

void CSuperGridCtrl::Resize(int cx, int cy)
{
    // Going from 800 by 600 to 700 by 600 only shrinks and passes false to MoveWindow; 700 by 650
    // grows in one direction and passes true. The last size starts at 0 by 0, so a first real size
    // counts as growth.
    const bool shrinksOnly = cx <= m_lastCx && cy <= m_lastCy;
    if (m_presenter) m_presenter->MoveWindow(cx, cy, !shrinksOnly);
    m_lastCx = cx;
    m_lastCy = cy;
}

// A null item is used for changes that belong to no single item, such as column colours and grid
// lines.
void CSuperGridCtrl::changed(CSuperGridTreeItem* item)
{
    if (m_presenter) m_presenter->ItemChanged(item);
}

CSuperGridTreeItem* CSuperGridCtrl::InsertRootItem(std::unique_ptr<CSuperGridItemInfo> info)
{
    const int index = GetRootCount();
    std::unique_ptr<CSuperGridTreeItem> item(new CSuperGridTreeItem(nullptr, std::move(info), 1));
    item->m_indexInParent = index;
    CSuperGridTreeItem* raw = item.get();
    // The begin call comes while the tree still has its old shape and the end call once the item
    // is in place; the other row changes here keep the same order.
    if (m_presenter) m_presenter->BeginInsertRows(nullptr, index, index);
    m_roots.push_back(std::move(item));
    if (m_presenter) m_presenter->EndInsertRows();
    ++m_count;
    return raw;
}

// Appends a child as the last one. With show, the child gets a row if the parent's children are
// listed or can be listed now; without it, the parent ends up collapsed and its listed branch
// loses its rows. A null parent returns null and destroys the info.
CSuperGridTreeItem* CSuperGridCtrl::InsertItem(CSuperGridTreeItem* parent, std::unique_ptr<CSuperGridItemInfo> info,
                                               bool show)
{
    if (!parent) return nullptr;
    const int index = parent->GetChildCount();
    std::unique_ptr<CSuperGridTreeItem> item(new CSuperGridTreeItem(parent, std::move(info), parent->m_level + 1));
    item->m_indexInParent = index;
    CSuperGridTreeItem* raw = item.get();
    ++m_count;
    if (show) {
        if (parent->m_childrenListed) {
            if (m_presenter) m_presenter->BeginInsertRows(parent, index, index);
            parent->m_children.push_back(std::move(item));
            addListedRows(parent, 1);
            if (m_presenter) m_presenter->EndInsertRows();
        } else {
            parent->m_children.push_back(std::move(item));
            // An expanded parent with a row shows its children; a collapsed one keeps them for its expansion.
            if (!parent->m_collapsed && IsListed(parent)) listChildren(parent);
        }
        return raw;
    }
    // Read before the insertion: a further child of an already collapsed parent with children
    // alters nothing visible, while a first child or a forced collapse does.
    const bool lookChanges = !parent->m_collapsed || !parent->HasChildren();
    // The rows go before the child is added, so the number reported as removed matches the rows
    // the presenter knows.
    if (parent->m_childrenListed) unlistChildren(parent);
    parent->m_children.push_back(std::move(item));
    parent->m_collapsed = 1;
    if (lookChanges) changed(parent);
    return raw;
}

void CSuperGridCtrl::DeleteAllItems()
{
    if (m_presenter) {
        m_presenter->ClearingItems();
        m_presenter->BeginReset();
    }
    // Cleared before the items are destroyed so that the selection never points to a dead one. No
    // selection notice is sent for this.
    m_selected = nullptr;
    m_roots.clear();
    m_count = 0;
    if (m_presenter) m_presenter->EndReset();
}

CSuperGridTreeItem* CSuperGridCtrl::GetRootItem(int index) const
{
    return index >= 0 && index < GetRootCount() ? m_roots[std::size_t(index)].get() : nullptr;
}

int CSuperGridCtrl::GetRootIndex(const CSuperGridTreeItem* item) const
{
    // Comparing the pointer found at the item's index makes a child, or a root belonging to
    // another grid, give -1.
    return item && !item->GetParent() && GetRootItem(item->m_indexInParent) == item ? item->m_indexInParent : -1;
}

CSuperGridTreeItem* CSuperGridCtrl::GetFirstChild(const CSuperGridTreeItem* item)
{
    return item && item->GetChildCount() ? item->GetChild(0) : nullptr;
}

CSuperGridTreeItem* CSuperGridCtrl::GetLastChild(const CSuperGridTreeItem* item)
{
    return item && item->GetChildCount() ? item->GetChild(item->GetChildCount() - 1) : nullptr;
}

CSuperGridTreeItem* CSuperGridCtrl::GetNextChild(const CSuperGridTreeItem* item, const CSuperGridTreeItem* child)
{
    if (!item || !child || child->GetParent() != item) return nullptr;
    const int next = child->m_indexInParent + 1;
    return next < item->GetChildCount() ? item->GetChild(next) : nullptr;
}

CSuperGridTreeItem* CSuperGridCtrl::GetPrevChild(const CSuperGridTreeItem* item, const CSuperGridTreeItem* child)
{
    if (!item || !child || child->GetParent() != item) return nullptr;
    return child->m_indexInParent > 0 ? item->GetChild(child->m_indexInParent - 1) : nullptr;
}

// Roots have no parent item, so their siblings are m_roots; this lets the row walks treat all
// levels alike.
const std::vector<std::unique_ptr<CSuperGridTreeItem>>& CSuperGridCtrl::siblingsOf(const CSuperGridTreeItem* item) const
{
    return item->GetParent() ? item->GetParent()->m_children : m_roots;
}

// An item has a row when every ancestor has its children listed; a root has no ancestors and so is
// always listed.
bool CSuperGridCtrl::IsListed(const CSuperGridTreeItem* item) const
{
    if (!item) return false;
    for (const CSuperGridTreeItem* p = item->GetParent(); p; p = p->GetParent())
        if (!p->m_childrenListed) return false;
    return true;
}

std::size_t CSuperGridCtrl::listedRowsBelow(const CSuperGridTreeItem* item) { return item->m_listedRows; }

// Adds delta to from and to all its ancestors, because each of them counts every row shown
// anywhere below it. A null from, as for the parent of a root, changes nothing.
void CSuperGridCtrl::addListedRows(CSuperGridTreeItem* from, std::int64_t delta)
{
    for (CSuperGridTreeItem* p = from; p; p = p->GetParent()) p->m_listedRows = std::uint32_t(p->m_listedRows + delta);
}

// Adds up the rows above the item, level by level, without visiting hidden or nested items. With
// root A showing two children and then root B, B is at 1 + 2 = 3. A's second child gets 1 for its
// earlier sibling and 1 for A's own row, so 2.
int CSuperGridCtrl::GetCurIndex(const CSuperGridTreeItem* item) const
{
    if (!IsListed(item)) return -1;
    std::size_t row = 0;
    for (const CSuperGridTreeItem* node = item; node; node = node->GetParent()) {
        const auto& siblings = siblingsOf(node);
        for (int i = 0; i < node->m_indexInParent; ++i) row += 1 + listedRowsBelow(siblings[std::size_t(i)].get());
        if (node->GetParent()) ++row;
    }
    return int(row);
}

CSuperGridTreeItem* CSuperGridCtrl::GetNextListedItem(const CSuperGridTreeItem* item) const
{
    if (!IsListed(item)) return nullptr;
    if (item->m_childrenListed && !item->m_children.empty()) return item->m_children.front().get();
    // With no listed child, the row below is the next sibling of the item or of the nearest
    // ancestor that has one.
    for (const CSuperGridTreeItem* node = item; node; node = node->GetParent()) {
        const auto& siblings = siblingsOf(node);
        const std::size_t next = std::size_t(node->m_indexInParent) + 1;
        if (next < siblings.size()) return siblings[next].get();
    }
    return nullptr;
}

void CSuperGridCtrl::SortChildren(CSuperGridTreeItem* item, bool recursive)
{
    if (!item) return;
    // An explicit stack instead of recursion keeps deep trees from using up the call stack. The
    // roots themselves are not reordered here.
    std::vector<CSuperGridTreeItem*> pending{item};
    while (!pending.empty()) {
        CSuperGridTreeItem* next = pending.back();
        pending.pop_back();
        auto& children = next->m_children;
        if (children.size() > 1) {
            const bool listed = next->m_childrenListed && m_presenter;
            if (listed) m_presenter->BeginReorderChildren(next);
            // Only the owning pointers move, so item addresses held elsewhere, such as m_selected,
            // stay valid. Equal texts keep their order.
            gridsupport::StableSortByText(children, [](const std::unique_ptr<CSuperGridTreeItem>& c) -> const std::string& {
                return c->m_info->GetItemText();
            });
            // Stored positions must match the new order before the presenter hears the end, since
            // row lookups and sibling steps read them.
            for (std::size_t i = 0; i < children.size(); ++i) children[i]->m_indexInParent = std::int32_t(i);
            if (listed) m_presenter->EndReorderChildren(next);
        }
        if (recursive)
            for (const auto& child : children) pending.push_back(child.get());
    }
}

// Gives the item's children rows. A child whose own branch is not shown is marked collapsed, so that its
// look and its next expansion agree with its rows.
void CSuperGridCtrl::listChildren(CSuperGridTreeItem* item)
{
    for (const auto& child : item->m_children)
        if (child->HasChildren()) child->m_collapsed = 1;
    const int n = item->GetChildCount();
    // While this is above zero, SelectFromView ignores current-item moves. It is a counter, so
    // nested row changes do not end the protection early.
    ++m_rowChanges;
    if (m_presenter && n > 0) m_presenter->BeginInsertRows(item, 0, n - 1);
    item->m_childrenListed = true;
    // The children were just marked collapsed and have no rows below them, so exactly n rows are
    // added to the item and its ancestors.
    addListedRows(item, n);
    if (m_presenter && n > 0) m_presenter->EndInsertRows();
    --m_rowChanges;
    if (m_presenter) m_presenter->BranchShown(item, true);
    changed(item);
}

// Takes away the rows of the item's listed branch; listed expanded items in it are marked collapsed.
void CSuperGridCtrl::unlistChildren(CSuperGridTreeItem* item)
{
    // A selection on the item itself survives; one deeper in the branch loses its row and is
    // dropped below.
    const bool loosesSelection = m_selected && m_selected != item && isInside(m_selected, item);
    const int n = item->GetChildCount();
    ++m_rowChanges;
    if (m_presenter && n > 0) m_presenter->BeginRemoveRows(item, 0, n - 1);
    // Ancestors lose the whole branch at once: three children, one of them showing two more, take
    // away 5. The item's own count is set to zero in the loop, so the subtraction starts at its
    // parent.
    addListedRows(item->GetParent(), -std::int64_t(item->m_listedRows));
    std::vector<CSuperGridTreeItem*> pending{item};
    while (!pending.empty()) {
        CSuperGridTreeItem* next = pending.back();
        pending.pop_back();
        next->m_childrenListed = false;
        next->m_listedRows = 0;
        if (next->HasChildren()) next->m_collapsed = 1;
        // Only listed branches need visiting, because a child whose children are not listed has no
        // listed rows deeper down.
        for (const auto& child : next->m_children)
            if (child->m_childrenListed) pending.push_back(child.get());
    }
    if (m_presenter && n > 0) m_presenter->EndRemoveRows();
    --m_rowChanges;
    if (m_presenter) m_presenter->BranchShown(item, false);
    if (loosesSelection) {
        m_selected = nullptr;
        // The window is told after the row-change count is back down. The notice sink is not
        // called when the selection is lost this way.
        if (m_presenter) m_presenter->SelectItem(nullptr);
    }
    changed(item);
}

bool CSuperGridCtrl::isInside(const CSuperGridTreeItem* item, const CSuperGridTreeItem* ancestor) const
{
    for (const CSuperGridTreeItem* p = item; p; p = p->GetParent())
        if (p == ancestor) return true;
    return false;
}

// Refuses an item without a row, which is why SelectTreeItem opens ancestors from the outside in.
// The OnItemExpanding hook is asked by DoItemAction, not here.
bool CSuperGridCtrl::Expand(CSuperGridTreeItem* item)
{
    if (!item || !item->m_collapsed || !item->HasChildren() || !IsListed(item)) return false;
    item->m_collapsed = 0;
    listChildren(item);
    return true;
}

bool CSuperGridCtrl::Collapse(CSuperGridTreeItem* item)
{
    if (!item || item->m_collapsed || !item->HasChildren()) return false;
    if (m_presenter) m_presenter->SetRedraw(false);
    // Marks the whole subtree collapsed, hidden parts included, so reopening the item shows just
    // its direct children.
    std::vector<CSuperGridTreeItem*> pending{item};
    while (!pending.empty()) {
        CSuperGridTreeItem* next = pending.back();
        pending.pop_back();
        if (!next->m_collapsed && next->HasChildren()) next->m_collapsed = 1;
        for (const auto& child : next->m_children) pending.push_back(child.get());
    }
    if (item->m_childrenListed) unlistChildren(item);
    else changed(item);
    if (m_presenter) m_presenter->SetRedraw(true);
    return true;
}

// Returns true only when rows or the selection changed. A refusal by a hook ends the action: with
// 3 on a collapsed item, a refused expansion does not move the selection down instead.
bool CSuperGridCtrl::DoItemAction(int action, CSuperGridTreeItem* item, bool redraw)
{
    if (!item || action < 1 || action > 4) return false;
    bool done = false;
    bool changedRows = false;
    CSuperGridTreeItem* actedOn = item;
    {
        ViewScope scope(m_presenter, redraw);
        if (action == 1 || action == 3) {
            if (item->m_collapsed && item->HasChildren()) {
                if (OnItemExpanding(item, GetCurIndex(item)) && Expand(item)) {
                    OnItemExpanded(item);
                    // Scrolls to the last child first; the later call for the item itself then has
                    // the last word, so a branch taller than the window still leaves its parent in
                    // view.
                    if (m_presenter && item->GetChildCount()) m_presenter->EnsureVisible(GetLastChild(item));
                    done = changedRows = true;
                }
            } else if (action == 3) {
                if (CSuperGridTreeItem* below = GetNextListedItem(item)) {
                    SelectTreeItem(below);
                    actedOn = below;
                    done = true;
                }
            }
        } else {
            if (!item->m_collapsed && item->HasChildren()) {
                if (OnItemCollapsing(item) && Collapse(item)) {
                    OnItemCollapsed(item);
                    done = changedRows = true;
                }
            } else if (action == 4 && item->GetParent()) {
                actedOn = item->GetParent();
                SelectTreeItem(actedOn);
                done = true;
            }
        }
    }
    // Runs after the scope has closed, when redrawing is on again and the new rows are settled.
    if (done && m_presenter) {
        m_presenter->EnsureVisible(actedOn);
        if (changedRows && redraw) m_presenter->ItemChanged(nullptr);
    }
    return done;
}

int CSuperGridCtrl::SelectTreeItem(CSuperGridTreeItem* item)
{
    if (!item) return -1;
    if (item->GetParent()) {
        ViewScope scope(m_presenter, true);
        std::vector<CSuperGridTreeItem*> ancestors;
        for (CSuperGridTreeItem* p = item->GetParent(); p; p = p->GetParent()) ancestors.push_back(p);
        // Outermost first: Expand needs the item to be listed, and an inner ancestor gets its row
        // only when the outer one opens.
        for (auto it = ancestors.rbegin(); it != ancestors.rend(); ++it)
            if ((*it)->m_collapsed) Expand(*it);
        if (!IsListed(item)) return -1;
        setSelected(item);
    } else {
        setSelected(item);
    }
    if (m_presenter) m_presenter->EnsureVisible(item);
    return GetCurIndex(item);
}

void CSuperGridCtrl::setSelected(CSuperGridTreeItem* item)
{
    if (item == m_selected) return;
    // Stored before the window is told, so a SelectFromView coming back with the same item stops
    // at the test above and sends no second notice.
    m_selected = item;
    if (m_presenter) m_presenter->SelectItem(item);
    if (item && m_noticeSink) m_noticeSink(SGN_SELCHANGED, m_controlId);
}

void CSuperGridCtrl::SelectFromView(CSuperGridTreeItem* item)
{
    if (m_rowChanges == 0) setSelected(item);
}

void CSuperGridCtrl::SendCommand(unsigned commandId)
{
    {
        ViewScope scope(m_presenter, true);
        if (m_commandSink) m_commandSink(commandId);
    }
    // The selection is read after the command, which may have moved or cleared it.
    if (m_selected && m_presenter && IsListed(m_selected)) m_presenter->EnsureVisible(m_selected);
}

// A handled key returns true even when nothing happened, as with no selected row; Escape is taken
// and does nothing.
bool CSuperGridCtrl::OnKey(SuperGridKey key)
{
    switch (key) {
    case SuperGridKey::Escape: return true;
    case SuperGridKey::CtrlDown: SendCommand(ID_ZV_NEXT_DIFF); return true;
    case SuperGridKey::CtrlUp: SendCommand(ID_ZV_PREV_DIFF); return true;
    case SuperGridKey::CtrlR: SendCommand(ID_ZV_TAKE_FROM_RIGHT); return true;
    case SuperGridKey::CtrlL: SendCommand(ID_ZV_TAKE_FROM_LEFT); return true;
    case SuperGridKey::KeypadPlus: DoItemAction(1, m_selected); return true;
    case SuperGridKey::KeypadMinus: DoItemAction(2, m_selected); return true;
    case SuperGridKey::Right: DoItemAction(3, m_selected); return true;
    case SuperGridKey::Left: DoItemAction(4, m_selected); return true;
    }
    return false;
}

void CSuperGridCtrl::DrawCellBackground(const CSuperGridTreeItem*, int column, bool selected, CSuperGridCellDC& dc,
                                        unsigned textColour)
{
    unsigned colour = 0;
    // A selected cell is not filled with its column colour, which would cover the selection's
    // background.
    if (!selected && GetColumnBackground(column, colour)) dc.FillCell(colour);
    dc.SetTextColour(textColour);
}

void CSuperGridCtrl::EndDrawCell(CSuperGridCellDC&) {}
bool CSuperGridCtrl::OnItemExpanding(CSuperGridTreeItem*, int) { return true; }
bool CSuperGridCtrl::OnItemExpanded(CSuperGridTreeItem*) { return true; }
bool CSuperGridCtrl::OnItemCollapsing(CSuperGridTreeItem*) { return true; }
void CSuperGridCtrl::OnItemCollapsed(CSuperGridTreeItem*) {}
void CSuperGridCtrl::GetToolTipText(const CSuperGridTreeItem*, int, int, std::string& text) { text.clear(); }

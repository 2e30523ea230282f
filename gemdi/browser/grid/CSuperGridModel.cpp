/*
 * Translates between Qt model indexes and the grid's tree items, whose pointers travel inside the
 * indexes. A null item and an invalid index both stand for the top level, so the same calls serve
 * root items and children. Rows exist only for listed children; asking for more goes through the
 * fetch handler. Changes to the tree must lie between the matching Begin and End calls, because
 * views read the model during those signals.
 */
#include "gemdi/browser/grid/CSuperGridModel.h"

#include "gemdi/browser/grid/CSuperGridCtrl.h"

CSuperGridModel::CSuperGridModel(CSuperGridCtrl* grid, QObject* parent) : QAbstractItemModel(parent), m_grid(grid) {}

// Cuts the model off from its grid. Clearing the pointer inside a reset makes views drop their
// indexes and then find no rows or columns.
void CSuperGridModel::Forget()
{
    beginResetModel();
    m_grid = nullptr;
    endResetModel();
}

CSuperGridTreeItem* CSuperGridModel::ItemOf(const QModelIndex& index)
{
    return index.isValid() ? static_cast<CSuperGridTreeItem*>(index.internalPointer()) : nullptr;
}

// The row is read from the item's present place among its siblings, so an index made before a
// reorder can differ from one made after it.
QModelIndex CSuperGridModel::IndexOf(const CSuperGridTreeItem* item, int column) const
{
    if (!item || !m_grid) return {};
    return createIndex(item->GetIndexInParent(), column, const_cast<CSuperGridTreeItem*>(item));
}

QModelIndex CSuperGridModel::index(int row, int column, const QModelIndex& parent) const
{
    if (!m_grid || row < 0 || column < 0 || column >= columnCount()) return {};
    CSuperGridTreeItem* p = ItemOf(parent);
    if (!p) return row < m_grid->GetRootCount() ? createIndex(row, column, m_grid->GetRootItem(row)) : QModelIndex();
    if (!p->AreChildrenListed() || row >= p->GetChildCount()) return {};
    return createIndex(row, column, p->GetChild(row));
}

// Parents are given in column 0, the only column under which rowCount reports rows.
QModelIndex CSuperGridModel::parent(const QModelIndex& child) const
{
    CSuperGridTreeItem* item = ItemOf(child);
    return item ? IndexOf(item->GetParent()) : QModelIndex();
}

int CSuperGridModel::rowCount(const QModelIndex& parent) const
{
    if (!m_grid || parent.column() > 0) return 0;
    CSuperGridTreeItem* p = ItemOf(parent);
    if (!p) return m_grid->GetRootCount();
    return p->AreChildrenListed() ? p->GetChildCount() : 0;
}

// One column is reported even before the grid has any, so that items can already be shown.
int CSuperGridModel::columnCount(const QModelIndex&) const { return m_grid ? std::max(1, m_grid->GetColumnCount()) : 0; }

// May be true while rowCount is still 0: an unlisted item with the marker can then be offered for
// expansion, and canFetchMore is true for it.
bool CSuperGridModel::hasChildren(const QModelIndex& parent) const
{
    if (!m_grid || parent.column() > 0) return false;
    CSuperGridTreeItem* p = ItemOf(parent);
    return p ? p->HasChildren() : m_grid->GetRootCount() > 0;
}

bool CSuperGridModel::canFetchMore(const QModelIndex& parent) const
{
    CSuperGridTreeItem* p = ItemOf(parent);
    return m_grid && p && parent.column() == 0 && !p->AreChildrenListed() && p->HasChildren();
}

void CSuperGridModel::fetchMore(const QModelIndex& parent)
{
    if (canFetchMore(parent) && m_fetch) m_fetch(ItemOf(parent));
}

QVariant CSuperGridModel::data(const QModelIndex& index, int role) const
{
    CSuperGridTreeItem* item = ItemOf(index);
    if (!item || role != Qt::DisplayRole) return {};
    // The grid prepares the item before its info is fetched, so the text read below is the one
    // left by that step.
    if (m_grid) m_grid->PrepareForDisplay(item);
    const CSuperGridItemInfo* info = item->GetInfo();
    const std::string& text = index.column() == 0 ? info->GetItemText() : info->GetSubItem(index.column());
    return QString::fromStdString(text);
}

QVariant CSuperGridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Tests the grid's own count, not columnCount, whose minimum of one column may have no heading
    // behind it.
    if (!m_grid || orientation != Qt::Horizontal || section < 0 || section >= m_grid->GetColumnCount()) return {};
    if (role == Qt::DisplayRole) return QString::fromStdString(m_grid->GetColumnHeading(section));
    if (role == Qt::TextAlignmentRole) {
        const int format = m_grid->GetColumnFormat(section);
        const Qt::Alignment h = format == LVCFMT_RIGHT ? Qt::AlignRight : format == LVCFMT_CENTER ? Qt::AlignHCenter : Qt::AlignLeft;
        return QVariant::fromValue(int(h | Qt::AlignVCenter));
    }
    return {};
}

Qt::ItemFlags CSuperGridModel::flags(const QModelIndex& index) const
{
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
}

// Call before the tree changes. Both ends are included: three children appended after five rows
// are first 5, last 7.
void CSuperGridModel::BeginInsertRows(CSuperGridTreeItem* parent, int first, int last)
{
    beginInsertRows(IndexOf(parent), first, last);
}

void CSuperGridModel::BeginRemoveRows(CSuperGridTreeItem* parent, int first, int last)
{
    beginRemoveRows(IndexOf(parent), first, last);
}

void CSuperGridModel::BeginReorderChildren(CSuperGridTreeItem* parent)
{
    const QPersistentModelIndex parentIndex(IndexOf(parent));
    // Views may create persistent indexes while handling this signal, so the list is collected
    // after it.
    emit layoutAboutToBeChanged({parentIndex}, QAbstractItemModel::VerticalSortHint);
    m_moving.clear();
    for (const QModelIndex& index : persistentIndexList()) {
        CSuperGridTreeItem* item = ItemOf(index);
        // Only direct children change rows; deeper items keep their row and pointer. The raw item
        // pointers require that no item is deleted before EndReorderChildren.
        if (item && item->GetParent() == parent) m_moving.push_back(Moved{index, item, index.column()});
    }
}

void CSuperGridModel::EndReorderChildren(CSuperGridTreeItem* parent)
{
    // IndexOf now sees the new order: an item sorted from row 2 to row 0 has its persistent index
    // moved from 2 to 0.
    for (const Moved& m : m_moving) changePersistentIndex(m.from, IndexOf(m.item, m.column));
    m_moving.clear();
    emit layoutChanged({QPersistentModelIndex(IndexOf(parent))}, QAbstractItemModel::VerticalSortHint);
}

void CSuperGridModel::ItemChanged(CSuperGridTreeItem* item)
{
    // An item that is not listed has no row to repaint.
    if (!m_grid || !item || !m_grid->IsListed(item)) return;
    emit dataChanged(IndexOf(item, 0), IndexOf(item, columnCount() - 1));
}

/*
 * Keeps two parallel structures: Qt's tree rows, which are displayed, and the owned
 * COptionTreeItem objects behind them. Insert ties an item to its row, lookups scan the flat list,
 * and rows are cleared before the items that serve them.
 */
#include "platform/gui/COptionTree.h"

#include <QHeaderView>
#include <QStyle>

#include <algorithm>

COptionTree::COptionTree(QWidget* parent) : QTreeWidget(parent)
{
    setColumnCount(2);
    setHeaderHidden(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setUniformRowHeights(false);
    header()->setStretchLastSection(true);
    header()->setSectionResizeMode(0, QHeaderView::Interactive);
    setColumnWidth(0, 220);
}

COptionTree::~COptionTree()
{
    // The widgets of the value column go with the tree items, before the items that made them.
    clear();
}

void COptionTree::Insert(std::unique_ptr<COptionTreeItem> item, COptionTreeItem* parent)
{
    // The constructor appends the row; a given parent must already be inserted, as its row is used
    // here.
    auto* treeItem = parent ? new QTreeWidgetItem(parent->TreeItem()) : new QTreeWidgetItem(this);
    item->Attach(this, treeItem, parent);
    m_items.push_back(std::move(item));
}

void COptionTree::Expand(COptionTreeItem* item)
{
    if (item && item->TreeItem()) item->TreeItem()->setExpanded(true);
}

int COptionTree::FitLabelColumn()
{
    const QFontMetrics metrics(font());
    // Room for the branch mark and the cell's padding besides the text.
    const int padding = indentation() + 2 * style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 8;
    // Starts from the present width, so the column can grow but never shrink.
    int width = columnWidth(0);
    for (const auto& item : m_items) {
        const QTreeWidgetItem* tree = item->TreeItem();
        if (!tree) continue;
        int depth = 0;
        for (const QTreeWidgetItem* p = tree->parent(); p; p = p->parent()) ++depth;
        // With an indentation of 20, a row two levels down needs 40 more than a top row.
        width = std::max(width, depth * indentation() + padding + metrics.horizontalAdvance(tree->text(0)));
    }
    setColumnWidth(0, width);
    return width;
}

void COptionTree::DeleteAllItems()
{
    // Rows and their editors go first, as in the destructor.
    clear();
    m_items.clear();
}

void COptionTree::OnItemChanged(COptionTreeItem* item)
{
    if (m_onChanged) m_onChanged(item);
}

std::vector<COptionTreeItem*> COptionTree::ChildrenOf(const COptionTreeItem* parent) const
{
    std::vector<COptionTreeItem*> out;
    // In insertion order; a null parent gives the top rows.
    for (const auto& item : m_items)
        if (item->GetParentItem() == parent) out.push_back(item.get());
    return out;
}

COptionTreeItem* COptionTree::ItemOf(const QTreeWidgetItem* treeItem) const
{
    for (const auto& item : m_items)
        if (item->TreeItem() == treeItem) return item.get();
    // Null for a row that belongs to no item.
    return nullptr;
}

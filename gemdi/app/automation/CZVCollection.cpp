/*
 * Answers count, item and array requests over one of three sources: ready items, child rows looked
 * up on demand, or plain texts for the array form. A Create function picks the source and fixes
 * the count, Call routes the member name, and get_Item checks the index against that count before
 * it reads the source. The children form keeps a pointer to its node, so the node must outlive the
 * collection.
 */
#include "gemdi/app/automation/CZVCollection.h"

#include <QDBusObjectPath>
#include <QDBusVariant>

#include "gemdi/app/automation/CZVAutomationObjects.h"
#include "gemdi/app/automation/CZVNodeBase.h"
#include "gemdi/browser/grid/CSuperGridTreeItem.h"
#include "gemdi/browser/rows/CDBTreeCtrlWrapper.h"
#include "gemdi/browser/rows/IBrNode.h"

namespace {
// The child row at index in the grid's order (the row's own order without a grid item).
IBrNode* childRow(IBrNode* row, int index)
{
    // Only the upper bound is tested here; get_Item has already refused a negative index.
    if (CSuperGridTreeItem* item = row->getItem())
        return index < item->GetChildCount() ? CDBTreeCtrlWrapper::GetRow(item->GetChild(index)) : nullptr;
    return std::size_t(index) < row->getChildren().size() ? row->getChildren()[std::size_t(index)].get() : nullptr;
}

int childCount(IBrNode* row)
{
    if (CSuperGridTreeItem* item = row->getItem()) return item->GetChildCount();
    return int(row->getChildren().size());
}
} // namespace

QVariant CZVCollection::NullVariant() { return QVariant::fromValue(QDBusVariant(QVariant(QVariantList()))); }

CZVCollection CZVCollection::CreateForChildren(CZVNodeBase& node)
{
    CZVCollection c;
    c.m_source = Source::Children;
    c.m_node = &node;
    if (IBrNode* row = node.GetRow()) {
        // The children must be inserted before they are counted, or a row not yet opened could
        // report too few.
        row->populate();
        c.m_count = childCount(row);
    }
    return c;
}

CZVCollection CZVCollection::CreateForAttributes(const CZVNodeBase& node)
{
    CZVCollection c;
    // A node without a row gives an empty collection, not a failure.
    const std::size_t count = node.GetRow() ? node.GetRow()->getAttributeNames().size() : 0;
    for (std::size_t i = 0; i < count; ++i)
        c.m_items.push_back(
            QVariant::fromValue(QDBusObjectPath(QString::fromStdString(node.GetPath() + "/Attribute/" + std::to_string(i)))));
    c.m_count = int(count);
    return c;
}

CZVCollection CZVCollection::CreateFromTexts(const QStringList& texts)
{
    CZVCollection c;
    for (const QString& t : texts) c.m_items.push_back(t);
    c.m_count = int(texts.size());
    return c;
}

CZVCollection CZVCollection::CreateArrayFromTexts(const std::vector<std::string>& texts)
{
    CZVCollection c;
    c.m_source = Source::Array;
    for (const std::string& t : texts) c.m_array.push_back(QString::fromStdString(t));
    c.m_count = int(texts.size());
    return c;
}

SZVReply CZVCollection::Call(const QString& member, const QVariantList& args)
{
    if (member == "get_Count") return get_Count();
    // A missing argument reads as 0 and so asks for the first item.
    if (member == "get_Item") return get_Item(args.value(0).toInt());
    if (member == "get_Items") return get_Items();
    return SZVReply::failed();
}

SZVReply CZVCollection::get_Count() const { return SZVReply::of(m_count); }

SZVReply CZVCollection::get_Item(int index) const
{
    // With a count of 3, indexes 0 to 2 pass; an empty collection refuses every index.
    if (index < 0 || index >= m_count) return SZVReply::failed(E_INVALIDARG);
    QVariant item;
    switch (m_source) {
    case Source::Items: item = m_items[index]; break;
    // The array form has no items: its text stands for the item.
    case Source::Array: item = m_array[index]; break;
    case Source::Children: {
        // The row is read again at this point, so a child that has gone since the count was taken
        // ends in E_INVALIDARG.
        IBrNode* row = m_node->GetRow() ? childRow(m_node->GetRow(), index) : nullptr;
        CZVNodeBase* child = GetNodeAutomationObject(row);
        if (!child) return SZVReply::failed(E_INVALIDARG);
        item = QVariant::fromValue(QDBusObjectPath(QString::fromStdString(child->GetPath())));
        break;
    }
    }
    return SZVReply::of(QVariant::fromValue(QDBusVariant(item)));
}

SZVReply CZVCollection::get_Items() const
{
    // Collections of items or children give the null form here too, even when their count is above
    // zero.
    if (m_source != Source::Array || m_array.isEmpty()) return SZVReply::of(NullVariant());
    QVariantList array;
    for (const QString& t : m_array) array.push_back(t);
    return SZVReply::of(QVariant::fromValue(QDBusVariant(QVariant(array))));
}

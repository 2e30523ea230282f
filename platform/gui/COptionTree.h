#pragma once
// The option tree: a tree of labelled rows, each with an editor in its value column. The user's
// edits are reported through the item-changed handler, once per change.
#include <QTreeWidget>
#include <functional>
#include <memory>
#include <vector>

#include "platform/gui/COptionTreeItem.h"

class COptionTree : public QTreeWidget {
    Q_OBJECT
public:
    explicit COptionTree(QWidget* parent = nullptr);
    ~COptionTree() override;

    // Inserts item as the last child of parent (null: a top row); answers it.
    template <class T>
    T* InsertItem(std::unique_ptr<T> item, COptionTreeItem* parent = nullptr)
    {
        T* raw = item.get();
        Insert(std::move(item), parent);
        return raw;
    }
    void Expand(COptionTreeItem* item);
    void DeleteAllItems();
    // Widens the label column to its longest label, collapsed rows included; answers the width.
    int FitLabelColumn();

    // The item-changed notification; an item without a handler is not reported.
    void SetItemChangedHandler(std::function<void(COptionTreeItem*)> handler) { m_onChanged = std::move(handler); }
    void OnItemChanged(COptionTreeItem* item);

    const std::vector<std::unique_ptr<COptionTreeItem>>& Items() const { return m_items; }
    std::vector<COptionTreeItem*> ChildrenOf(const COptionTreeItem* parent) const;
    COptionTreeItem* ItemOf(const QTreeWidgetItem* treeItem) const;

private:
    void Insert(std::unique_ptr<COptionTreeItem> item, COptionTreeItem* parent);

    std::vector<std::unique_ptr<COptionTreeItem>> m_items;
    std::function<void(COptionTreeItem*)> m_onChanged;
};

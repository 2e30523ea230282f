#pragma once
// The rows of a CSuperGridCtrl as an item model: an index points at its tree item; an item has rows for its
// children only while they are listed, and reports children by its has-children marker.
#include <QAbstractItemModel>
#include <functional>
#include <vector>

class CSuperGridCtrl;
class CSuperGridTreeItem;

class CSuperGridModel : public QAbstractItemModel {
    Q_OBJECT
public:
    explicit CSuperGridModel(CSuperGridCtrl* grid, QObject* parent = nullptr);

    CSuperGridCtrl* Grid() const { return m_grid; }
    void Forget();
    // Called when the view asks for rows the tree has not listed (it expands through the grid).
    void SetFetchHandler(std::function<void(CSuperGridTreeItem*)> handler) { m_fetch = std::move(handler); }

    static CSuperGridTreeItem* ItemOf(const QModelIndex& index);
    QModelIndex IndexOf(const CSuperGridTreeItem* item, int column = 0) const;

    QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    bool hasChildren(const QModelIndex& parent = {}) const override;
    bool canFetchMore(const QModelIndex& parent) const override;
    void fetchMore(const QModelIndex& parent) override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    void BeginInsertRows(CSuperGridTreeItem* parent, int first, int last);
    void EndInsertRows() { endInsertRows(); }
    void BeginRemoveRows(CSuperGridTreeItem* parent, int first, int last);
    void EndRemoveRows() { endRemoveRows(); }
    void BeginReorderChildren(CSuperGridTreeItem* parent);
    void EndReorderChildren(CSuperGridTreeItem* parent);
    void BeginReset() { beginResetModel(); }
    void EndReset() { endResetModel(); }
    void BeginInsertColumn(int column) { beginInsertColumns({}, column, column); }
    void EndInsertColumn() { endInsertColumns(); }
    void ItemChanged(CSuperGridTreeItem* item);

private:
    struct Moved {
        QModelIndex from;
        CSuperGridTreeItem* item;
        int column;
    };
    CSuperGridCtrl* m_grid;
    std::function<void(CSuperGridTreeItem*)> m_fetch;
    std::vector<Moved> m_moving;
};

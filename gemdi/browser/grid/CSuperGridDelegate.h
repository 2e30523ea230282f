#pragma once
// Paints one cell of a CSuperGridView: background hook, icon or cell image, shortened text, tree lines,
// expander box and grid lines.
#include <QStyledItemDelegate>

class CSuperGridView;

class CSuperGridDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    explicit CSuperGridDelegate(CSuperGridView& view);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QWidget* createEditor(QWidget*, const QStyleOptionViewItem&, const QModelIndex&) const override { return nullptr; }

private:
    void paintNameCell(QPainter& p, const QRect& cell, const QModelIndex& index, bool selected) const;
    void paintCell(QPainter& p, const QRect& cell, const QModelIndex& index, bool selected) const;
    void paintTreeLines(QPainter& p, const QRect& cell, const QModelIndex& index) const;
    void paintLines(QPainter& p, const QRect& cell, int column) const;

    CSuperGridView& m_view;
};

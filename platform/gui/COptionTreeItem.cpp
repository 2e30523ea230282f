/*
 * Label and editable flag live in members, and the setters copy them to the Qt widgets only once
 * these exist. Attach joins the row to a tree and replays the stored values, so setters may be
 * called before or after it.
 */
#include "platform/gui/COptionTreeItem.h"

#include <QTreeWidgetItem>
#include <QWidget>

#include "platform/gui/COptionTree.h"

COptionTreeItem::COptionTreeItem() = default;
COptionTreeItem::~COptionTreeItem() = default;

void COptionTreeItem::SetLabelText(const std::string& text)
{
    m_label = text;
    if (m_treeItem) m_treeItem->setText(0, QString::fromStdString(text));
}

void COptionTreeItem::SetEditable(bool editable)
{
    m_editable = editable;
    if (m_editor) m_editor->setEnabled(editable);
}

QWidget* COptionTreeItem::CreateEditor(QWidget*) { return nullptr; }

void COptionTreeItem::NotifyChanged()
{
    if (m_tree) m_tree->OnItemChanged(this);
}

void COptionTreeItem::Attach(COptionTree* tree, QTreeWidgetItem* treeItem, COptionTreeItem* parent)
{
    m_tree = tree;
    m_treeItem = treeItem;
    m_parent = parent;
    treeItem->setText(0, QString::fromStdString(m_label));
    m_editor = CreateEditor(tree->viewport());
    // The base class makes no editor, which leaves the value column empty.
    if (m_editor) {
        m_editor->setEnabled(m_editable);
        tree->setItemWidget(treeItem, 1, m_editor);
    }
}

#pragma once
// A row of the option tree: a label, the subject and metaclass it belongs to, and (in the derived
// kinds) one editor widget in the value column. The tree owns its items.
#include <QObject>
#include <string>

class COptionTree;
class QTreeWidgetItem;
class QWidget;

class COptionTreeItem : public QObject {
    Q_OBJECT
public:
    enum class Kind { Plain, Static, Edit, CheckBox, ComboBox, Radio, FileEdit, Color };

    COptionTreeItem();
    ~COptionTreeItem() override;

    virtual Kind GetKind() const { return Kind::Plain; }

    void SetLabelText(const std::string& text);
    const std::string& GetLabelText() const { return m_label; }
    void SetSubjectInfo(std::string subject) { m_subject = std::move(subject); }
    const std::string& GetSubjectInfo() const { return m_subject; }
    void SetMetaclassInfo(std::string metaclass) { m_metaclass = std::move(metaclass); }
    const std::string& GetMetaclassInfo() const { return m_metaclass; }

    // Editors are read-only until made editable.
    void SetEditable(bool editable);
    bool IsEditable() const { return m_editable; }

    QTreeWidgetItem* TreeItem() const { return m_treeItem; }
    COptionTreeItem* GetParentItem() const { return m_parent; }
    // The editor of the value column (null for plain and static rows).
    QWidget* Editor() const { return m_editor; }

protected:
    // Makes the editor; called once when the item joins the tree.
    virtual QWidget* CreateEditor(QWidget* parent);
    // Tells the tree that the user changed the value.
    void NotifyChanged();

private:
    friend class COptionTree;
    void Attach(COptionTree* tree, QTreeWidgetItem* treeItem, COptionTreeItem* parent);

    std::string m_label;
    std::string m_subject;
    std::string m_metaclass;
    bool m_editable = false;
    COptionTree* m_tree = nullptr;
    QTreeWidgetItem* m_treeItem = nullptr;
    COptionTreeItem* m_parent = nullptr;
    QWidget* m_editor = nullptr;
};

// A group row without a value.
class COptionTreeItemStatic : public COptionTreeItem {
    Q_OBJECT
public:
    Kind GetKind() const override { return Kind::Static; }
};

#pragma once
// Option-tree rows that choose one of a list of values: a combo box (optionally sorted) or a group
// of radio buttons.
#include <string>
#include <vector>

#include "platform/gui/COptionTreeItem.h"

class QButtonGroup;
class QComboBox;

class COptionTreeItemComboBox : public COptionTreeItem {
    Q_OBJECT
public:
    // sorted: entries are kept in ascending order whatever the order they are added in.
    explicit COptionTreeItemComboBox(bool sorted = false) : m_sorted(sorted) {}
    Kind GetKind() const override { return Kind::ComboBox; }

    void AddString(const std::string& text);
    // Selects the entry equal to text; none when there is none (answers whether one was found).
    bool SelectString(const std::string& text);
    std::string GetSelectedText() const;
    std::vector<std::string> Entries() const;
    QComboBox* ComboBox() const;

protected:
    QWidget* CreateEditor(QWidget* parent) override;

private:
    bool m_sorted;
};

class COptionTreeItemRadio : public COptionTreeItem {
    Q_OBJECT
public:
    Kind GetKind() const override { return Kind::Radio; }

    // Adds a button after the others.
    void AddButton(const std::string& text, bool checked);
    // The checked button's text; empty when none is checked.
    std::string GetCheckedText() const;
    void CheckButton(const std::string& text);
    std::vector<std::string> Buttons() const;

protected:
    QWidget* CreateEditor(QWidget* parent) override;

private:
    QButtonGroup* m_group = nullptr;
};

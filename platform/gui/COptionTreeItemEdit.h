#pragma once
// Option-tree rows with a one-line edit (plain or numeric) or a check box.
#include <string>

#include "platform/gui/COptionTreeItem.h"

class QCheckBox;
class QLineEdit;

class COptionTreeItemEdit : public COptionTreeItem {
    Q_OBJECT
public:
    // numeric: only a number can be typed (digits, sign, point, exponent).
    explicit COptionTreeItemEdit(bool numeric = false) : m_numeric(numeric) {}
    Kind GetKind() const override { return Kind::Edit; }
    bool IsNumeric() const { return m_numeric; }

    void SetWindowText(const std::string& text);
    std::string GetWindowText() const;
    QLineEdit* LineEdit() const;

protected:
    QWidget* CreateEditor(QWidget* parent) override;

private:
    bool m_numeric;
    std::string m_initial;
};

class COptionTreeItemCheckBox : public COptionTreeItem {
    Q_OBJECT
public:
    Kind GetKind() const override { return Kind::CheckBox; }
    void SetCheck(bool checked);
    bool GetCheck() const;
    QCheckBox* CheckBox() const;

protected:
    QWidget* CreateEditor(QWidget* parent) override;

private:
    bool m_initial = false;
};

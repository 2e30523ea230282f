/*
 * Each row keeps its value in m_initial until the tree asks for an editor, which starts from that
 * value. From then on the widget holds the current value and the getters read it there, as user
 * input is not written back to m_initial.
 */
#include "platform/gui/COptionTreeItemEdit.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QSignalBlocker>

void COptionTreeItemEdit::SetWindowText(const std::string& text)
{
    m_initial = text;
    if (QLineEdit* edit = LineEdit()) {
        const QSignalBlocker quiet(edit);
        edit->setText(QString::fromStdString(text));
    }
}

std::string COptionTreeItemEdit::GetWindowText() const
{
    QLineEdit* edit = LineEdit();
    return edit ? edit->text().toStdString() : m_initial;
}

QLineEdit* COptionTreeItemEdit::LineEdit() const { return qobject_cast<QLineEdit*>(Editor()); }

QWidget* COptionTreeItemEdit::CreateEditor(QWidget* parent)
{
    auto* edit = new QLineEdit(QString::fromStdString(m_initial), parent);
    edit->setFrame(false);
    if (m_numeric) {
        // Every part is optional so that a number can be typed step by step: "-" and "1e" pass on
        // the way to "-1e5", and readers must expect such unfinished text.
        static const QRegularExpression number(QStringLiteral("[-+]?[0-9]*\\.?[0-9]*([eE][-+]?[0-9]*)?"));
        edit->setValidator(new QRegularExpressionValidator(number, edit));
    }
    // Qt sends textEdited for typing but not for setText.
    connect(edit, &QLineEdit::textEdited, this, [this] { NotifyChanged(); });
    return edit;
}

void COptionTreeItemCheckBox::SetCheck(bool checked)
{
    m_initial = checked;
    if (QCheckBox* box = CheckBox()) {
        // Unlike textEdited, toggled also fires on setChecked, so without the blocker SetCheck
        // would report a user change.
        const QSignalBlocker quiet(box);
        box->setChecked(checked);
    }
}

bool COptionTreeItemCheckBox::GetCheck() const
{
    QCheckBox* box = CheckBox();
    return box ? box->isChecked() : m_initial;
}

QCheckBox* COptionTreeItemCheckBox::CheckBox() const { return qobject_cast<QCheckBox*>(Editor()); }

QWidget* COptionTreeItemCheckBox::CreateEditor(QWidget* parent)
{
    auto* box = new QCheckBox(parent);
    // Set before the connection is made, so the starting state is not reported.
    box->setChecked(m_initial);
    connect(box, &QCheckBox::toggled, this, [this] { NotifyChanged(); });
    return box;
}

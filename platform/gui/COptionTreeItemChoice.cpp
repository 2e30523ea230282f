/*
 * Both rows keep their choices inside the Qt widgets and not in members, so a row must be attached
 * to a tree before it is filled: until CreateEditor has run, additions and selections are dropped
 * and reads come back empty. A choice by the user reaches the tree through NotifyChanged, while
 * changes made by code stay silent.
 */
#include "platform/gui/COptionTreeItemChoice.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QHBoxLayout>
#include <QRadioButton>
#include <QSignalBlocker>

void COptionTreeItemComboBox::AddString(const std::string& text)
{
    QComboBox* combo = ComboBox();
    if (!combo) return;
    const QSignalBlocker quiet(combo);
    const QString entry = QString::fromStdString(text);
    int at = combo->count();
    // With "apple" and "Cherry" present, "banana" passes the first, stops at the second and goes
    // in at 1. An equal text is passed too, so duplicates stand in the order added.
    if (m_sorted) {
        // Ascending without regard to case, as a sorted list box orders.
        at = 0;
        while (at < combo->count() && QString::compare(combo->itemText(at), entry, Qt::CaseInsensitive) <= 0) ++at;
    }
    combo->insertItem(at, entry);
    // Qt selects the first entry put into an empty combo by itself. Clearing the index after each
    // insertion also drops an earlier selection, so select after the last AddString.
    combo->setCurrentIndex(-1);
}

bool COptionTreeItemComboBox::SelectString(const std::string& text)
{
    QComboBox* combo = ComboBox();
    if (!combo) return false;
    const QSignalBlocker quiet(combo);
    const int index = combo->findText(QString::fromStdString(text), Qt::MatchExactly | Qt::MatchCaseSensitive);
    // A text not found gives -1, which clears the previous selection.
    combo->setCurrentIndex(index);
    return index >= 0;
}

std::string COptionTreeItemComboBox::GetSelectedText() const
{
    QComboBox* combo = ComboBox();
    return combo && combo->currentIndex() >= 0 ? combo->currentText().toStdString() : std::string();
}

std::vector<std::string> COptionTreeItemComboBox::Entries() const
{
    std::vector<std::string> out;
    if (QComboBox* combo = ComboBox())
        for (int i = 0; i < combo->count(); ++i) out.push_back(combo->itemText(i).toStdString());
    return out;
}

QComboBox* COptionTreeItemComboBox::ComboBox() const { return qobject_cast<QComboBox*>(Editor()); }

QWidget* COptionTreeItemComboBox::CreateEditor(QWidget* parent)
{
    auto* combo = new QComboBox(parent);
    // Qt sends activated for a user's choice only, even when the same entry is picked again.
    connect(combo, qOverload<int>(&QComboBox::activated), this, [this] { NotifyChanged(); });
    return combo;
}

void COptionTreeItemRadio::AddButton(const std::string& text, bool checked)
{
    QWidget* box = Editor();
    if (!box || !m_group) return;
    auto* button = new QRadioButton(QString::fromStdString(text), box);
    m_group->addButton(button);
    // The button is already in the exclusive group, so checking it unchecks the one checked
    // before.
    button->setChecked(checked);
    auto* layout = static_cast<QHBoxLayout*>(box->layout());
    // With two buttons present the layout counts three items, so the new one goes in at 2.
    layout->insertWidget(layout->count() - 1, button);   // before the closing stretch
}

std::string COptionTreeItemRadio::GetCheckedText() const
{
    QAbstractButton* checked = m_group ? m_group->checkedButton() : nullptr;
    return checked ? checked->text().toStdString() : std::string();
}

// An unknown text leaves the present choice alone; of several equal texts the last ends up
// checked.
void COptionTreeItemRadio::CheckButton(const std::string& text)
{
    if (!m_group) return;
    for (QAbstractButton* button : m_group->buttons())
        if (button->text().toStdString() == text) button->setChecked(true);
}

std::vector<std::string> COptionTreeItemRadio::Buttons() const
{
    std::vector<std::string> out;
    if (m_group)
        for (QAbstractButton* button : m_group->buttons()) out.push_back(button->text().toStdString());
    return out;
}

QWidget* COptionTreeItemRadio::CreateEditor(QWidget* parent)
{
    auto* box = new QWidget(parent);
    auto* layout = new QHBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addStretch(1);
    m_group = new QButtonGroup(box);
    m_group->setExclusive(true);
    // Sent for clicks but not for setChecked, so AddButton and CheckButton do not notify.
    connect(m_group, &QButtonGroup::buttonClicked, this, [this] { NotifyChanged(); });
    return box;
}

/*
 * Shows a property's predefined texts in a frameless window that asks for no focus, and copies the
 * picked text into the in-place edit it was given. Show remembers the edit, fills and preselects
 * the list with its signals blocked, then places the window; a later selection arrives in
 * OnSelChange, which writes the text and hides the window.
 */
#include "gemdi/panels/propertybrowser/CGEDropListBox.h"

#include <QLineEdit>
#include <QListWidget>
#include <QScreen>
#include <algorithm>

#include "gemdi/panels/propertybrowser/CGEProperty.h"

namespace {
constexpr int kBorder = 1;
}

CGEDropListBox::CGEDropListBox() : QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus)
{
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFocusPolicy(Qt::NoFocus);
    m_list = new QListWidget(this);
    m_list->setFocusPolicy(Qt::NoFocus);
    m_list->setFrameShape(QFrame::Box);
    m_list->setLineWidth(kBorder);
    m_list->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    QObject::connect(m_list, &QListWidget::itemSelectionChanged, this, [this] { OnSelChange(); });
}

void CGEDropListBox::Fill(const CGEProperty& property)
{
    const QSignalBlocker quiet(m_list);
    m_list->clear();
    for (const QString& text : property.m_valueTexts) m_list->addItem(text);
}

void CGEDropListBox::Show(const QRect& rect, CGEProperty* property, QLineEdit* edit)
{
    m_property = property;
    m_edit = edit;
    if (!property) return;
    Fill(*property);
    const int count = m_list->count();
    if (count == 0) return;
    {
        // Unblocked, setCurrentRow would run OnSelChange, which rewrites the edit and hides the
        // window.
        const QSignalBlocker quiet(m_list);
        const QString current = edit ? edit->text() : QString();
        for (int i = 0; i < count; ++i)
            if (m_list->item(i)->text() == current) {
                m_list->setCurrentRow(i);
                break;
            }
    }
    const int rowHeight = std::max(1, m_list->sizeHintForRow(0));
    const int height = rowHeight * std::min(count, GE_DROPLIST_MAX_ROWS) + 2 * kBorder;
    const QScreen* screen = edit && edit->screen() ? edit->screen() : this->screen();
    const int screenBottom = screen ? screen->geometry().bottom() + 1 : 1 << 20;
    const int x = std::max(0, rect.left());
    // With 17 pixel rows, 12 entries give 17 * 8 + 2 = 138; under a cell whose bottom is 999 that
    // reaches 1138, past a screen bottom of 1080, so the list opens above the cell.
    const int y = rect.bottom() + 1 + height < screenBottom ? rect.bottom() + 1 : rect.top() - height;
    setGeometry(x, y, rect.width(), height);
    m_list->setGeometry(0, 0, rect.width(), height);
    show();
}

void CGEDropListBox::OnSelChange()
{
    QListWidgetItem* item = m_list->currentItem();
    if (item && m_edit) m_edit->setText(item->text());
    hide();
}

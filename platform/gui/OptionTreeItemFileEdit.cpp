/*
 * Edits one text through a row widget that depends on the mode: a line edit with a "..." button,
 * or a plain multi-line edit. Until CreateEditor has run the text lives in m_initial; afterwards
 * the widget holds the current one. Changes by the user or by a chooser end in NotifyChanged,
 * while SetWindowText stays silent.
 */
#include "platform/gui/OptionTreeItemFileEdit.h"

#include <QFileDialog>
#include <QFontDialog>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSignalBlocker>
#include <QToolButton>

namespace {

// One chooser shared by all rows; while it is empty, OnBrowse uses the Qt dialogs.
OptionTreeItemFileEdit::Chooser& chooser()
{
    static OptionTreeItemFileEdit::Chooser c;
    return c;
}

bool chooseWithDialogs(QWidget* parent, OptionTreeItemFileEdit::Mode mode, std::string& text)
{
    if (mode == OptionTreeItemFileEdit::FileMode) {
        const QString file = QFileDialog::getOpenFileName(parent, QString(), QString::fromStdString(text));
        if (file.isEmpty()) return false;
        text = file.toStdString();
        return true;
    }
    // A font travels as the text of QFont::toString, so fromString can preselect the current one.
    QFont current;
    current.fromString(QString::fromStdString(text));
    bool ok = false;
    const QFont font = QFontDialog::getFont(&ok, current, parent);
    if (ok) text = font.toString().toStdString();
    return ok;
}

constexpr int kMultiLineRows = 3;

} // namespace

void OptionTreeItemFileEdit::SetChooser(Chooser c) { chooser() = std::move(c); }

void OptionTreeItemFileEdit::SetWindowText(const std::string& text)
{
    m_initial = text;
    const QString value = QString::fromStdString(text);
    if (m_line) {
        // Without the blocker on the multi-line edit below, its textChanged would report the
        // program's own change as the user's.
        const QSignalBlocker quiet(m_line);
        m_line->setText(value);
    }
    if (m_text) {
        const QSignalBlocker quiet(m_text);
        m_text->setPlainText(value);
    }
}

std::string OptionTreeItemFileEdit::GetWindowText() const
{
    if (m_line) return m_line->text().toStdString();
    if (m_text) return m_text->toPlainText().toStdString();
    return m_initial;
}

void OptionTreeItemFileEdit::OnBrowse()
{
    // A row whose line edit has not been created yet cannot be browsed either.
    if (m_mode == MultiLineMode || !m_line) return;
    std::string text = GetWindowText();
    const bool chosen = chooser() ? chooser()(Editor(), m_mode, text) : chooseWithDialogs(Editor(), m_mode, text);
    // Choosing the same text again is not a change and notifies nobody.
    if (!chosen || text == GetWindowText()) return;
    // setText does not emit textEdited, hence the explicit notification that follows.
    m_line->setText(QString::fromStdString(text));
    NotifyChanged();
}

QWidget* OptionTreeItemFileEdit::CreateEditor(QWidget* parent)
{
    const QString value = QString::fromStdString(m_initial);
    if (m_mode == MultiLineMode) {
        m_text = new QPlainTextEdit(value, parent);
        m_text->setFixedHeight(m_text->fontMetrics().lineSpacing() * kMultiLineRows + 8);
        connect(m_text, &QPlainTextEdit::textChanged, this, [this] { NotifyChanged(); });
        return m_text;
    }
    auto* box = new QWidget(parent);
    auto* layout = new QHBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    m_line = new QLineEdit(value, box);
    m_line->setFrame(false);
    // textEdited fires for typing only; QPlainTextEdit has no such signal, so the other mode uses
    // textChanged.
    connect(m_line, &QLineEdit::textEdited, this, [this] { NotifyChanged(); });
    auto* browse = new QToolButton(box);
    browse->setText(QStringLiteral("..."));
    connect(browse, &QToolButton::clicked, this, [this] { OnBrowse(); });
    layout->addWidget(m_line, 1);
    layout->addWidget(browse);
    return box;
}

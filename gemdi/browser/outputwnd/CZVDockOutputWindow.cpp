/*
 * Shows the core's text in a rich edit control and connects it to the menu commands. Appended
 * texts are queued in m_pending as runs of one colour; a visible window empties the queue at once,
 * a hidden one when it is shown or when its control or a copy of it is asked for. The length
 * counts queued texts too, so the core's limit holds while nothing is laid out. Code that needs
 * the whole text must flush first, as RichEdit does.
 */
#include "gemdi/browser/outputwnd/CZVDockOutputWindow.h"

#include <QDockWidget>
#include <QScrollBar>
#include <QTabWidget>
#include <QTextCursor>
#include <QTextDocument>
#include <QVBoxLayout>

#include "gemdi/browser/outputwnd/CZVRichEditCtrl.h"
#include "platform/fx/CCmdUI.h"
#include "platform/fx/CFrameWnd.h"
#include "platform/fx/CWinApp.h"
#include "platform/fx/FxPrinting.h"

namespace {

void printWithDialog(CZVRichEditCtrl& edit)
{
    const std::function<void(QPagedPaintDevice&)> paint = [&edit](QPagedPaintDevice& printer) {
        edit.document()->print(&printer);
    };
    // The request holds pointers to the control and to the local paint function, so both must live
    // until Run returns.
    QlPrintRequest request;
    request.parent = &edit;
    request.paint = &paint;
    FxPrinting::Run(request);
}

void (*g_print)(CZVRichEditCtrl&) = printWithDialog;

// CR LF and a lone CR are paragraph ends in the text control.
QString shownText(const std::string& normalized)
{
    QString text = QString::fromUtf8(normalized.data(), qsizetype(normalized.size()));
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QChar('\r'), QChar('\n'));
    return text;
}

} // namespace

// The lowest byte is red: 0x00FF8000 gives red 0, green 128 and blue 255.
QColor zvColour(std::uint32_t c) { return QColor(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF)); }

CZVDockOutputWindow::CZVDockOutputWindow(enumZVOutpuWindow kind, QWidget* parent)
    : QWidget(parent), CZVOutputWindowCore(kind), m_edit(new CZVRichEditCtrl(this, this))
{
    setObjectName(QString::fromStdString(GetTitle()));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_edit);

    MapCommand(ZVOutputKinds::Clear, [this] { Clear(); });
    MapCommand(ZVOutputKinds::Copy, [this] { m_edit->copy(); });
    MapUpdate(ZVOutputKinds::Copy, [this](CCmdUI* ui) { ui->Enable(m_edit->textCursor().hasSelection()); });
    MapCommand(ZVOutputKinds::Paste, [this] {
        if (!m_edit->isReadOnly()) m_edit->paste();
    });
    // RichEdit puts waiting texts into the control first, so the selection covers them as well.
    MapCommand(ZVOutputKinds::SelectAll, [this] { RichEdit()->selectAll(); });
    MapCommand(ZVOutputKinds::NewWindow, [this] { OnNewWindow(); });
    MapCommand(ZVOutputKinds::Print, [this] { OnPrint(); });
    // One that reaches a window goes on to the main window.
    MapMessage(ZVOutputKinds::WM_ZV_NEW_OUTPUT_BAR, [this](uintptr_t, intptr_t lParam) -> intptr_t {
        // The first message argument is ignored: this window's own kind is sent on, with lParam
        // unchanged.
        if (CFrameWnd* main = AfxGetMainWnd())
            main->PostMessage(ZVOutputKinds::WM_ZV_NEW_OUTPUT_BAR, uintptr_t(GetKind()), lParam);
        return 0;
    });
    // Comes last because the copy needs m_edit, and CopyTextFrom must already resolve to this
    // class.
    CopyFromFirstPeer();
}

CZVDockOutputWindow::~CZVDockOutputWindow() { DetachWindowHook(); }

// Null brings back the print dialog.
void CZVDockOutputWindow::SetPrintHook(void (*print)(CZVRichEditCtrl&)) { g_print = print ? print : printWithDialog; }

void CZVDockOutputWindow::OnNewWindow()
{
    if (CFrameWnd* main = AfxGetMainWnd()) main->PostMessage(ZVOutputKinds::WM_ZV_NEW_OUTPUT_BAR, uintptr_t(GetKind()));
}

void CZVDockOutputWindow::OnPrint() { g_print(*RichEdit()); }

void CZVDockOutputWindow::AppendText(const std::string& normalized, std::uint32_t colour)
{
    // Counted in normalised bytes when the text arrives, not when it is flushed, so it differs
    // from the control's own character count, where a line end is one character.
    m_length += normalized.size();
    // A hidden control would lay out and shape every line as it came: a batch merge of a big
    // model spent more time there than comparing.
    if (!m_pending.empty() && m_pending.back().second == colour)
        m_pending.back().first += shownText(normalized);
    else
        m_pending.emplace_back(shownText(normalized), colour);
    if (isVisible()) {
        flushPending();
        scrollToEnd();
    }
}

void CZVDockOutputWindow::flushPending() const
{
    if (m_pending.empty()) return;
    // A separate cursor, so the text goes to the end wherever the user's cursor stands.
    QTextCursor cursor(m_edit->document());
    // Groups the insertions so that the control handles them as one change, not one per run.
    cursor.beginEditBlock();
    cursor.movePosition(QTextCursor::End);
    for (const auto& [text, colour] : m_pending) {
        QTextCharFormat format;
        format.setForeground(zvColour(colour));
        cursor.insertText(text, format);
    }
    cursor.endEditBlock();
    m_pending.clear();
}

void CZVDockOutputWindow::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // With nothing waiting, the user's scroll position is kept when the window is shown again.
    if (m_pending.empty()) return;
    flushPending();
    scrollToEnd();
}

void CZVDockOutputWindow::ClearText()
{
    // Without this, texts queued before the clear would appear at the next flush.
    m_pending.clear();
    m_edit->clear();
    m_length = 0;
}

bool CZVDockOutputWindow::CopyTextFrom(CZVOutputWindowCore& peer)
{
    auto* window = dynamic_cast<CZVDockOutputWindow*>(&peer);
    if (!window) return false;
    // The clone below sees only the control's document, so the peer's waiting texts must be in it
    // to match the copied length.
    window->flushPending();
    // Moves this window's own waiting texts into the document about to be replaced; left in the
    // queue, they would be added after the copied text.
    flushPending();
    // The document is copied with its colours; the clipboard is left alone.
    QTextDocument* copy = window->m_edit->document()->clone(m_edit);
    copy->setUndoRedoEnabled(false);
    m_edit->setDocument(copy);
    m_length = window->m_length;
    QTextCursor selection(copy);
    const QTextCursor peerSelection = window->m_edit->textCursor();
    // Anchor first, then position, so a selection made backwards keeps its direction.
    selection.setPosition(peerSelection.anchor());
    selection.setPosition(peerSelection.position(), QTextCursor::KeepAnchor);
    m_edit->setTextCursor(selection);
    // Queued so that the new document can be laid out before the scroll bar's maximum is read.
    // With this as context, Qt drops the call if the window is destroyed first.
    QMetaObject::invokeMethod(this, [this] { scrollToEnd(); }, Qt::QueuedConnection);
    return true;
}

void CZVDockOutputWindow::scrollToEnd()
{
    QScrollBar* bar = m_edit->verticalScrollBar();
    bar->setValue(bar->maximum());
}

void CZVDockOutputWindow::ShowInBar()
{
    // Walks outwards, so the tab is chosen before the dock around it is shown. The walk ends at
    // the nearest dock; without one, only the tab changes.
    for (QWidget* w = parentWidget(); w; w = w->parentWidget()) {
        if (auto* tabs = qobject_cast<QTabWidget*>(w)) tabs->setCurrentIndex(tabs->indexOf(this));
        if (auto* dock = qobject_cast<QDockWidget*>(w)) {
            dock->show();
            dock->raise();
            return;
        }
    }
}

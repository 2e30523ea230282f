/*
 * Shows output windows as the tabs of a dock widget, in the order they were added. m_windows and
 * m_tabs list the same windows: the vector serves lookups by kind and ownership, the tab widget
 * serves display and tells which one is in front. MakeForFrame builds either the bar of three or a
 * bar with one window, and closeEvent later tells the owner of the latter that it was closed.
 */
#include "gemdi/browser/outputwnd/ZVOutputControlBar.h"

#include <QApplication>
#include <QCloseEvent>
#include <QTabWidget>

#include "gemdi/browser/output/ZVOutputKinds.h"
#include "gemdi/browser/outputwnd/CZVDockOutputWindow.h"
#include "gemdi/res/ZVStringTable.h"

namespace {
constexpr unsigned kOutputWindowTitle = 49784;   // "Output Window"

QString qText(std::string_view text) { return QString::fromUtf8(text.data(), qsizetype(text.size())); }
} // namespace

ZVOutputControlBar::ZVOutputControlBar(const QString& title, QWidget* parent)
    : QDockWidget(title, parent), m_tabs(new QTabWidget(this))
{
    m_tabs->setTabPosition(QTabWidget::South);
    m_tabs->setDocumentMode(true);
    setWidget(m_tabs);
}

// A deleted window leaves its parent m_tabs, so the tab widget does not delete it a second time.
ZVOutputControlBar::~ZVOutputControlBar()
{
    // The windows go before the bar's own widgets, so no mirroring reaches a window half destroyed.
    for (CZVDockOutputWindow* window : m_windows) delete window;
    m_windows.clear();
}

std::unique_ptr<ZVOutputControlBar> ZVOutputControlBar::MakeForFrame(QWidget& frame, int kind,
                                                                     std::function<void(ZVOutputControlBar*)> onClosed)
{
    // A kind of 1 gives a bar with one tab, a negative one the full bar, and one from Count up
    // null. The full bar drops onClosed, so closing it just hides it.
    if (kind >= ZVOutputKinds::Count) return nullptr;
    if (kind < 0) {
        auto bar = std::make_unique<ZVOutputControlBar>(qText(ZVStringTable::get(kOutputWindowTitle)), &frame);
        bar->setObjectName("ZVOutputControlBar");
        for (auto k : {enumZVOutpuWindow::DiffReport, enumZVOutpuWindow::MergeActivityLog, enumZVOutpuWindow::MergeReport})
            bar->AddWindow(k);
        return bar;
    }
    const auto outputKind = enumZVOutpuWindow(kind);
    auto bar = std::make_unique<ZVOutputControlBar>(qText(ZVOutputKinds::title(outputKind)), &frame);
    bar->setObjectName("ZVOutputControlBarFloating");
    bar->AddWindow(outputKind);
    bar->m_onClosed = std::move(onClosed);
    return bar;
}

bool ZVOutputControlBar::AddWindow(enumZVOutpuWindow kind)
{
    auto* window = new CZVDockOutputWindow(kind, m_tabs);
    m_windows.push_back(window);
    m_tabs->addTab(window, QString::fromStdString(window->GetTitle()));
    // Keeps the first tab in front, however many are added after it.
    m_tabs->setCurrentIndex(0);
    return true;
}

CZVDockOutputWindow* ZVOutputControlBar::GetDockWindow(enumZVOutpuWindow kind) const
{
    for (CZVDockOutputWindow* window : m_windows)
        if (window->GetKind() == kind) return window;
    return nullptr;
}

IZVDockOutputWindow* ZVOutputControlBar::GetOutputWindow(enumZVOutpuWindow kind) { return GetDockWindow(kind); }

void ZVOutputControlBar::ActivateWindow(enumZVOutpuWindow kind)
{
    if (CZVDockOutputWindow* window = GetDockWindow(kind)) m_tabs->setCurrentWidget(window);
}

IZVDockOutputWindow* ZVOutputControlBar::GetFocusedWindow()
{
    QWidget* focus = QApplication::focusWidget();
    // Focus on the tab bar counts as well, since it is a child of m_tabs; the answer is then the
    // window in front.
    if (!focus || !m_tabs->isAncestorOf(focus)) return nullptr;
    for (CZVDockOutputWindow* window : m_windows)
        if (window == m_tabs->currentWidget()) return window;
    return nullptr;
}

void ZVOutputControlBar::PrintWindow(IZVDockOutputWindow* window)
{
    // Matched by address against the bar's own windows, so a null or foreign pointer prints
    // nothing.
    for (CZVDockOutputWindow* own : m_windows)
        if (static_cast<IZVDockOutputWindow*>(own) == window) return own->OnPrint();
}

std::string ZVOutputControlBar::GetTitle(enumZVOutpuWindow kind) { return std::string(ZVOutputKinds::title(kind)); }

void ZVOutputControlBar::closeEvent(QCloseEvent* event)
{
    QDockWidget::closeEvent(event);
    // The bar is the context object of the queued call, so Qt drops the call if the bar is
    // destroyed first.
    if (!m_onClosed) return;
    // The owner destroys the bar, so not while it is still in its own close event.
    QMetaObject::invokeMethod(
        this, [this] { m_onClosed(this); }, Qt::QueuedConnection);
}

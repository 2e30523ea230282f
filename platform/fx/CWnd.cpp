/*
 * Gives a widget class numbered messages and timers on top of Qt events. Posted messages and timer
 * ticks arrive at a private hook object, which wakes idle processing and calls WindowProc;
 * SendMessage calls WindowProc directly. WindowProc prefers mapped handlers and falls back to the
 * virtual methods for commands, close and timers. After DetachWindowHook the window accepts no
 * more posts or timers, though direct sends still work.
 */
#include "platform/fx/CWnd.h"

#include <QCoreApplication>
#include <QEvent>
#include <QTimerEvent>
#include <QWidget>
#include <map>

#include "platform/fx/CCmdUI.h"
#include "platform/fx/CWinApp.h"

namespace {

QEvent::Type messageEventType()
{
    static const QEvent::Type type = static_cast<QEvent::Type>(QEvent::registerEventType());
    return type;
}

struct MessageEvent : QEvent {
    MessageEvent(unsigned m, uintptr_t w, intptr_t l) : QEvent(messageEventType()), message(m), wParam(w), lParam(l) {}
    unsigned message;
    uintptr_t wParam;
    intptr_t lParam;
};

void wakeIdle()
{
    if (CWinApp* app = AfxGetApp()) app->WakeIdle();
}

} // namespace

// Receives a window's posted messages and timer events.
class CFxWndHook : public QObject {
public:
    explicit CFxWndHook(CWnd& wnd) : m_wnd(wnd) {}

    bool event(QEvent* e) override
    {
        if (e->type() != messageEventType()) return QObject::event(e);
        auto* m = static_cast<MessageEvent*>(e);
        // Done before the handler, which might destroy this window and the hook with it.
        wakeIdle();
        m_wnd.WindowProc(m->message, m->wParam, m->lParam);
        return true;
    }

    void timerEvent(QTimerEvent* e) override
    {
        for (const auto& [id, qtId] : m_timers) {
            if (qtId != e->timerId()) continue;
            // Copied, with a return right after the call, because the handler may set or kill
            // timers and so invalidate the map entry and the loop.
            unsigned ours = id;
            wakeIdle();
            m_wnd.WindowProc(WM_TIMER, ours, 0);
            return;
        }
    }

    std::map<unsigned, int> m_timers;

private:
    CWnd& m_wnd;
};

CWnd::CWnd() : m_hook(std::make_unique<CFxWndHook>(*this)) {}

CWnd::~CWnd() = default;

void CWnd::DetachWindowHook()
{
    for (const auto& [id, qtId] : m_hook->m_timers) m_hook->killTimer(qtId);
    m_hook->m_timers.clear();
    // Messages still queued are discarded here; the flag below then makes PostMessage and SetTimer
    // refuse new ones.
    QCoreApplication::removePostedEvents(m_hook.get());
    m_detached = true;
}

intptr_t CWnd::SendMessage(unsigned message, uintptr_t wParam, intptr_t lParam)
{
    return WindowProc(message, wParam, lParam);
}

void CWnd::PostMessage(unsigned message, uintptr_t wParam, intptr_t lParam)
{
    if (m_detached) return;
    QCoreApplication::postEvent(m_hook.get(), new MessageEvent(message, wParam, lParam));
}

unsigned CWnd::SetTimer(unsigned id, unsigned elapseMs)
{
    // Id 0 cannot name a timer because 0 is the answer for failure.
    if (id == 0 || m_detached) return 0;
    // Without this the old Qt timer would run on after its number is overwritten in the map.
    KillTimer(id);
    int qtId = m_hook->startTimer(static_cast<int>(elapseMs));
    if (qtId == 0) return 0;
    m_hook->m_timers[id] = qtId;
    return id;
}

bool CWnd::KillTimer(unsigned id)
{
    auto it = m_hook->m_timers.find(id);
    if (it == m_hook->m_timers.end()) return false;
    m_hook->killTimer(it->second);
    m_hook->m_timers.erase(it);
    return true;
}

bool CWnd::HasTimer(unsigned id) const { return m_hook->m_timers.count(id) != 0; }

void CWnd::ShowWindow(int command)
{
    QWidget* w = GetWidget();
    if (!w) return;
    switch (command) {
    case SW_HIDE: w->hide(); break;
    case SW_SHOWMAXIMIZED: w->showMaximized(); break;
    case SW_MINIMIZE: w->showMinimized(); break;
    case SW_SHOWNORMAL:
    case SW_RESTORE: w->showNormal(); break;
    default: w->show(); break;
    }
}

bool CWnd::IsWindowVisible() const
{
    const QWidget* w = GetWidget();
    return w && w->isVisible();
}

void CWnd::SetWindowText(const std::string& text)
{
    if (QWidget* w = GetWidget()) w->setWindowTitle(QString::fromStdString(text));
}

std::string CWnd::GetWindowText() const
{
    const QWidget* w = GetWidget();
    return w ? w->windowTitle().toStdString() : std::string();
}

intptr_t CWnd::WindowProc(unsigned message, uintptr_t wParam, intptr_t lParam)
{
    // Searches from the newest mapping, so a handler mapped by a derived constructor replaces one
    // from its base. One handler at most runs.
    for (auto it = m_messages.rbegin(); it != m_messages.rend(); ++it) {
        if (it->first != message) continue;
        // The copy keeps the handler alive if it maps another message and the vector reallocates
        // during the call.
        std::function<intptr_t(uintptr_t, intptr_t)> handler = it->second;
        return handler(wParam, lParam);
    }
    switch (message) {
    // The mask drops the upper bits: 0x10064 arrives as command 0x64.
    case WM_COMMAND: return OnCommand(static_cast<unsigned>(wParam & 0xFFFF)) ? 1 : 0;
    case WM_CLOSE: OnClose(); return 0;
    case WM_TIMER: OnTimer(static_cast<unsigned>(wParam)); return 0;
    default: return 0;
    }
}

bool CWnd::OnCommand(unsigned id)
{
    // Asks the update handlers first, so a command posted or sent by number obeys the same
    // enabling as its menu item. If none of them sets the enabled state, the command runs.
    CCmdUI probe(id);
    OnCmdMsg(id, FxCmd::Update, &probe);
    if (probe.m_bEnableChanged && !probe.IsEnabled()) return true;
    return OnCmdMsg(id, FxCmd::Run);
}

void CWnd::OnTimer(unsigned) {}

void CWnd::OnClose() {}

void CWnd::MapMessage(unsigned message, std::function<intptr_t(uintptr_t, intptr_t)> handler)
{
    m_messages.emplace_back(message, std::move(handler));
}

#pragma once
// What every window of the framework has, beside its Qt widget: messages sent or posted by number,
// commands by id (WM_COMMAND), timers by id, close. Mixed into QWidget classes; GetWidget answers
// the widget.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/fx/CCmdTarget.h"

class QWidget;
class CFxWndHook;

class CWnd : public CCmdTarget {
public:
    CWnd();
    ~CWnd() override;

    virtual QWidget* GetWidget() = 0;
    const QWidget* GetWidget() const { return const_cast<CWnd*>(this)->GetWidget(); }

    // Runs WindowProc now and answers its result.
    intptr_t SendMessage(unsigned message, uintptr_t wParam = 0, intptr_t lParam = 0);
    // Queues the message; it runs from the event loop after what is queued before it. A message
    // to a window destroyed meanwhile is dropped.
    void PostMessage(unsigned message, uintptr_t wParam = 0, intptr_t lParam = 0);

    // A periodic timer; setting an id that runs already restarts it. Answers the id (0 for id 0 or
    // a window being destroyed).
    unsigned SetTimer(unsigned id, unsigned elapseMs);
    bool KillTimer(unsigned id);
    bool HasTimer(unsigned id) const;

    void ShowWindow(int command);
    bool IsWindowVisible() const;
    void SetWindowText(const std::string& text);
    std::string GetWindowText() const;

    // The message's handler mapped by MapMessage, else WM_COMMAND -> OnCommand (low 16 bits of
    // wParam), WM_CLOSE -> OnClose, WM_TIMER -> OnTimer; 0 for other messages.
    virtual intptr_t WindowProc(unsigned message, uintptr_t wParam, intptr_t lParam);
    // A command arriving at this window: it runs through OnCmdMsg unless its update handler
    // disables it. Answers whether it was handled (a disabled command counts as handled).
    virtual bool OnCommand(unsigned id);
    virtual void OnTimer(unsigned id);
    virtual void OnClose();

protected:
    void MapMessage(unsigned message, std::function<intptr_t(uintptr_t, intptr_t)> handler);
    // Stops the timers and drops posted messages, and refuses new ones (a window being destroyed).
    void DetachWindowHook();

private:
    std::unique_ptr<CFxWndHook> m_hook;
    bool m_detached = false;
    std::vector<std::pair<unsigned, std::function<intptr_t(uintptr_t, intptr_t)>>> m_messages;
};

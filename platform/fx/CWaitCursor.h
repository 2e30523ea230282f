#pragma once
// Shows the wait cursor while it lives (nests). Without a GUI application it only counts.
class CWaitCursor {
public:
    CWaitCursor();
    ~CWaitCursor();
    CWaitCursor(const CWaitCursor&) = delete;
    CWaitCursor& operator=(const CWaitCursor&) = delete;

    static bool IsActive();

private:
    bool m_shown;
};

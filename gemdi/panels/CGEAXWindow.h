#pragma once
// The host window of one panel element: hosts its control and passes the control's value changes
// to the element.
#include "platform/geditor/CAxWindow.h"

class IGEAXHost;

inline constexpr unsigned GEAX_NOT_ADVISED = 0xFEFEFEFE;

class CGEAXWindow : public CAxWindow {
public:
    explicit CGEAXWindow(IGEAXHost* host);
    ~CGEAXWindow() override;

    IGEAXHost* GetHost() const { return m_host; }
    // Listens to the control's value-change event; false when it has none.
    bool Advise();
    void Unadvise();
    unsigned GetCookie() const { return m_cookie; }

    // The control's event dispid 1.
    void OnChangedValue();

private:
    unsigned m_cookie = GEAX_NOT_ADVISED;
    IGEAXHost* m_host = nullptr;
};

/*
 * Forwards value changes of the hosted control to the element's host. Advise connects to the
 * control's Event signal, the cookie records that the connection exists, and Unadvise, also run by
 * the destructor, undoes it. An event with dispid 1 makes OnChangedValue read the value back from
 * the control and pass it on.
 */
#include "gemdi/panels/CGEAXWindow.h"

#include "gemdi/panels/CGEAXCtrl.h"
#include "gemdi/panels/PanelControlMetaclass.h"
#include "platform/graphics/CGIItems.h"

CGEAXWindow::CGEAXWindow(IGEAXHost* host) : m_host(host) {}

CGEAXWindow::~CGEAXWindow() { Unadvise(); }

bool CGEAXWindow::Advise()
{
    auto* control = dynamic_cast<CGEAXCtrl*>(GetControl());
    // Also refuses while already advised, so one change is not forwarded twice.
    if (!control || !control->FiresOnChangedValue() || m_cookie != GEAX_NOT_ADVISED) return false;
    QObject::connect(control, &COleControl::Event, this, [this](int dispid) {
        if (dispid == 1) OnChangedValue();
    });
    m_cookie = 1;
    return true;
}

void CGEAXWindow::Unadvise()
{
    if (m_cookie == GEAX_NOT_ADVISED) return;
    if (COleControl* control = GetControl()) QObject::disconnect(control, &COleControl::Event, this, nullptr);
    m_cookie = GEAX_NOT_ADVISED;
}

void CGEAXWindow::OnChangedValue()
{
    const std::string metaclass = PanelMetaclassOf(m_host);
    COleControl* control = GetControl();
    if (!control || !m_host) return;
    // a failing property read forwards nothing
    try {
        COleVariant value;
        if (metaclass == PanelMetaclassName(EPanelMetaclass::Knob) ||
            metaclass == PanelMetaclassName(EPanelMetaclass::Slider)) {
            // Knobs and sliders are read at dispid 11, switches at dispid 1; other metaclasses
            // forward nothing.
            if (control->GetProperty(11, value) && value.ChangeType(VT_R4))
                m_host->OnFloatValueChanged(static_cast<float>(value.realVal()));
        } else if (metaclass == PanelMetaclassName(EPanelMetaclass::OnOffSwitch)) {
            if (control->GetProperty(1, value) && value.ChangeType(VT_BOOL)) m_host->OnBoolValueChanged(value.boolVal());
        }
    } catch (...) {
    }
}

/*
 * Links the host side to the concrete panel controls: it creates windows, controls and property
 * pages, and pushes values into running controls. Each choice is a switch on the element's
 * metaclass, so a new control kind needs a case in CreateControl, CreateSettingsPage and the
 * setter for its value type. The host's window has to exist before CreateControl if the control is
 * to be attached. Pushed values go through dispids that must match the control's member table.
 */
#include "gemdi/panels/CGEAXManager.h"

#include <QRect>

#include "gemdi/panels/CAnalogMeterHQCtrl.h"
#include "gemdi/panels/CBitmapLEDCtrl.h"
#include "gemdi/panels/CBitmapLEDSettingsPage.h"
#include "gemdi/panels/CBubbleKnobCtrl.h"
#include "gemdi/panels/CBubbleKnobSettingsPage.h"
#include "gemdi/panels/CDigital7SegmentsDisplayCtrl.h"
#include "gemdi/panels/CDigital7SegmentsSettingsPage.h"
#include "gemdi/panels/CGEAXPropertyPage.h"
#include "gemdi/panels/CGEAXWindow.h"
#include "gemdi/panels/CLevelIndicatorCtrl.h"
#include "gemdi/panels/CMatrixDigitalDisplayCtrl.h"
#include "gemdi/panels/CMatrixDigitalSettingsPage.h"
#include "gemdi/panels/COnOffSwitchCtrl.h"
#include "gemdi/panels/COnOffSwitchSettingsPage.h"
#include "gemdi/panels/CRoundGaugeCtrl.h"
#include "gemdi/panels/ControlPropertyString.h"
#include "gemdi/panels/propertybrowser/CGEPropertyBrowserPage.h"
#include "gemdi/panels/PanelControlMetaclass.h"
#include "platform/geditor/CAxWindow.h"

namespace {
// Holds the most recently constructed manager; it is not an owning pointer.
CGEAXManager* g_instance = nullptr;

// One property put; a failing one sets nothing.
void put(CAxWindow* window, DISPID dispid, const COleVariant& value)
{
    // A missing window or a window without a control makes the put a silent no-op.
    COleControl* control = window ? window->GetControl() : nullptr;
    if (!control) return;
    try {
        control->SetProperty(dispid, value);
    } catch (...) {
    }
}
} // namespace

CGEAXManager::CGEAXManager() { g_instance = this; }

CGEAXManager::~CGEAXManager()
{
    // An older manager being destroyed must not clear the pointer to a newer one.
    if (g_instance == this) g_instance = nullptr;
}

// The local static is constructed on the first call and lives until the program ends, so repeated
// calls register nothing new.
void CGEAXManager::Register() { static CGEAXManager bridge; }

CGEAXManager* CGEAXManager::Instance() { return g_instance; }

CAxWindow* CGEAXManager::CreateAXWindow(IGEAXHost* host) { return new CGEAXWindow(host); }

COleControl* CGEAXManager::CreateControl(IGEAXHost* host, const QRect* rect, QWidget* parent)
{
    if (!host) return nullptr;
    CGEAXCtrl* control = nullptr;
    switch (FindPanelMetaclass(PanelMetaclassOf(host))) {
    case EPanelMetaclass::Knob: control = new CBubbleKnobCtrl(false); break;
    case EPanelMetaclass::Slider: control = new CBubbleKnobCtrl(true); break;
    case EPanelMetaclass::Gauge: control = new CRoundGaugeCtrl; break;
    case EPanelMetaclass::Meter: control = new CAnalogMeterHQCtrl; break;
    case EPanelMetaclass::LevelIndicator: control = new CLevelIndicatorCtrl; break;
    case EPanelMetaclass::Led: control = new CBitmapLEDCtrl; break;
    case EPanelMetaclass::OnOffSwitch: control = new COnOffSwitchCtrl; break;
    case EPanelMetaclass::MatrixDisplay: control = new CMatrixDigitalDisplayCtrl; break;
    case EPanelMetaclass::DigitalDisplay: control = new CDigital7SegmentsDisplayCtrl; break;
    default: return nullptr; // the other controls are not built yet
    }
    // The host is set before the window is shown and the control attached, because painting and
    // zoom depend on it.
    control->SetHost(host);
    CAxWindow* window = host->GetAXWindow();
    // Without a host window the control is returned unattached, with its host already set.
    if (!window) return control;
    window->setParent(parent);
    window->setGeometry(rect ? *rect : QRect());
    window->show();
    window->AttachControl(control);
    // Advise runs only after AttachControl, when the window has its control, and only for the
    // window type that CreateAXWindow makes.
    if (auto* own = dynamic_cast<CGEAXWindow*>(window)) own->Advise();
    return control;
}

void CGEAXManager::GetPropertyPages(std::vector<QWidget*>& pages, IGEAXHost* host)
{
    // Clearing drops the old pointers without deleting the widgets they point to.
    pages.clear();
    if (QWidget* properties = CreateAXPropertyPage(host)) pages.push_back(properties);
    // The settings page goes in front of the general property page. Either may be absent, so the
    // list can hold none, one or two pages.
    if (QWidget* settings = CreateSettingsPage(host)) pages.insert(pages.begin(), settings);
}

QWidget* CGEAXManager::CreateSettingsPage(IGEAXHost* host)
{
    if (!host) return nullptr;
    CAxWindow* window = host->GetAXWindow();
    CGIControl* item = host->GetGraphicItem();
    switch (FindPanelMetaclass(PanelMetaclassOf(host))) {
    case EPanelMetaclass::Knob:
    case EPanelMetaclass::Slider:
    case EPanelMetaclass::Gauge:
    case EPanelMetaclass::Meter:
    // These five kinds share one page, which finds the right dispids from the item's metaclass.
    case EPanelMetaclass::LevelIndicator: return new CBubbleKnobSettingsPage(window, item);
    case EPanelMetaclass::Led: return new CBitmapLEDSettingsPage(window, item);
    case EPanelMetaclass::OnOffSwitch: return new COnOffSwitchSettingsPage(window, item);
    case EPanelMetaclass::MatrixDisplay: return new CMatrixDigitalSettingsPage(window, item);
    case EPanelMetaclass::DigitalDisplay: return new CDigital7SegmentsSettingsPage(window, item);
    default: return nullptr;
    }
}

QWidget* CGEAXManager::CreateAXPropertyPage(IGEAXHost* host)
{
    COleControl* control = host ? host->GetControl() : nullptr;
    // The general page works on a live control, so before CreateControl has supplied one only the
    // settings page can be offered.
    if (!control) return nullptr;
    return new CGEAXPropertyPage(control, std::make_unique<CAllPrpPage>(), host->GetGraphicItem());
}

void CGEAXManager::DestroyAXWindow(CAxWindow*& window)
{
    if (!window) return;
    delete window;
    // The pointer is passed by reference, so the caller's copy becomes null and a second call does
    // nothing.
    window = nullptr;
}

COleControl* CGEAXManager::GetControlUnknown(CAxWindow* window) { return window ? window->GetControl() : nullptr; }

std::string CGEAXManager::GetPropertiesString(COleControl* control)
{
    // The text passes through UTF-8 here and in SetPropertiesString, so characters outside ASCII
    // survive the round trip.
    return SaveAXControlProperties(control).toStdString();
}

void CGEAXManager::SetPropertiesString(COleControl* control, const std::string& text)
{
    LoadAXControlProperties(control, QString::fromStdString(text));
}

void CGEAXManager::SetStringValue(CAxWindow* window, const char* text, const std::string& metaclass)
{
    // A null text is pushed as an empty string.
    const QString value = QString::fromUtf8(text ? text : "");
    switch (FindPanelMetaclass(metaclass)) {
    case EPanelMetaclass::MatrixDisplay:
        // the pushed text is dropped while the display cannot be seen
        if (auto* matrix = dynamic_cast<CMatrixDigitalDisplayCtrl*>(window ? window->GetControl() : nullptr))
            matrix->SetCaptionIfVisible(value);
        else put(window, -518, COleVariant::Str(value));
        break;
    case EPanelMetaclass::DigitalDisplay: put(window, 1, COleVariant::Str(value)); break;
    default: break;
    }
}

void CGEAXManager::SetBoolValue(CAxWindow* window, bool value, const std::string& metaclass)
{
    const EPanelMetaclass m = FindPanelMetaclass(metaclass);
    // Both kinds take their state at dispid 1; for other metaclasses the value is ignored.
    if (m == EPanelMetaclass::Led || m == EPanelMetaclass::OnOffSwitch) put(window, 1, COleVariant::Bool(value));
}

void CGEAXManager::SetDoubleValue(CAxWindow* window, double value, const std::string& metaclass)
{
    // The float variant serves all kinds below except the meter, whose property is a double and
    // gets the unrounded value.
    const COleVariant asFloat = COleVariant::R4(static_cast<float>(value));
    switch (FindPanelMetaclass(metaclass)) {
    case EPanelMetaclass::Knob:
    // Value is the eleventh property in the knob's dispatch order, after the bubble radius; the
    // slider is the same class and shares the number.
    case EPanelMetaclass::Slider: put(window, 11, asFloat); break;
    case EPanelMetaclass::Gauge: put(window, 14, asFloat); break;
    case EPanelMetaclass::Meter: put(window, 13, COleVariant::R8(value)); break;
    case EPanelMetaclass::LevelIndicator: put(window, 3, asFloat); break;
    default: break;
    }
}

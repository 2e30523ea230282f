#pragma once
// The bridge through which the graphic editor creates and drives panel controls: one object for the
// process, made by the first Register.
#include "platform/geditor/IGEAXCtrlInterface.h"

class CGEAXManager : public IGEAXCtrlInterface {
public:
    // The first call makes the process's bridge; later calls do nothing.
    static void Register();
    // The bridge once registered, else null.
    static CGEAXManager* Instance();

    CAxWindow* CreateAXWindow(IGEAXHost* host) override;
    COleControl* CreateControl(IGEAXHost* host, const QRect* rect, QWidget* parent) override;
    void GetPropertyPages(std::vector<QWidget*>& pages, IGEAXHost* host) override;
    void DestroyAXWindow(CAxWindow*& window) override;
    COleControl* GetControlUnknown(CAxWindow* window) override;
    std::string GetPropertiesString(COleControl* control) override;
    void SetPropertiesString(COleControl* control, const std::string& text) override;
    void SetStringValue(CAxWindow* window, const char* text, const std::string& metaclass) override;
    void SetBoolValue(CAxWindow* window, bool value, const std::string& metaclass) override;
    void SetDoubleValue(CAxWindow* window, double value, const std::string& metaclass) override;

    // The element's settings page (null for metaclasses without one) and properties page (null
    // without a control).
    QWidget* CreateSettingsPage(IGEAXHost* host);
    QWidget* CreateAXPropertyPage(IGEAXHost* host);

    ~CGEAXManager() override;

private:
    CGEAXManager();
};

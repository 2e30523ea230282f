#pragma once
// What the editor asks of its host program for panel controls. The program has one implementation;
// constructing it registers it with the editor, destroying it takes it back.
#include <string>
#include <vector>

class CAxWindow;
class COleControl;
class IGEAXHost;
class QRect;
class QWidget;

class IGEAXCtrlInterface {
public:
    IGEAXCtrlInterface();
    virtual ~IGEAXCtrlInterface();
    IGEAXCtrlInterface(const IGEAXCtrlInterface&) = delete;
    IGEAXCtrlInterface& operator=(const IGEAXCtrlInterface&) = delete;

    // The registered implementation, null before registration.
    static IGEAXCtrlInterface* GetInstance();

    // In slot order.
    virtual CAxWindow* CreateAXWindow(IGEAXHost* host) = 0;
    virtual COleControl* CreateControl(IGEAXHost* host, const QRect* rect, QWidget* parent) = 0;
    // The pages are heap objects the caller owns.
    virtual void GetPropertyPages(std::vector<QWidget*>& pages, IGEAXHost* host) = 0;
    virtual void DestroyAXWindow(CAxWindow*& window) = 0;
    virtual COleControl* GetControlUnknown(CAxWindow* window) = 0;
    virtual std::string GetPropertiesString(COleControl* control) = 0;
    virtual void SetPropertiesString(COleControl* control, const std::string& text) = 0;
    virtual void SetStringValue(CAxWindow* window, const char* text, const std::string& metaclass) = 0;
    virtual void SetBoolValue(CAxWindow* window, bool value, const std::string& metaclass) = 0;
    virtual void SetDoubleValue(CAxWindow* window, double value, const std::string& metaclass) = 0;
};

#pragma once
// The editor's object for one panel control item, handed to the control-hosting implementation and
// kept by the host window and by the control. Operations in slot order.
#include <QPoint>

class CAxWindow;
class CGIControl;
class COleControl;
class QPainter;

class IGEAXHost {
public:
    virtual ~IGEAXHost() = default;

    virtual CAxWindow* GetAXWindow() = 0;      // the host window made for this item, or null
    virtual COleControl* GetControl() = 0;     // the hosted control, or null
    virtual CGIControl* GetGraphicItem() = 0;  // the item, or null
    virtual void GetZoom(float* first, float* second) = 0;
    // paint true: before a control's paint; false: before a scale control writes its labels at a
    // zoom other than 1 (label positions come multiplied by the zoom).
    virtual void PrepareDraw(QPainter* dc, bool paint) = 0;
    virtual void OnBoolValueChanged(bool value) = 0;
    virtual void OnFloatValueChanged(float value) = 0;
    virtual bool IsBlinkingAllowed() = 0;
    virtual bool IsInteractionAllowed(unsigned flags, QPoint point) = 0;
};

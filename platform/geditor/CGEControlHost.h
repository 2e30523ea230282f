#pragma once
// The editor's host of one panel control item in a diagram view. Its answers:
// - GetZoom: the view's zoom, both factors.
// - PrepareDraw: before a paint nothing (the control fills its own background); before a scale
//   control writes its labels at zoom z the painter is scaled by 1/z, so label positions given
//   multiplied by z land on the control's pixels.
// - IsInteractionAllowed: while the chart is in edit mode. IsBlinkingAllowed: never.
// - Value changes are kept by the host (last value, count); nothing is stored in the model.
#include <QRectF>

#include "platform/geditor/IGEAXHost.h"

class CGEView;

class CGEControlHost : public IGEAXHost {
public:
    // Makes the host window and the control through the registered hosting interface (nothing
    // without one or for an item whose metaclass makes no control).
    CGEControlHost(CGEView& view, CGIControl& item);
    ~CGEControlHost() override;
    CGEControlHost(const CGEControlHost&) = delete;
    CGEControlHost& operator=(const CGEControlHost&) = delete;

    CAxWindow* GetAXWindow() override { return m_window; }
    COleControl* GetControl() override { return m_control; }
    CGIControl* GetGraphicItem() override { return &m_item; }
    void GetZoom(float* first, float* second) override;
    void PrepareDraw(QPainter* dc, bool paint) override;
    void OnBoolValueChanged(bool value) override;
    void OnFloatValueChanged(float value) override;
    bool IsBlinkingAllowed() override { return false; }
    bool IsInteractionAllowed(unsigned flags, QPoint point) override;

    // The item's rectangle in scene coordinates (1/100 mm).
    QRectF SceneRect() const;
    // Lays the host window over the item's rectangle in the viewport.
    void Place();
    // Draws the control into the painter over target at zoom 1.
    void PaintInto(QPainter& painter, const QRectF& target) const;

    float GetLastFloatValue() const { return m_lastFloat; }
    bool GetLastBoolValue() const { return m_lastBool; }
    int GetValueChangeCount() const { return m_changes; }

private:
    CGEView& m_view;
    CGIControl& m_item;
    CAxWindow* m_window = nullptr;
    COleControl* m_control = nullptr;
    float m_lastFloat = 0.0f;
    bool m_lastBool = false;
    int m_changes = 0;
};

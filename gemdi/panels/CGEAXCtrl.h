#pragma once
// The common base of the panel controls: the host, its zoom, painting through the host and
// repainting only while the control can be seen in the editor view.
#include "platform/fx/COleControl.h"
#include "platform/geditor/IGEAXHost.h"

inline constexpr int GEAX_VISIBILITY_MARGIN = 20;

class CGEAXCtrl : public COleControl {
    Q_OBJECT
public:
    CGEAXCtrl();

    void SetHost(IGEAXHost* host) { m_host = host; }
    IGEAXHost* GetHost() const { return m_host; }

    // With a painter: window extent height over viewport extent height. Without: the host's second
    // zoom factor (1.0 without host or when the host leaves it).
    float GetZoomFactor(QPainter* dc) const;
    void DrawHostBackground(QPainter* dc);
    bool IsInteractionAllowed(unsigned flags, QPoint point);
    bool IsBlinkingAllowed();
    // The control's rectangle meets the editor view (its third ancestor) less the margin at the
    // right and bottom.
    bool IsVisibleInEditor() const;
    // Repaint and mark modified when visible; otherwise nothing.
    void RefreshIfVisible();

    // Whether the control fires OnChangedValue (event dispid 1), the one event the host hears.
    virtual bool FiresOnChangedValue() const { return false; }

    float GetHorizontalZoom() const { return m_zoomX; }
    float GetVerticalZoom() const { return m_zoomY; }

protected:
    // The host's zoom and preparation before an ordinary paint; a painter handed in draws at zoom 1.
    void OnPaint(QPainter* dc) override;

    int m_visibilityMargin = GEAX_VISIBILITY_MARGIN;
    float m_zoomX = 1.0f;
    float m_zoomY = 1.0f;

private:
    IGEAXHost* m_host = nullptr;
};

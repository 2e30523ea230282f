/*
 * Puts a live control widget over a panel control item of the diagram view and answers the
 * control's questions about zoom, drawing and interaction. The constructor asks the hosting
 * interface for a window first and a control second, then loads the item's stored properties,
 * switches the control to user mode and places the window. Place has to run again when the view
 * scrolls, zooms or the item moves, because the window's geometry is in viewport pixels. PaintInto
 * works apart from the window and scales the control into another painter.
 */
#include "platform/geditor/CGEControlHost.h"

#include <QEvent>
#include <QGraphicsView>
#include <QPainter>
#include <QTimer>

#include "platform/fx/COleControl.h"
#include "platform/geditor/CAxWindow.h"
#include "platform/geditor/CGEView.h"
#include "platform/geditor/IGEAXCtrlInterface.h"
#include "platform/graphics/CGIChart.h"
#include "platform/graphics/CGIItems.h"

namespace {
// A double click on the control opens the item's property sheet while the chart is edited.
class CDoubleClickOpensSheet : public QObject {
public:
    CDoubleClickOpensSheet(QObject* control, CGEView& view, CGIControl& item) : QObject(control), m_view(view), m_item(item) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        const CGIChart* chart = m_view.GetGIChart();
        // Outside edit mode the double click goes on to the control itself.
        if (event->type() != QEvent::MouseButtonDblClick || !chart || !chart->IsInEditMode())
            return QObject::eventFilter(watched, event);
        CGEView& view = m_view;
        CGIControl& item = m_item;
        // The sheet opens from the event loop, once this double click has been delivered. The
        // watched control is the timer's context, so the call is dropped if the control is
        // destroyed first.
        QTimer::singleShot(0, watched, [&view, &item] { view.OpenControlProperties(&item); });
        return true;
    }

private:
    CGEView& m_view;
    CGIControl& m_item;
};
} // namespace

CGEControlHost::CGEControlHost(CGEView& view, CGIControl& item) : m_view(view), m_item(item)
{
    IGEAXCtrlInterface* hosting = IGEAXCtrlInterface::GetInstance();
    if (!hosting) return;
    m_window = hosting->CreateAXWindow(this);
    if (!m_window) return;
    m_control = hosting->CreateControl(this, nullptr, view.GetGraphicsView()->viewport());
    if (!m_control) {
        hosting->DestroyAXWindow(m_window);
        return;
    }
    const std::string stored = m_item.GetFormatProperty(kControlPropertiesFormat);
    if (!stored.empty()) hosting->SetPropertiesString(m_control, stored);
    m_control->SetAmbientUserMode(true);
    // The filter is a child of the control and is deleted with it.
    m_control->installEventFilter(new CDoubleClickOpensSheet(m_control, view, item));
    Place();
}

CGEControlHost::~CGEControlHost()
{
    if (IGEAXCtrlInterface* hosting = IGEAXCtrlInterface::GetInstance()) hosting->DestroyAXWindow(m_window);
    else delete m_window;
}

void CGEControlHost::GetZoom(float* first, float* second)
{
    *first = static_cast<float>(m_view.GetZoom());
    *second = *first;
}

void CGEControlHost::PrepareDraw(QPainter* dc, bool paint)
{
    const double zoom = m_view.GetZoom();
    // At zoom 2 the painter is scaled by 0.5, so a label given at 20 lands on pixel 10. A zoom of
    // 0 is left out because it is the divisor.
    if (!paint && dc && zoom > 0.0) dc->scale(1.0 / zoom, 1.0 / zoom);
}

void CGEControlHost::OnBoolValueChanged(bool value)
{
    m_lastBool = value;
    ++m_changes;
}

void CGEControlHost::OnFloatValueChanged(float value)
{
    m_lastFloat = value;
    ++m_changes;
}

bool CGEControlHost::IsInteractionAllowed(unsigned, QPoint)
{
    const CGIChart* chart = m_view.GetGIChart();
    return chart && chart->IsInEditMode();
}

QRectF CGEControlHost::SceneRect() const
{
    const std::optional<GIRect> r = m_item.getRectangle();
    if (!r) return QRectF();
    // Normalizing swaps sides stored the wrong way round, so width and height do not come out
    // negative.
    return QRectF(QPointF(r->left, r->top), QPointF(r->right, r->bottom)).normalized();
}

void CGEControlHost::Place()
{
    if (!m_window) return;
    const QGraphicsView* view = m_view.GetGraphicsView();
    // Rounds outwards to whole pixels, so the window covers the item's full rectangle.
    m_window->setGeometry(view->viewportTransform().mapRect(SceneRect()).toAlignedRect());
}

void CGEControlHost::PaintInto(QPainter& painter, const QRectF& target) const
{
    // The control's width and height are divisors below, so a control without a size is not drawn.
    if (!m_control || m_control->width() <= 0 || m_control->height() <= 0 || target.isEmpty()) return;
    painter.save();
    painter.translate(target.topLeft());
    // A control 200 pixels wide drawn over a target 100 wide gets the factor 0.5; the two axes
    // scale independently.
    painter.scale(target.width() / m_control->width(), target.height() / m_control->height());
    m_control->PaintInto(painter);
    painter.restore();
}

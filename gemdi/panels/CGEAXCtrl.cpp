/*
 * Connects a control to its host for zoom, background and permission queries, and decides whether
 * a repaint is worthwhile. An ordinary paint refreshes the stored zoom before drawing, while a
 * supplied painter resets it to 1.
 */
#include "gemdi/panels/CGEAXCtrl.h"

#include <QPainter>

CGEAXCtrl::CGEAXCtrl() = default;

void CGEAXCtrl::OnPaint(QPainter* dc)
{
    if (!dc && m_host) {
        m_host->GetZoom(&m_zoomX, &m_zoomY);
        QPainter painter(this);
        // The host prepares the painter before OnDraw, so the control's drawing lands on top.
        m_host->PrepareDraw(&painter, true);
        OnDraw(painter, rect(), rect());
        return;
    }
    m_zoomX = 1.0f;
    m_zoomY = 1.0f;
    COleControl::OnPaint(dc);
}

void CGEAXCtrl::DrawHostBackground(QPainter* dc)
{
    if (dc && m_host) m_host->PrepareDraw(dc, false);
}

bool CGEAXCtrl::IsInteractionAllowed(unsigned flags, QPoint point)
{
    return m_host && m_host->IsInteractionAllowed(flags, point);
}

bool CGEAXCtrl::IsBlinkingAllowed() { return m_host && m_host->IsBlinkingAllowed(); }

bool CGEAXCtrl::IsVisibleInEditor() const
{
    const QWidget* hostWindow = parentWidget();
    const QWidget* middle = hostWindow ? hostWindow->parentWidget() : nullptr;
    const QWidget* view = middle ? middle->parentWidget() : nullptr;
    // With fewer than three ancestors there is no view to compare with, and the control counts as
    // hidden.
    if (!view) return false;
    const QRect mine(mapToGlobal(QPoint(0, 0)), size());
    QRect editor(view->mapToGlobal(QPoint(0, 0)), view->size());
    // With the margin of 20, a view 400 pixels wide counts as 380, so a control starting at 385 is
    // hidden.
    editor.setRight(editor.right() - m_visibilityMargin);
    editor.setBottom(editor.bottom() - m_visibilityMargin);
    return !mine.intersected(editor).isEmpty();
}

void CGEAXCtrl::RefreshIfVisible()
{
    if (!IsVisibleInEditor()) return;
    Refresh();
    SetModifiedFlag(true);
}

float CGEAXCtrl::GetZoomFactor(QPainter* dc) const
{
    if (dc) {
        const int viewport = dc->viewport().height();
        // A window height of 200 over a viewport height of 100 gives 2.0; an empty viewport gives
        // 1.0 instead of dividing by zero.
        return viewport ? static_cast<float>(dc->window().height()) / static_cast<float>(viewport) : 1.0f;
    }
    if (!m_host) return 1.0f;
    float first = 1.0f;
    float second = 1.0f;
    m_host->GetZoom(&first, &second);
    return second;
}

/*
 * Keeps a dock widget registered with at most one template and turns that template's switches into
 * Qt dock features and mouse handling.
 */
#include "platform/gui/CFeaturesViewDockableFrame.h"

#include <QMouseEvent>

#include "platform/gui/IMultiDocTemplateExt.h"

CFeaturesViewDockableFrame::CFeaturesViewDockableFrame()
{
    setObjectName("FeaturesViewDockableFrame");
    setAllowedAreas(Qt::AllDockWidgetAreas);
}

CFeaturesViewDockableFrame::~CFeaturesViewDockableFrame()
{
    // Unregisters before the frame goes, so the template keeps no pointer to it.
    if (m_template) m_template->RemoveDockableFrame(this);
}

void CFeaturesViewDockableFrame::SetTemplate(IMultiDocTemplateExt* owner)
{
    // Setting the same owner again must not register the frame twice.
    if (m_template == owner) return;
    if (m_template) m_template->RemoveDockableFrame(this);
    m_template = owner;
    if (owner) owner->AddDockableFrame(this);
}

void CFeaturesViewDockableFrame::Apply(bool contextMenu, bool rightDoubleClick, bool captionButton)
{
    setContextMenuPolicy(contextMenu ? Qt::DefaultContextMenu : Qt::PreventContextMenu);
    m_rightDoubleClick = rightDoubleClick;
    m_captionButton = captionButton;
    DockWidgetFeatures offered = DockWidgetClosable | DockWidgetMovable;
    if (captionButton) offered |= DockWidgetFloatable;
    setFeatures(offered);
}

bool CFeaturesViewDockableFrame::event(QEvent* event)
{
    if (event->type() == QEvent::MouseButtonDblClick && static_cast<QMouseEvent*>(event)->button() == Qt::RightButton) {
        // Floating needs both switches, but the event is consumed either way, so QDockWidget never
        // sees a right double-click.
        if (m_rightDoubleClick && m_captionButton) setFloating(!isFloating());
        return true;
    }
    return QDockWidget::event(event);
}

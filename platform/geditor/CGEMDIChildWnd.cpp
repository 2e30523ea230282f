/*
 * Connects a worksheet tab to the editor view that its base class creates, and passes title and
 * size changes on. If the base makes several editor views, the last one becomes the frame's view.
 */
#include "platform/geditor/CGEMDIChildWnd.h"

#include <QResizeEvent>

#include "platform/fx/CMDIFrameWnd.h"
#include "platform/geditor/CGEView.h"

CGEMDIChildWnd::CGEMDIChildWnd() = default;
CGEMDIChildWnd::~CGEMDIChildWnd() = default;

bool CGEMDIChildWnd::OnCreateClient(CCreateContext* context)
{
    if (!SECWorksheetWnd::OnCreateClient(context)) return false;
    for (CView* view : GetViews())
        if (auto* editorView = dynamic_cast<CGEView*>(view)) SetView(editorView);
    return true;
}

void CGEMDIChildWnd::OnUpdateFrameTitle()
{
    // An inactive tab leaves the main frame's title alone.
    if (CMDIFrameWnd* main = GetMDIFrame(); main && main->MDIGetActive() == this) main->OnUpdateFrameTitle();
}

bool CGEMDIChildWnd::IsFrameWnd() const { return !(m_pView && m_pView->IsInPrintPreview()); }

void CGEMDIChildWnd::RecalcLayout() {}

void CGEMDIChildWnd::resizeEvent(QResizeEvent* event)
{
    SECWorksheetWnd::resizeEvent(event);
    // Virtual, so a derived frame rearranges its parts after the base has handled the new size.
    RecalcLayout();
}

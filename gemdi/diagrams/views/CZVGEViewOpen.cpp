// Opening a diagram in a view: its quarter of the main window, its template, its frame.
#include "gemdi/app/CBrowserDoc.h"
#include "gemdi/browser/frame/ZVFrameCommands.h"
#include "gemdi/diagrams/views/CZVGEView.h"
#include "gemdi/diagrams/views/CZVMapDiagramDocTemplate.h"
#include "gemdi/diagrams/views/ZVDiagramKind.h"
#include "gemdi/engine/manager/CZVCurrentManagerGuard.h"
#include "gemdi/engine/manager/CZVProjectSwitchGuard.h"
#include "platform/fx/CDocTemplate.h"
#include "platform/fx/CMDIChildWnd.h"
#include "platform/fx/CMDIFrameWnd.h"
#include "platform/fx/CWinApp.h"
#include "platform/geditor/GEViewLibrary.h"
#include "platform/graphics/CGIChart.h"
#include "platform/gui/CVWMainFrmInterface.h"
#include "platform/repository/INObject.h"
#include "platform/repository/Metaclasses.h"
#include "platform/util/CSignal2Exception.h"

#include <algorithm>

#include <QMdiArea>
#include <QMdiSubWindow>

namespace {

CMDIFrameWnd* mainFrame() { return dynamic_cast<CMDIFrameWnd*>(AfxGetMainWnd()); }

void bringToTop(CFrameWnd* frame)
{
    frame->ShowWindow(SW_SHOWNORMAL);
    if (auto* child = dynamic_cast<CMDIChildWnd*>(frame))
        child->ActivateFrame(SW_SHOWNORMAL);
    else if (QWidget* widget = frame->GetWidget())
        widget->raise();
}

// The frame's view pane (its first view) when it is a comparison view.
CZVGEView* paneOf(CFrameWnd* frame)
{
    for (CView* view : frame->GetViews())
        if (auto* own = dynamic_cast<CZVGEView*>(view)) return own;
    return nullptr;
}

// A frame that was maximized over the area (the browser) is restored when a view shows beside
// it: it keeps the whole area, behind the views.
void keepOtherFramesInPlace(CMDIFrameWnd* main)
{
    QMdiArea* area = main ? main->GetMDIArea() : nullptr;
    if (!area) return;
    const QRect whole(QPoint(0, 0), area->viewport()->size());
    for (CMDIChildWnd* child : main->GetMDIChildren())
        if (!paneOf(child) && child->isVisible() && !child->isMaximized() && !child->isMinimized() &&
            child->geometry() != whole) {
            child->setGeometry(whole);
            child->lower();
        }
}

} // namespace

void CZVGEView::OnActivateView(bool activate, CView* activateView, CView* deactiveView)
{
    CGEView::OnActivateView(activate, activateView, deactiveView);
    CMDIFrameWnd* main = mainFrame();
    CFrameWnd* own = GetParentFrame();
    if (!activate || !main || !own || !m_treeNode) return;
    for (CMDIChildWnd* child : main->GetMDIChildren()) {
        CZVGEView* other = child == own ? nullptr : paneOf(child);
        if (other && other->m_treeNode == m_treeNode && child->isVisible()) child->raise();
    }
    if (QWidget* widget = own->GetWidget()) widget->raise();
}

SZVViewPlace CZVGEView::QuarterOf(int width, int height, ZVDiagramViewSide side)
{
    if (width > 60) width -= 40;
    if (height > 80) height -= 60;
    SZVViewPlace place;
    place.cx = width / 2;
    place.cy = height / 2;
    place.x = side == 2 || side == 4 ? place.cx : 0;
    place.y = side == 3 || side == 4 ? place.cy : 0;
    return place;
}

CZVGEView* CZVGEView::OpenDiagramView(IDObject* diagram, CBrowserDoc* document, ZVDiagramViewSide side, bool show)
{
    CMDIFrameWnd* main = mainFrame();
    if (!diagram || !main || main->IsDestroying()) return nullptr;
    // The client area is the tabbed area the child frames live in.
    const QSize client = main->GetMDIArea() ? main->GetMDIArea()->size() : main->size();
    const SZVViewPlace place = QuarterOf(client.width(), client.height(), side);
    return CreateDiagramView(diagram, document, side, place.x, place.y, place.cx, place.cy, show);
}

CZVGEView* CZVGEView::CreateDiagramView(IDObject* diagram, CBrowserDoc* document, ZVDiagramViewSide side, int x, int y,
                                        int cx, int cy, bool show)
{
    if (!diagram) return nullptr;
    // Called from outside the active document too (automation, the editor's requests).
    CZVCurrentManagerGuard current(document ? &document->GetManager() : CZeltaVineManager::getGlobal());
    CZVProjectSwitchGuard project(diagram->GetMyProject());
    const IGEMainFrameInterface::DiagramType kind = diagramKindOf(diagram);
    if (kind == IGEMainFrameInterface::NoDiagram) return nullptr;
    setTheChart(getChartOf(diagram));
    setTheViewKey(diagram);
    CGIChart* chart = getTheChart();
    if (!chart) return nullptr;
    if (CVWMainFrmInterface* helper = CVWMainFrmInterface::getHelper()) {
        if (kind == IGEMainFrameInterface::Activity)
            if (auto* graph = dynamic_cast<INObject*>(diagram)) helper->SetChartTitle(graph->getName());
        if (kind == IGEMainFrameInterface::Activity || kind == IGEMainFrameInterface::StateChart) helper->SetData1(1);
    }
    if (show)
        if (CZVGEView* open = findDiagramView(diagram))
            if (CFrameWnd* frame = open->GetParentFrame()) {
                bringToTop(frame);
                return open;
            }

    CZVGEView* view = nullptr;
    QL_disableSE();
    try {
        [[maybe_unused]] CSignal2Exception guard;
        CMDIFrameWnd* main = mainFrame();
        CMDIChildWnd* active = main ? main->MDIGetActive() : nullptr;
        CMultiDocTemplate* tmpl = CZVMapDiagramDocTemplate::Instance().GetTemplate(kind, show);
        CFrameWnd* frame = tmpl ? tmpl->CreateNewFrame(document, active) : nullptr;
        if (frame) {
            view = paneOf(frame);
            if (view) {
                view->SetDiagramInfo(side, diagram);
                // the merge view's chart is edited once the merge has started; compared sides never
                if (side == 4) chart->SetEditMode(true);
                view->SetGIChart(getTheChart());
                view->setDiagramType(kind);
            }
            // Views of hidden frames get their first update here too: the framework sends it
            // to every frame, shown or not, so a picture renders offscreen.
            tmpl->InitialUpdateFrame(frame, document, show);
            if (show) {
                chart->enableLayoutManagers(true);
                if (QWidget* widget = frame->GetWidget()) {
                    widget->setWindowState(widget->windowState() & ~Qt::WindowMaximized);
                    if (x >= 0) {
                        widget->setGeometry(x, y, cx, cy);
                        widget->raise();
                        widget->show();
                    } else if (QMdiArea* area = mainFrame() ? mainFrame()->GetMDIArea() : nullptr) {
                        // Not placed: where the area puts a new window, at least half its size
                        // each way (a bare frame would show hardly anything of the diagram).
                        const QSize whole = area->viewport()->size();
                        widget->resize(widget->size().expandedTo(whole / 2));
                        // Moved in so that all of it lies in the area.
                        widget->move(std::max(0, std::min(widget->x(), whole.width() - widget->width())),
                                     std::max(0, std::min(widget->y(), whole.height() - widget->height())));
                    }
                    keepOtherFramesInPlace(mainFrame());
                }
                if (view) view->PostMessage(WM_COMMAND, ID_ZV_ZOOM_TO_FIT);
            } else if (QWidget* widget = frame->GetWidget()) {
                // An unseen frame still has the quarter's size for the picture.
                if (cx > 0 && cy > 0) widget->resize(cx, cy);
            }
        }
    } catch (...) {
        // The view made so far (possibly none) is the answer.
    }
    QL_enableSE();
    return view;
}

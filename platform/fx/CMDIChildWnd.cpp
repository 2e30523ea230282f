/*
 * Ties a document frame to a tab of the main frame's QMdiArea. The constructor registers the frame
 * with the main frame, ActivateFrame puts it into the area, and DestroyWindow takes it out again
 * and lets the main frame choose a successor. The two hold plain pointers to each other, which the
 * destructor clears through ChildDeleted.
 */
#include "platform/fx/CMDIChildWnd.h"

#include <QCloseEvent>
#include <QMdiArea>

#include "platform/fx/CMDIFrameWnd.h"
#include "platform/fx/CView.h"
#include "platform/fx/CWinApp.h"

namespace {
CMDIFrameWnd* mainFrame() { return dynamic_cast<CMDIFrameWnd*>(AfxGetMainWnd()); }
} // namespace

CMDIChildWnd::CMDIChildWnd() : QMdiSubWindow(nullptr)
{
    // Closing must not delete the window by itself; DestroyWindow does that through deleteLater.
    setAttribute(Qt::WA_DeleteOnClose, false);
    if (CMDIFrameWnd* main = mainFrame()) {
        // Owned by the main frame, hidden and out of its area (so without a tab) until activated.
        setParent(main);
        m_pMDIFrame = main;
        main->m_children.push_back(this);
    }
    hide();
}

CMDIChildWnd::~CMDIChildWnd()
{
    if (CMDIFrameWnd* main = GetMDIFrame()) main->ChildDeleted(this);
}

void CMDIChildWnd::PlaceView(CView* view)
{
    // Only the first view becomes the sub-window's widget; later ones leave it in place.
    if (!widget()) setWidget(view);
}

bool CMDIChildWnd::IsActiveFrame() const
{
    CMDIFrameWnd* main = GetMDIFrame();
    return main && main->MDIGetActive() == this;
}

void CMDIChildWnd::ActivateFrame(int command)
{
    if (IsDestroying()) return;
    CMDIFrameWnd* main = GetMDIFrame();
    if (!main) {
        CFrameWnd::ActivateFrame(command);
        return;
    }
    // Joins the area on the first activation only; later calls find it there already.
    if (mdiArea() != main->GetMDIArea()) main->GetMDIArea()->addSubWindow(this);
    if (command == SW_HIDE) {
        hide();
        return;
    }
    if (command == SW_SHOWMAXIMIZED)
        showMaximized();
    else
        show();
    main->MDIActivate(this);
}

void CMDIChildWnd::MDIActivate()
{
    if (CMDIFrameWnd* main = GetMDIFrame()) main->MDIActivate(this);
}

void CMDIChildWnd::MDIMaximize() { showMaximized(); }

void CMDIChildWnd::OnMDIActivate(bool activate)
{
    // The same view is passed as both old and new, since the change is between frames and not
    // between views of this one.
    if (CView* view = GetActiveView()) view->OnActivateView(activate, view, view);
}

void CMDIChildWnd::OnUpdateFrameTitle()
{
    CFrameWnd::OnUpdateFrameTitle();
    if (CMDIFrameWnd* main = GetMDIFrame(); main && main->MDIGetActive() == this) main->OnUpdateFrameTitle();
}

void CMDIChildWnd::DestroyWindow()
{
    if (IsDestroying()) return;
    CMDIFrameWnd* main = GetMDIFrame();
    CFrameWnd::DestroyWindow();
    if (!main) return;
    if (mdiArea()) {
        main->GetMDIArea()->removeSubWindow(this);
        // removeSubWindow leaves the window without a parent, so the main frame is made its owner
        // again until the deferred deletion.
        setParent(main);
        hide();
    }
    // Comes last, when this frame is marked as destroying and is out of the area, so it cannot be
    // picked as its own successor.
    main->ChildDestroying(this);
}

void CMDIChildWnd::closeEvent(QCloseEvent* event)
{
    // Qt must not close the window itself: OnClose may refuse, and otherwise destroys the frame in
    // its own order.
    event->ignore();
    OnClose();
}

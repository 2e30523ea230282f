/*
 * Keeps a frame's views and the active one among them, and routes commands and menu updates
 * through that view before the frame itself. LoadFrame leads through OnCreate and OnCreateClient
 * to CreateView, and InitialUpdateFrame then picks the active view and shows the frame. The frame
 * owns its views and deletes them in its destructor. Closing goes from OnClose, where the document
 * may refuse, to DestroyWindow, which cuts views from documents and leaves the deletion to the
 * event loop.
 */
#include "platform/fx/CFrameWnd.h"

#include <QWidget>
#include <algorithm>

#include "platform/fx/CCmdUI.h"
#include "platform/fx/CDocument.h"
#include "platform/fx/CMenu.h"
#include "platform/fx/CView.h"

CFrameWnd::CFrameWnd() = default;

CFrameWnd::~CFrameWnd()
{
    // The views go while the frame is whole.
    std::vector<CView*> views;
    // The list is emptied and each m_pFrame cleared before the first delete, so no view being
    // destroyed can reach this frame or one of its deleted siblings.
    views.swap(m_views);
    m_pActiveView = nullptr;
    for (CView* view : views) view->m_pFrame = nullptr;
    for (CView* view : views) delete view;
}

bool CFrameWnd::LoadFrame(unsigned resourceId, CCreateContext* context)
{
    m_nIDResource = resourceId;
    if (context) m_pTemplate = context->m_pNewDocTemplate;
    return OnCreate(context) != -1;
}

int CFrameWnd::OnCreate(CCreateContext* context) { return OnCreateClient(context) ? 0 : -1; }

bool CFrameWnd::OnCreateClient(CCreateContext* context)
{
    // A frame without a view class is valid and counts as success; only a view that was asked for
    // and not made fails the creation.
    if (!context || !context->m_pNewViewClass) return true;
    return CreateView(context) != nullptr;
}

CView* CFrameWnd::CreateView(CCreateContext* context)
{
    auto* view = context ? FxCreateAs<CView>(context->m_pNewViewClass) : nullptr;
    if (!view) return nullptr;
    // The view knows its frame and is in the list before AddView and PlaceView run, so code they
    // call finds the link complete.
    view->m_pFrame = this;
    m_views.push_back(view);
    if (context->m_pCurrentDoc) context->m_pCurrentDoc->AddView(view);
    PlaceView(view);
    return view;
}

void CFrameWnd::RemoveView(CView* view)
{
    m_views.erase(std::remove(m_views.begin(), m_views.end(), view), m_views.end());
    if (m_pActiveView == view) m_pActiveView = nullptr;
}

void CFrameWnd::SetActiveView(CView* view)
{
    CView* old = m_pActiveView;
    if (old == view) return;
    m_pActiveView = view;
    // An inactive frame only remembers the choice. The pointer is set before either view is told,
    // so both handlers already see the new active view.
    if (!IsActiveFrame()) return;
    if (old) old->OnActivateView(false, view, old);
    if (view) view->OnActivateView(true, view, old);
}

CDocument* CFrameWnd::GetActiveDocument()
{
    CView* view = GetActiveView();
    return view ? view->GetDocument() : nullptr;
}

void CFrameWnd::InitialUpdateFrame(CDocument*, bool makeVisible)
{
    if (!m_pActiveView && !m_views.empty()) m_pActiveView = m_views.front();
    // OnInitialUpdate may add or remove views, so the loop walks a copy and looks each view up in
    // the live list before touching it.
    std::vector<CView*> views = m_views;
    for (CView* view : views)
        if (std::find(m_views.begin(), m_views.end(), view) != m_views.end()) view->OnInitialUpdate();
    if (makeVisible) ActivateFrame();
    OnUpdateFrameTitle();
}

void CFrameWnd::ActivateFrame(int command)
{
    ShowWindow(command == -1 ? SW_SHOW : command);
    if (QWidget* w = GetWidget()) {
        w->raise();
        w->activateWindow();
    }
}

void CFrameWnd::OnUpdateFrameTitle()
{
    if (CDocument* document = GetActiveDocument()) SetWindowText(document->GetTitle());
}

void CFrameWnd::DestroyWindow()
{
    if (m_destroying) return;
    // Set before OnDestroy, so a nested call from a handler returns at once.
    m_destroying = true;
    OnDestroy();
    DetachWindowHook();
    std::vector<CView*> views = m_views;
    for (CView* view : views) {
        // Removing one view from its document may take others along; those have left m_views and
        // their pointers must not be used.
        if (std::find(m_views.begin(), m_views.end(), view) == m_views.end()) continue;
        view->DetachWindowHook();
        if (CDocument* document = view->GetDocument()) document->RemoveView(view);
    }
    if (QWidget* w = GetWidget()) {
        w->hide();
        // Deferred, because the call may come from one of the frame's own event handlers, which
        // still has to return into the object.
        w->deleteLater();
    }
}

void CFrameWnd::OnClose()
{
    CDocument* document = GetActiveDocument();
    if (document && !document->CanCloseFrame(this)) return;
    if (document && document->m_bAutoDelete) {
        bool otherFrame = false;
        for (CFrameWnd* frame : document->GetFrames()) {
            QWidget* w = frame->GetWidget();
            // Only a frame that has a widget, is not hidden and is not being destroyed keeps the
            // document open.
            if (frame != this && w && !w->isHidden() && !frame->IsDestroying()) otherFrame = true;
        }
        if (!otherFrame) {
            document->OnCloseDocument();
            return;
        }
    }
    DestroyWindow();
}

bool CFrameWnd::OnCmdMsg(unsigned id, FxCmd code, CCmdUI* ui)
{
    if (CView* view = GetActiveView(); view && view->OnCmdMsg(id, code, ui)) return true;
    return DispatchOwn(id, code, ui);
}

void CFrameWnd::UpdateMenuPopup(CMenu& popup, bool disableIfNoHandler)
{
    CCmdUI ui;
    ui.m_pMenu = &popup;
    ui.m_nIndexMax = popup.GetMenuItemCount();
    for (ui.m_nIndex = 0; ui.m_nIndex < ui.m_nIndexMax; ++ui.m_nIndex) {
        const CMenu::Item* item = popup.GetItem(ui.m_nIndex);
        if (!item || item->separator || item->popup) continue;
        ui.m_nID = item->id;
        ui.DoUpdate(*this, disableIfNoHandler);
        // A handler that inserted or deleted items without saying so: go on after what it left.
        // Inserted items are skipped; a deleted own item leaves the next item at this position.
        int count = popup.GetMenuItemCount();
        bool ownStays = popup.GetMenuItemID(ui.m_nIndex) == ui.m_nID;
        // With 5 items and the index at 1, a handler that inserts 2 gives a count of 7: the index
        // becomes 3 and the loop goes on at 4, the old item 2. If it deletes its own item, the
        // count is 4, the index drops to 0 and the loop goes on at 1, the item that moved up. If
        // it deletes another item and its own stays at the index, the index is kept.
        if (count > ui.m_nIndexMax || (count < ui.m_nIndexMax && !ownStays)) ui.m_nIndex += count - ui.m_nIndexMax;
        ui.m_nIndexMax = count;
    }
}

void CFrameWnd::UpdateMenuTree(CMenu& menu)
{
    UpdateMenuPopup(menu);
    // Runs after the update and reads the count anew each time, so popups that handlers inserted
    // are visited too.
    for (int i = 0; i < menu.GetMenuItemCount(); ++i)
        if (CMenu* popup = menu.GetSubMenu(i)) UpdateMenuTree(*popup);
}

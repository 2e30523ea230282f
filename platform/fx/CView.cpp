/*
 * Ties a widget to its document and frame, leaving both on destruction, and offers the document
 * the commands it does not handle itself.
 */
#include "platform/fx/CView.h"

#include "platform/fx/CDocument.h"
#include "platform/fx/CFrameWnd.h"

CView::CView(QWidget* parent) : QWidget(parent) {}

CView::~CView()
{
    // Comes first so that no timer or posted message arrives during the teardown.
    DetachWindowHook();
    if (m_pFrame) m_pFrame->RemoveView(this);
    if (m_pDocument) m_pDocument->RemoveView(this);
}

void CView::OnInitialUpdate() { OnUpdate(nullptr, 0, nullptr); }

void CView::OnUpdate(CView*, intptr_t, CObject*) { update(); }

void CView::OnActivateView(bool, CView*, CView*) {}

bool CView::OnCmdMsg(unsigned id, FxCmd code, CCmdUI* ui)
{
    if (DispatchOwn(id, code, ui)) return true;
    return m_pDocument && m_pDocument->OnCmdMsg(id, code, ui);
}

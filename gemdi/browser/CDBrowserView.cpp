#include "gemdi/browser/CDBrowserView.h"

#include "gemdi/app/CBrowserDoc.h"

CDBrowserView::CDBrowserView() { setObjectName("CDBrowserView"); }

CDBrowserView::~CDBrowserView()
{
    CBrowserDoc::ForgetBrowserView(this);
}

CBrowserDoc* CDBrowserView::GetBrowserDoc() const { return dynamic_cast<CBrowserDoc*>(GetDocument()); }

bool CDBrowserView::SetRootNode(IZVTreeNode* root)
{
    m_root = root;
    return root != nullptr;
}

void CDBrowserView::OnInitialUpdate()
{
    if (CBrowserDoc* doc = GetBrowserDoc(); doc && !m_root) SetRootNode(doc->GetManager().getRoot());
    CView::OnInitialUpdate();
}

void CDBrowserView::SelectNode(IZVTreeNode* node) { m_selected = node; }

void CDBrowserView::RefreshRows() { ++m_refreshes; }

void CDBrowserView::OnUpdate(CView* sender, intptr_t hint, CObject* hintObject)
{
    ++m_updates;
    CView::OnUpdate(sender, hint, hintObject);
}

void CDBrowserView::OnActivateView(bool activate, CView* activateView, CView* deactiveView)
{
    if (activate)
        if (CBrowserDoc* doc = GetBrowserDoc()) doc->ActivateManager();
    CView::OnActivateView(activate, activateView, deactiveView);
}

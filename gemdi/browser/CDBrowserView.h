#pragma once
// The difference-tree view of a comparison document. So far it keeps the root it shows and makes
// its document's comparison the current one when it becomes active.
#include "platform/fx/CView.h"

class CBrowserDoc;
class IZVTreeNode;

class CDBrowserView : public CView {
    FX_DECLARE_DYNCREATE(CDBrowserView)
public:
    CDBrowserView();
    ~CDBrowserView() override;

    // Keeps the root; true for one.
    bool SetRootNode(IZVTreeNode* root);
    IZVTreeNode* GetRootNode() const { return m_root; }
    void SetIgnoreGraphDiffs(bool ignore) { m_ignoreGraphDiffs = ignore; }
    bool GetIgnoreGraphDiffs() const { return m_ignoreGraphDiffs; }
    CBrowserDoc* GetBrowserDoc() const;

    // Shows the document's root when it has none yet.
    void OnInitialUpdate() override;
    void OnUpdate(CView* sender, intptr_t hint, CObject* hintObject) override;
    void OnActivateView(bool activate, CView* activateView, CView* deactiveView) override;

    // Selects the node's row.
    void SelectNode(IZVTreeNode* node);
    IZVTreeNode* GetSelectedNode() const { return m_selected; }
    // Shows the rows' texts and states again (display settings changed).
    void RefreshRows();

    // How often OnUpdate and RefreshRows ran.
    int GetUpdateCount() const { return m_updates; }
    int GetRefreshCount() const { return m_refreshes; }

private:
    IZVTreeNode* m_root = nullptr;
    IZVTreeNode* m_selected = nullptr;
    int m_refreshes = 0;
    bool m_ignoreGraphDiffs = false;
    int m_updates = 0;
};

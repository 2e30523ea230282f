#pragma once
// The difference-tree view of a comparison document: the window of the browser's model side
// (CDBrowserViewModel) with its tree grid. It turns the browser's commands into the model's, shows
// the selected row's attributes in its frame's pane, and keeps the frame's title.
#include <memory>
#include <vector>

#include "gemdi/browser/rows/IDBrowserViewHost.h"
#include "platform/fx/CView.h"

class CBrowserDoc;
class CCmdUI;
class CDBChildFrame;
class CDBTreeView;
class CSuperGridImageList;
class CWaitCursor;
class IZVTreeNode;

class CDBrowserView : public CView, public IDBrowserViewHost {
    FX_DECLARE_DYNCREATE(CDBrowserView)
public:
    CDBrowserView();
    ~CDBrowserView() override;

    CDBrowserViewModel& Model() const { return *m_model; }
    CDBTreeView* Tree() const { return m_tree; }
    CBrowserDoc* GetBrowserDoc() const;
    CDBChildFrame* GetChildFrame() const;

    // Roots the view at node and rebuilds its rows; false when no visible root row results.
    bool SetRootNode(IZVTreeNode* root);
    IZVTreeNode* GetRootNode() const;
    // The filter's graphical flag becomes the negation of ignore.
    void SetIgnoreGraphDiffs(bool ignore);
    // The selected row, or null.
    IBrNode* GetSelectedRow() const;
    // Selects the node's row, creating the rows on its path (nothing when the view does not show it).
    void SelectNode(IZVTreeNode* node);
    // Shows the rows' texts and states again.
    void RefreshRows();
    // After Start merge: the merge columns, and the rows refilled.
    void OnMergeStarted();
    // The frame title: the root's label, " *" while the merge result is modified.
    std::string GetTitle() const;

    void OnInitialUpdate() override;
    void OnUpdate(CView* sender, intptr_t hint, CObject* hintObject) override;
    void OnActivateView(bool activate, CView* activateView, CView* deactiveView) override;

    // How often OnUpdate and RefreshRows ran.
    int GetUpdateCount() const { return m_updates; }
    int GetRefreshCount() const { return m_refreshes; }

    // IDBrowserViewHost
    void ShowAttributes(IBrNode* row, bool withoutMerge) override;
    void ShowEmptyAttributes() override;
    void SelectAttribute(int index) override;
    void ShowFinishMergeMessage(bool afterGraphicalMerge) override;
    void ShowMenu(IBrNode* row, const CMenu& menu, const CMenu& rowMenu, int x, int y) override;
    void UpdateAllViews(int hint) override;
    void BrowseFromHere(IZVTreeNode* node) override;
    CDBrowserViewModel* MainView() override;
    void Repaint() override;
    void SetWaitCursor(bool on) override;
    void SetStatusText(const std::string& text) override;

    // The state image list of the difference and decision icons (shared with the attribute pane).
    const CSuperGridImageList* StateImages() const { return m_states.get(); }

private:
    void MapBrowserCommands();
    void OnUpdateCommand(CCmdUI* ui);
    void SetFrameTitle();
    void StartMergeOnce();

    std::unique_ptr<CDBrowserViewModel> m_model;
    CDBTreeView* m_tree = nullptr;
    std::unique_ptr<CSuperGridImageList> m_icons;
    std::unique_ptr<CSuperGridImageList> m_states;
    std::vector<std::unique_ptr<CWaitCursor>> m_waitCursors;
    bool m_mergeShown = false;
    int m_refreshes = 0;
    int m_updates = 0;
};

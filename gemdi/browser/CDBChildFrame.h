#pragma once
// The child frame of a comparison document: one tab of the main frame, split in two: the browser
// view on the left (250 pixels) and the attribute pane on the right. It forwards the navigation and
// filter commands to its browser view.
#include <cstdint>
#include <memory>

#include "gemdi/browser/attrgrid/ZVAttrSideValues.h"
#include "platform/fx/CMDIChildWnd.h"

class CDBrowserView;
class CMainZVDialogView;
class CZVAttrGridManagerHost;
class CZVDialog;
class IZVTreeNode;
class QSplitter;

class CDBChildFrame : public CMDIChildWnd {
    FX_DECLARE_DYNCREATE(CDBChildFrame)
public:
    static constexpr int kSplitterId = 59648;
    static constexpr int kBrowserWidth = 250;

    CDBChildFrame();
    ~CDBChildFrame() override;

    CMainZVDialogView* GetAttributePane() const { return m_pane; }
    CDBrowserView* GetBrowserView() const { return m_view; }
    QSplitter* GetSplitter() const { return m_splitter; }
    // The pane shows the node's attribute grid under key (0, or 1 for the grid without merge columns).
    CZVDialog* ShowAttributes(IZVTreeNode* node, std::uintptr_t key, ZVAttrSideValues values = {});

    // The frame became the active tab: its document's comparison is the current one, the pane is
    // repainted and the rows refreshed.
    void OnMDIActivate(bool activate) override;
    // The title is the browser view's.
    void OnUpdateFrameTitle() override;

protected:
    bool OnCreateClient(CCreateContext* context) override;
    void PlaceView(CView* view) override;

private:
    void MapForwardedCommands();

    QSplitter* m_splitter = nullptr;
    CMainZVDialogView* m_pane = nullptr;
    CDBrowserView* m_view = nullptr;
    std::unique_ptr<CZVAttrGridManagerHost> m_gridHost;
    IZVTreeNode* m_mergingNode = nullptr;
};

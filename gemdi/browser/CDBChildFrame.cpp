/*
 * Builds the tab of one comparison, with the browser view and the attribute pane side by side in a
 * splitter, and links the two. The frame owns the grid host, whose callbacks pass attribute merges
 * to the log hooks and status texts to the environment. The splitter is made first, then the view,
 * then the pane, and the pane only if the document wants one. Pane and view can therefore be null,
 * and the methods test for that.
 */
#include "gemdi/browser/CDBChildFrame.h"

#include <QSplitter>
#include <algorithm>

#include "gemdi/app/CBrowserDoc.h"
#include "gemdi/browser/CDBrowserView.h"
#include "gemdi/browser/IZeltaVineEnvInterface.h"
#include "gemdi/browser/ZVAttributeMergeLog.h"
#include "gemdi/browser/attrgrid/CMainZVDialogView.h"
#include "gemdi/browser/attrgrid/CZVAttrGridManagerHost.h"
#include "gemdi/browser/attrgrid/CZVDialog.h"
#include "gemdi/browser/rows/ZVBrowserCommands.h"
#include "gemdi/browser/rows/ZVBrowserContext.h"
#include "gemdi/engine/tree/IZVTreeNode.h"
#include "platform/fx/CCmdUI.h"
#include "platform/fx/CMDIFrameWnd.h"

namespace {
// The commands the frame hands to its browser view, with their update queries.
constexpr unsigned kForwarded[] = {ID_ZV_FIRST_DIFF,    ID_ZV_LAST_DIFF,       ID_ZV_NEXT_DIFF,
                                   ID_ZV_NEXT_CONFLICT, ID_ZV_PREV_CONFLICT,   ID_ZV_PREV_DIFF,
                                   ID_ZV_VIEW_ALL,      ID_ZV_VIEW_DIFF,       ID_ZV_VIEW_CONFLICTS,
                                   ID_ZV_VIEW_UNDECIDED, ID_ZV_VIEW_IN_MERGE};
} // namespace

CDBChildFrame::CDBChildFrame() : m_gridHost(std::make_unique<CZVAttrGridManagerHost>())
{
    setObjectName("CDBChildFrame");
    // The log hook is optional and is tested at each call. The merging node is also read at that
    // moment, so it is the one last shown under key 0.
    m_gridHost->onItemTakenFrom = [this](std::string_view name, bool left) {
        if (ZVAttributeMergeLog::itemTakenFrom) ZVAttributeMergeLog::itemTakenFrom(m_mergingNode, name, left);
    };
    m_gridHost->onItemMerge = [this](std::string_view name) {
        if (ZVAttributeMergeLog::itemMerge) ZVAttributeMergeLog::itemMerge(m_mergingNode, name);
    };
    m_gridHost->onAllItemsTakenFrom = [this](bool left) {
        if (ZVAttributeMergeLog::allItemsTakenFrom) ZVAttributeMergeLog::allItemsTakenFrom(m_mergingNode, left);
    };
    m_gridHost->onUpdateAllViews = [] {
        if (CBrowserDoc* doc = GetCurrentBrowserDoc()) doc->UpdateAllViews(nullptr, 0, nullptr);
    };
    m_gridHost->onStatusText = [](const std::string& text) {
        if (IZeltaVineEnvInterface* env = IZeltaVineEnvInterface::Instance()) env->SetStatusText(text);
    };
    m_gridHost->graphicallyMerged = [](IZVTreeNode* node) {
        IZVCmpObject element;
        if (node) node->getElement(element);
        return ZVBrowserContext::isOwnerDiagramMergedGraphically(element.getObject());
    };
    MapForwardedCommands();
}

// Qt deletes child widgets in the base destructor, after the members of this class are gone.
// Without the explicit delete the pane would outlive the grid host it points to.
CDBChildFrame::~CDBChildFrame()
{
    // The pane's dialogs use the grid host: they go first.
    delete m_pane;
    m_pane = nullptr;
}

bool CDBChildFrame::OnCreateClient(CCreateContext* context)
{
    // The splitter has to exist before the base class creates the view, since PlaceView uses it as
    // the view's place.
    m_splitter = new QSplitter(Qt::Horizontal, this);
    m_splitter->setObjectName("CDBChildFrameSplitter");
    m_splitter->setProperty("controlId", kSplitterId);
    m_splitter->setChildrenCollapsible(false);
    setWidget(m_splitter);
    if (!CMDIChildWnd::OnCreateClient(context)) return false;
    // Only a CBrowserDoc that needs no pane ends here, with the view alone in the splitter.
    // Without such a document the pane is still made.
    if (auto* doc = dynamic_cast<CBrowserDoc*>(context ? context->m_pCurrentDoc : nullptr);
        doc && !doc->NeedsAttributePane()) {
        if (m_view) SetActiveView(m_view);
        return true;
    }
    m_pane = new CMainZVDialogView(m_splitter);
    m_pane->setObjectName("CMainZVDialogView");
    m_pane->SetGridHost(m_gridHost.get());
    if (m_view) m_pane->SetStateImages(m_view->StateImages());
    m_splitter->addWidget(m_pane);
    // Only the right part takes up extra width, so the browser keeps its size when the frame
    // grows.
    m_splitter->setStretchFactor(0, 0);
    m_splitter->setStretchFactor(1, 1);
    // A frame 1000 wide is split into 250 and 750. At a width of 100 the difference would be -150,
    // and max makes it 1.
    m_splitter->setSizes({kBrowserWidth, std::max(1, width() - kBrowserWidth)});
    if (m_view) SetActiveView(m_view);
    return true;
}

void CDBChildFrame::PlaceView(CView* view)
{
    if (!m_splitter) {
        CMDIChildWnd::PlaceView(view);
        return;
    }
    // The first browser view stays the frame's view; a later one goes into the splitter without
    // replacing it.
    if (!m_view) m_view = dynamic_cast<CDBrowserView*>(view);
    m_splitter->insertWidget(0, view);
}

CZVDialog* CDBChildFrame::ShowAttributes(IZVTreeNode* node, std::uintptr_t key, ZVAttrSideValues values)
{
    if (!m_pane) return nullptr;
    CZVDialog* dialog = m_pane->ShowAttributes(node, m_view, key, std::move(values));
    // Key 1 has no merge columns, so showing it leaves the node for the merge log unchanged.
    if (key == 0) m_mergingNode = node;
    return dialog;
}

void CDBChildFrame::MapForwardedCommands()
{
    for (unsigned id : kForwarded) {
        // The view is looked up when the command arrives, so the constructor can map the commands
        // before a view exists. Without a view the answer is false.
        MapCommandEx(id, [this](unsigned command) { return m_view && m_view->OnCmdMsg(command, FxCmd::Run); });
        MapUpdate(id, [this](CCmdUI* ui) {
            if (m_view) m_view->OnCmdMsg(ui->m_nID, FxCmd::Update, ui);
        });
    }
}

void CDBChildFrame::OnMDIActivate(bool activate)
{
    // The comparison is switched first, so that the repaint and the row refresh below work with
    // this document's one.
    if (activate)
        if (auto* doc = dynamic_cast<CBrowserDoc*>(GetActiveDocument())) doc->ActivateManager();
    if (m_pane) m_pane->repaint();
    if (activate && m_view) m_view->RefreshRows();
    CMDIChildWnd::OnMDIActivate(activate);
}

void CDBChildFrame::OnUpdateFrameTitle()
{
    if (!m_view || !m_view->GetRootNode()) {
        CMDIChildWnd::OnUpdateFrameTitle();
        return;
    }
    SetWindowText(m_view->GetTitle());
    // The main frame is asked to renew its own title only while this tab is the active one.
    if (CMDIFrameWnd* main = GetMDIFrame(); main && main->MDIGetActive() == this) main->OnUpdateFrameTitle();
}

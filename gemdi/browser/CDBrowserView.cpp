/*
 * Connects one comparison tree's view model with its window, its frame and its document. Commands
 * and updates go down into the model, which calls back through its host pointer, this view, for
 * attributes, menus, titles and new windows. The model works without a window: in a batch run no
 * tree is made, so the drawing methods test for it. Merge display can be started by the first
 * update, by a later one or by the opening of a sub-browser, and m_mergeShown keeps the updates
 * from starting it twice.
 */
#include "gemdi/browser/CDBrowserView.h"

#include <QTimer>
#include <QVBoxLayout>

#include "gemdi/app/CBrowserDoc.h"
#include "gemdi/browser/CDBChildFrame.h"
#include "gemdi/browser/IZeltaVineEnvInterface.h"
#include "gemdi/browser/attrgrid/CMainZVDialogView.h"
#include "gemdi/browser/attrgrid/CZVCtrl.h"
#include "gemdi/browser/attrgrid/CZVDialog.h"
#include "gemdi/browser/grid/CSuperGridImageList.h"
#include "gemdi/browser/rows/CDBTreeCtrlWrapper.h"
#include "gemdi/browser/rows/CDBrowserViewModel.h"
#include "gemdi/browser/rows/IBrNode.h"
#include "gemdi/browser/rows/IDBrowserVisibleSelector.h"
#include "gemdi/browser/rows/ZVBrowserCommands.h"
#include "gemdi/browser/rows/ZVBrowserContext.h"
#include "gemdi/browser/view/CDBTreeView.h"
#include "gemdi/engine/tree/IZVTreeNode.h"
#include "gemdi/res/ZVBrowserPictures.h"
#include "platform/fx/CCmdUI.h"
#include "platform/fx/CDocTemplate.h"
#include "platform/fx/CMenu.h"
#include "platform/fx/CWaitCursor.h"
#include "platform/gui/CVWMainFrmInterface.h"

namespace {
// The commands of the view's message map.
constexpr unsigned kViewCommands[] = {
    ID_ZV_FIRST_DIFF, ID_ZV_LAST_DIFF, ID_ZV_NEXT_DIFF, ID_ZV_NEXT_CONFLICT, ID_ZV_PREV_CONFLICT, ID_ZV_PREV_DIFF,
    ID_ZV_VIEW_ALL, ID_ZV_VIEW_DIFF, ID_ZV_VIEW_CONFLICTS, ID_ZV_VIEW_UNDECIDED, ID_ZV_VIEW_IN_MERGE,
    ID_ZV_BROWSE_FROM_HERE, ID_ZV_INCLUDE_IN_MERGE, ID_ZV_EXCLUDE_FROM_MERGE, ID_ZV_TAKE_FROM_RIGHT,
    ID_ZV_TAKE_FROM_LEFT, ID_ZV_TAKE_FROM_BASE, ID_ZV_ALL_FROM_LEFT, ID_ZV_ALL_FROM_RIGHT,
    ID_ZV_DISPLAY_GRAPHICAL_INFO, ID_ZV_EXPAND_ALL, ID_ZV_VIEW_DIAGRAM, ID_ZV_VIEW_RIGHT_DIAGRAM,
    ID_ZV_VIEW_LEFT_DIAGRAM, ID_ZV_VIEW_BASE_DIAGRAM, ID_ZV_VIEW_ALL_DIAGRAMS, ID_ZV_MERGE_GRAPHICALLY,
    ID_ZV_REPORT_DIFFERENCES_SELECTED, ID_ZV_REPORT_DIFFERENCES_ALL, ID_ZV_REPORT_DECISIONS_SELECTED,
    ID_ZV_REPORT_DECISIONS_ALL,
};

// The rows read the current document's display settings.
void installDocumentSources()
{
    // The static sets the sources once for the whole process, however many views are made. Each
    // source looks up the current document when it is called, so the answer follows a change of
    // document, and is false without one.
    static const bool installed = [] {
        ZVBrowserContext::setIgnoreGraphDiffsSource([] {
            const CBrowserDoc* doc = GetCurrentBrowserDoc();
            return doc && doc->GetIgnoreGraphDiffs();
        });
        ZVBrowserContext::setShowMetaInfoSource([] {
            const CBrowserDoc* doc = GetCurrentBrowserDoc();
            return doc && doc->GetShowMetaInfoInBrowser();
        });
        ZVBrowserContext::setShowStereotypesSource([] {
            const CBrowserDoc* doc = GetCurrentBrowserDoc();
            return doc && doc->GetShowStereotypeInBrowser();
        });
        return true;
    }();
    (void)installed;
}

// A view is made while its document opens, so the current document is its own.
bool ShowsRows()
{
    const CBrowserDoc* doc = GetCurrentBrowserDoc();
    // Having no document counts as a start with windows, so the rows are shown.
    return !doc || !doc->IsBatchRun();
}
} // namespace

CDBrowserView::CDBrowserView() : m_model(std::make_unique<CDBrowserViewModel>())
{
    setObjectName("CDBrowserView");
    installDocumentSources();
    m_model->SetHost(this);
    m_model->Grid().SetHeaderDragDrop(true);
    // A batch run's hidden view presents no rows: they stay on the model side.
    if (ShowsRows()) {
        m_tree = new CDBTreeView(*m_model, this);
        m_tree->setObjectName("CDBTreeView");
        m_tree->setProperty("controlId", kBrowserGridControlId);
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(m_tree);
        setFocusProxy(m_tree);
        // The tree gets plain pointers to the image lists, so the view has to keep both lists for
        // as long as the tree uses them.
        m_icons = GetQuillaneIconsList(true);
        m_states = ZVLoadStateImageList();
        m_tree->SetImageList(m_icons.get(), CSuperGridView::LVSIL_SMALL);
        m_tree->SetImageList(m_states.get(), CSuperGridView::LVSIL_STATE);
        m_tree->SetStatusSink([this](const std::string& text) { SetStatusText(text); });
        // A menu choice comes back to this view as a WM_COMMAND message, and so runs through the
        // command map filled below.
        m_tree->SetMenuCommandSink([this](unsigned id) { SendMessage(WM_COMMAND, id); });
    }
    MapBrowserCommands();
}

CDBrowserView::~CDBrowserView()
{
    // The document side forgets the view before anything is taken apart, so that it does not hand
    // out a view that is half destroyed.
    CBrowserDoc::ForgetBrowserView(this);
    m_model->SetDestroying();
    // Without a host the model has no way back into this view while the tree is being deleted.
    m_model->SetHost(nullptr);
    // The tree window goes before the grid it shows.
    delete m_tree;
    m_tree = nullptr;
    m_waitCursors.clear();
}

CBrowserDoc* CDBrowserView::GetBrowserDoc() const { return dynamic_cast<CBrowserDoc*>(GetDocument()); }

CDBChildFrame* CDBrowserView::GetChildFrame() const { return dynamic_cast<CDBChildFrame*>(GetParentFrame()); }

void CDBrowserView::MapBrowserCommands()
{
    for (unsigned id : kViewCommands) {
        MapCommandEx(id, [this](unsigned command) { return m_model->OnCommand(command); });
        MapUpdate(id, [this](CCmdUI* ui) { OnUpdateCommand(ui); });
    }
}

void CDBrowserView::OnUpdateCommand(CCmdUI* ui)
{
    // Only a menu can lose the item. Where there is no menu, the command's state is set further
    // down like that of the others.
    if (ui->m_nID == ID_ZV_DISPLAY_GRAPHICAL_INFO && ui->m_pMenu) {
        const CBrowserDoc* doc = GetBrowserDoc();
        if (doc && !doc->IsDiagramGraphicalInfoEnabled()) {
            ui->m_pMenu->DeleteItem(ui->m_nIndex);
            // After the deletion the index no longer stands for this item, so Enable and SetCheck
            // must not run on it.
            return;
        }
    }
    bool enabled = true, checked = false;
    // On false the model has given no state for the command, and the element stays as it was.
    if (!m_model->OnUpdateCommand(ui->m_nID, enabled, checked)) return;
    ui->Enable(enabled);
    ui->SetCheck(checked ? 1 : 0);
}

bool CDBrowserView::SetRootNode(IZVTreeNode* root) { return m_model->SetRootNode(root); }

IZVTreeNode* CDBrowserView::GetRootNode() const { return m_model->GetRootTreeNode(); }

void CDBrowserView::SetIgnoreGraphDiffs(bool ignore) { m_model->SetIgnoreGraphDiffs(ignore); }

IBrNode* CDBrowserView::GetSelectedRow() const { return m_model->GetSelectedRow(); }

void CDBrowserView::SelectNode(IZVTreeNode* node) { m_model->RevealAndSelect(node); }

void CDBrowserView::RefreshRows()
{
    ++m_refreshes;
    m_model->RefreshRows();
}

std::string CDBrowserView::GetTitle() const { return m_model->GetTitle(); }

void CDBrowserView::SetFrameTitle()
{
    if (CDBChildFrame* frame = GetChildFrame()) frame->OnUpdateFrameTitle();
}

void CDBrowserView::OnMergeStarted()
{
    // The flag is set before the calls below, so that an update they might set off does not start
    // the merge display again.
    m_mergeShown = true;
    if (CDBChildFrame* frame = GetChildFrame())
        if (CMainZVDialogView* pane = frame->GetAttributePane()) pane->ShowMergeColumns();
    m_model->OnMergeStarted();
}

void CDBrowserView::StartMergeOnce()
{
    if (!m_mergeShown && ZVBrowserContext::isMergeStarted()) OnMergeStarted();
}

void CDBrowserView::OnInitialUpdate()
{
    // This document's comparison is made the current one before the model fills its rows and the
    // merge state is asked for.
    if (CBrowserDoc* doc = GetBrowserDoc()) doc->ActivateManager();
    m_model->OnInitialUpdate();
    // A view opened after the merge began has missed the update that announced it, and catches up
    // here.
    StartMergeOnce();
    SetFrameTitle();
}

void CDBrowserView::OnUpdate(CView* /*sender*/, intptr_t hint, CObject* /*hintObject*/)
{
    ++m_updates;
    // Start merge reaches the views through their update.
    if (!m_mergeShown && ZVBrowserContext::isMergeStarted()) {
        // Starting the merge display takes the place of the ordinary update. Hint 1 is still
        // passed on afterwards: with hint 0 only the start runs, with hint 1 both do.
        StartMergeOnce();
        if (hint == 1) m_model->OnUpdate(hint);
    } else {
        m_model->OnUpdate(int(hint));
    }
    SetFrameTitle();
    if (CBrowserDoc* doc = GetBrowserDoc()) doc->ShowFinishMergeMessage(false);
}

void CDBrowserView::OnActivateView(bool activate, CView* activateView, CView* deactiveView)
{
    if (activate)
        if (CBrowserDoc* doc = GetBrowserDoc()) doc->ActivateManager();
    // The features bar the frame holds goes once the activation is over, and the frame forgets it.
    CVWMainFrmInterface* helper = activate ? CVWMainFrmInterface::getHelper() : nullptr;
    // A bar is found only through a helper, so inside the block the helper is not null.
    if (QDockWidget* bar = helper ? helper->GetFeaturesBar() : nullptr) {
        // The bar is the timer's context object: if it is destroyed before the event loop gets
        // here, Qt drops the call.
        QTimer::singleShot(0, bar, &QWidget::hide);
        helper->SetFeaturesBar(nullptr);
    }
    CView::OnActivateView(activate, activateView, deactiveView);
}

void CDBrowserView::ShowAttributes(IBrNode* row, bool withoutMerge)
{
    CDBChildFrame* frame = GetChildFrame();
    CMainZVDialogView* pane = frame ? frame->GetAttributePane() : nullptr;
    if (!pane) return;
    // The columns are requested before the grid is shown, so that a pane made after the start of
    // the merge has them too.
    if (!withoutMerge && ZVBrowserContext::isMergeStarted()) pane->ShowMergeColumns();
    ZVAttrSideValues values;
    if (row) values = {row->getLeftValues(), row->getRightValues(), true};
    // Key 0 also makes the node the one for which the frame logs merges, while key 1 does not. A
    // null row passes on a null node and default values.
    frame->ShowAttributes(row ? row->getTreeNode() : nullptr, withoutMerge ? 1 : 0, std::move(values));
}

void CDBrowserView::SelectAttribute(int index)
{
    CDBChildFrame* frame = GetChildFrame();
    CMainZVDialogView* pane = frame ? frame->GetAttributePane() : nullptr;
    auto* dialog = pane ? dynamic_cast<CZVDialog*>(pane->GetCurrentDialog()) : nullptr;
    CZVCtrl* ctrl = dialog ? dialog->Ctrl() : nullptr;
    if (!ctrl) return;
    // Grid rows and attribute indexes are different numbers, so each row is asked which attribute
    // it shows: if row 2 shows attribute 5, index 5 selects row 2. Without a match the selection
    // stays.
    for (int row = 0; row < ctrl->RowCount(); ++row)
        if (ctrl->AttributeOfRow(row) == index) ctrl->SelectTreeItem(ctrl->GetRootItem(row));
}

void CDBrowserView::ShowEmptyAttributes()
{
    if (CDBChildFrame* frame = GetChildFrame())
        if (CMainZVDialogView* pane = frame->GetAttributePane()) pane->ShowEmptyAttributes(this);
}

void CDBrowserView::ShowMenu(IBrNode*, const CMenu& menu, const CMenu& rowMenu, int x, int y)
{
    if (m_tree) m_tree->ShowMenu(menu, rowMenu, x, y);
}

void CDBrowserView::ShowFinishMergeMessage(bool afterGraphicalMerge)
{
    if (CBrowserDoc* doc = GetBrowserDoc()) doc->ShowFinishMergeMessage(afterGraphicalMerge);
}

void CDBrowserView::UpdateAllViews(int hint)
{
    // With a null sender no view is left out, so the hint comes back to this one through OnUpdate.
    // A view without a document updates its model directly.
    if (CDocument* doc = GetDocument()) doc->UpdateAllViews(nullptr, hint, nullptr);
    else m_model->OnUpdate(hint);
}

// Opens another frame on the same document with node as the root of its tree. The root is set
// between creating the frame and its initial update, so the first update already works on the new
// root.
void CDBrowserView::BrowseFromHere(IZVTreeNode* node)
{
    CDocument* doc = GetDocument();
    CDocTemplate* docTemplate = doc ? doc->GetDocTemplate() : nullptr;
    if (!docTemplate) return;
    CFrameWnd* frame = docTemplate->CreateNewFrame(doc, GetParentFrame());
    if (!frame) return;
    if (auto* view = dynamic_cast<CDBrowserView*>(frame->GetActiveView()); view && node) {
        // OnMergeStarted sets the new view's flag, so the StartMergeOnce of the initial update
        // then does nothing.
        if (view->SetRootNode(node) && ZVBrowserContext::isMergeStarted()) view->OnMergeStarted();
    }
    docTemplate->InitialUpdateFrame(frame, doc, true);
}

CDBrowserViewModel* CDBrowserView::MainView()
{
    const IDBrowserVisibleSelector* filter = m_model->GetSelector();
    // A view without a filter is treated as one that ignores graphical differences, and the main
    // view is looked up for that setting.
    CDBrowserView* main = CBrowserDoc::GetMainBrowserView(!filter || filter->ignoresGraphDiffs());
    return main ? &main->Model() : nullptr;
}

void CDBrowserView::Repaint()
{
    // The rows are painted on the viewport, so updating the outer widget would not redraw them.
    // The call only queues the repaint.
    if (m_tree) m_tree->viewport()->update();
}

void CDBrowserView::SetWaitCursor(bool on)
{
    // One cursor object is kept per nested request: after on, on, off one is left, and the wait
    // cursor stays until the second off. An off with none left is ignored.
    if (on) m_waitCursors.push_back(std::make_unique<CWaitCursor>());
    else if (!m_waitCursors.empty()) m_waitCursors.pop_back();
}

void CDBrowserView::SetStatusText(const std::string& text)
{
    // No environment (batch runs before the main frame, tests): nothing to show.
    if (IZeltaVineEnvInterface* env = IZeltaVineEnvInterface::Instance()) env->SetStatusText(text);
}

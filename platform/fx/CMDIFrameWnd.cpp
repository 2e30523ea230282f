/*
 * Runs the main window: a tabbed area of child frames, the menu bar of whichever child is active,
 * and the routing of commands to child, frame and application. Activation from Qt or from code
 * ends in OnSubWindowActivated, which moves m_activeChild, tells both children and rebuilds menu
 * and title. Menus and bound actions post WM_COMMAND with their id, and their state comes from
 * update handlers when a popup opens or at idle time. The children list and m_activeChild are
 * plain pointers, so children must report their end through ChildDestroying and ChildDeleted.
 */
#include "platform/fx/CMDIFrameWnd.h"

#include <QAction>
#include <QCloseEvent>
#include <QKeySequence>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <algorithm>

#include "platform/fx/CCmdUI.h"
#include "platform/fx/CDocTemplate.h"
#include "platform/fx/CDocument.h"
#include "platform/fx/CMDIChildWnd.h"
#include "platform/fx/CMenu.h"
#include "platform/fx/CQtMenuAdapter.h"
#include "platform/fx/CView.h"
#include "platform/fx/CWinApp.h"

namespace {

// The update state of a bound action.
class CActionCmdUI : public CCmdUI {
public:
    // Passes each state change on to the action as well as to the base class. The pointer is not
    // guarded, so the object should live only for one update.
    CActionCmdUI(unsigned id, QAction* action) : CCmdUI(id), m_action(action) {}
    void Enable(bool on) override
    {
        CCmdUI::Enable(on);
        m_action->setEnabled(on);
    }
    void SetCheck(int check) override
    {
        CCmdUI::SetCheck(check);
        // Made checkable first, as an action that is not checkable shows no mark. Every nonzero
        // check value appears as checked.
        m_action->setCheckable(true);
        m_action->setChecked(check != 0);
    }
    void SetText(const std::string& text) override
    {
        CCmdUI::SetText(text);
        m_action->setText(QString::fromStdString(text));
    }

private:
    QAction* m_action;
};

} // namespace

CMDIFrameWnd::CMDIFrameWnd() : m_mdiArea(new QMdiArea(this))
{
    m_mdiArea->setViewMode(QMdiArea::TabbedView);
    m_mdiArea->setTabsClosable(true);
    m_mdiArea->setTabsMovable(true);
    m_mdiArea->setDocumentMode(true);
    setCentralWidget(m_mdiArea);
    menuBar();   // made now, so that it shows with the window whenever the menu comes
    QObject::connect(m_mdiArea, &QMdiArea::subWindowActivated, m_mdiArea,
                     [this](QMdiSubWindow* window) { OnSubWindowActivated(window); });
}

CMDIFrameWnd::~CMDIFrameWnd()
{
    // From here on, activation signals and menu rebuilds are ignored, since deleting children
    // would otherwise set them off on a half-destroyed window.
    m_tearingDown = true;
    QObject::disconnect(m_mdiArea, nullptr, m_mdiArea, nullptr);
    // The children go while the main frame is whole.
    while (!m_children.empty()) {
        CMDIChildWnd* child = m_children.back();
        // Taken off the list before the delete: the child's destructor calls ChildDeleted, which
        // edits the same list.
        m_children.pop_back();
        delete child;
    }
    m_activeChild = nullptr;
    if (CWinApp* app = AfxGetApp(); app && app->m_pMainWnd == this) app->m_pMainWnd = nullptr;
}

std::vector<CMDIChildWnd*> CMDIFrameWnd::GetMDIChildren() const
{
    std::vector<CMDIChildWnd*> children;
    for (CMDIChildWnd* child : m_children)
        if (!child->IsDestroying()) children.push_back(child);
    return children;
}

void CMDIFrameWnd::MDIActivate(CMDIChildWnd* child)
{
    if (!child || child->IsDestroying()) return;
    // If the area signals at once, OnSubWindowActivated has already set m_activeChild and the
    // direct call below is skipped. If the signal comes later, it finds the child already active
    // and does nothing.
    if (child->mdiArea() == m_mdiArea) m_mdiArea->setActiveSubWindow(child);
    // The area tells only while its window is shown; the framework's state follows anyway.
    if (m_activeChild != child) OnSubWindowActivated(child);
}

void CMDIFrameWnd::MDIMaximize(CMDIChildWnd* child)
{
    if (child) child->showMaximized();
}

void CMDIFrameWnd::OnSubWindowActivated(QMdiSubWindow* window)
{
    // A null window means the area has no active window just now; the last active child stays the
    // framework's active one.
    if (m_tearingDown || !window) return;
    auto* child = dynamic_cast<CMDIChildWnd*>(window);
    if (!child || child->IsDestroying() || child == m_activeChild) return;
    CMDIChildWnd* old = m_activeChild;
    // Changed before the children are told, so IsActiveFrame already answers for the new state in
    // their handlers.
    m_activeChild = child;
    if (old) old->OnMDIActivate(false);
    child->OnMDIActivate(true);
    RefreshMenuBar();
    OnUpdateFrameTitle();
}

void CMDIFrameWnd::ChildDestroying(CMDIChildWnd* child)
{
    // Taking the child out of the area may already have activated another one; then the switch is
    // done and nothing is left to do here.
    if (m_activeChild != child) return;
    // Cleared before the notice, so activating the successor finds no old child and this one is
    // not told twice.
    m_activeChild = nullptr;
    child->OnMDIActivate(false);
    CMDIChildWnd* next = nullptr;
    for (QMdiSubWindow* window : m_mdiArea->subWindowList(QMdiArea::ActivationHistoryOrder)) {
        auto* candidate = dynamic_cast<CMDIChildWnd*>(window);
        // The list runs from the least to the most recently activated, so the last match wins:
        // with A, C, B and B hidden, C is chosen.
        if (candidate && candidate != child && !candidate->IsDestroying() && !candidate->isHidden()) next = candidate;
    }
    if (next) {
        MDIActivate(next);
        return;
    }
    RefreshMenuBar();
    OnUpdateFrameTitle();
}

void CMDIFrameWnd::ChildDeleted(CMDIChildWnd* child)
{
    // Cuts the link in both directions; the child stays usable without a main frame, and no stale
    // pointer remains here.
    child->m_pMDIFrame = nullptr;
    m_children.erase(std::remove(m_children.begin(), m_children.end(), child), m_children.end());
    if (m_activeChild == child) m_activeChild = nullptr;
}

CFrameWnd* CMDIFrameWnd::GetActiveFrame()
{
    if (m_activeChild) return m_activeChild;
    return this;
}

CView* CMDIFrameWnd::GetActiveView() const { return m_activeChild ? m_activeChild->GetActiveView() : nullptr; }

CDocument* CMDIFrameWnd::GetActiveDocument()
{
    CView* view = GetActiveView();
    return view ? view->GetDocument() : nullptr;
}

bool CMDIFrameWnd::OnCmdMsg(unsigned id, FxCmd code, CCmdUI* ui)
{
    if (m_activeChild && m_activeChild->OnCmdMsg(id, code, ui)) return true;
    if (DispatchOwn(id, code, ui)) return true;
    CWinApp* app = AfxGetApp();
    return app && app->OnCmdMsg(id, code, ui);
}

void CMDIFrameWnd::OnClose()
{
    CWinApp* app = AfxGetApp();
    if (app && app->m_pMainWnd == this) {
        // Asked before anything is closed, so a refusal leaves all documents and frames as they
        // were.
        if (!app->SaveAllModified()) return;
        app->CloseAllDocuments(false);
    }
    DestroyWindow();
}

void CMDIFrameWnd::DestroyWindow()
{
    if (IsDestroying()) return;
    // GetMDIChildren returns a copy, so the loop holds even if the children list changes
    // meanwhile. The children go first, while this frame can still handle their ChildDestroying.
    for (CMDIChildWnd* child : GetMDIChildren()) child->DestroyWindow();
    CFrameWnd::DestroyWindow();
    if (CWinApp* app = AfxGetApp(); app && app->m_pMainWnd == this) app->PostQuitMessage(0);
}

void CMDIFrameWnd::OnUpdateFrameTitle()
{
    CWinApp* app = AfxGetApp();
    std::string title = app ? app->m_pszAppName : std::string();
    // An application named Editor with a document a.txt gives "Editor - a.txt"; without an
    // application name the document's title stands alone.
    if (CDocument* document = GetActiveDocument(); document && !document->GetTitle().empty())
        title = title.empty() ? document->GetTitle() : title + " - " + document->GetTitle();
    SetWindowText(title);
}

void CMDIFrameWnd::PlaceView(CView* view)
{
    // A view made directly in the main frame is kept as a hidden child, because the area fills the
    // centre.
    view->setParent(this);
    view->hide();
}

void CMDIFrameWnd::closeEvent(QCloseEvent* event)
{
    event->ignore();
    OnClose();
}

void CMDIFrameWnd::SetMenu(std::unique_ptr<CMenu> menu)
{
    m_menu = std::move(menu);
    // Must follow at once: the handlers of the Qt menus hold plain pointers into the replaced
    // model.
    RefreshMenuBar();
}

CMenu* CMDIFrameWnd::GetMenu() const
{
    // The template that made the child comes first, then its active document's template, and last
    // the frame's own menu. A template without a menu is passed over.
    if (m_activeChild)
        if (CDocTemplate* own = m_activeChild->GetDocTemplate(); own && own->GetMenu()) return own->GetMenu();
    if (m_activeChild)
        if (CDocument* document = m_activeChild->GetActiveDocument())
            if (CDocTemplate* t = document->GetDocTemplate(); t && t->GetMenu()) return t->GetMenu();
    return m_menu.get();
}

void CMDIFrameWnd::RefreshMenuBar()
{
    if (m_tearingDown) return;
    CMenu* shown = GetMenu();
    menuBar()->clear();
    // Deferred, so a menu that is still inside one of its own signals can finish.
    for (QMenu* old : m_barMenus) old->deleteLater();
    m_barMenus.clear();
    m_shownMenu = shown;
    if (!shown) return;
    for (int i = 0; i < shown->GetMenuItemCount(); ++i) {
        const CMenu::Item* item = shown->GetItem(i);
        if (item->separator) continue;
        if (!item->popup) {
            // Copied for the handler, because the item may be gone by the time the action is
            // triggered.
            unsigned id = item->id;
            QAction* action = menuBar()->addAction(CQtMenuAdapter::SplitText(item->text).first);
            QObject::connect(action, &QAction::triggered, m_mdiArea, [this, id] { PostMessage(WM_COMMAND, id); });
            continue;
        }
        auto* qtMenu = new QMenu(QString::fromStdString(item->text), menuBar());
        menuBar()->addMenu(qtMenu);
        m_barMenus.push_back(qtMenu);
        AttachQtMenu(qtMenu, item->popup.get());
    }
}

QMenu* CMDIFrameWnd::GetMenuBarPopup(int index) const
{
    // The index counts popups only: with a popup, a plain command and another popup on the bar,
    // index 1 is the second popup.
    return index >= 0 && index < static_cast<int>(m_barMenus.size()) ? m_barMenus[static_cast<std::size_t>(index)]
                                                                      : nullptr;
}

void CMDIFrameWnd::AttachQtMenu(QMenu* qtMenu, CMenu* model)
{
    QObject::connect(qtMenu, &QMenu::aboutToShow, qtMenu, [this, qtMenu, model] {
        // Update handlers may insert or delete items of the model, so they run before the Qt menu
        // is filled from it.
        UpdateMenuPopup(*model);
        FillQtMenu(qtMenu, model);
    });
    // Filled once now as well, so the actions exist before the menu is first opened.
    FillQtMenu(qtMenu, model);
}

void CMDIFrameWnd::FillQtMenu(QMenu* qtMenu, CMenu* model)
{
    CQtMenuAdapter::Fill(
        qtMenu, model, [this](unsigned id) { PostMessage(WM_COMMAND, id); },
        [this](QMenu* sub, CMenu* subModel) { AttachQtMenu(sub, subModel); });
    // Each command's status-line prompt, from the string table.
    for (QAction* action : qtMenu->actions()) {
        if (action->menu() || action->isSeparator()) continue;
        // Only the part before the line break is shown: "Open a file\nOpen" gives "Open a file".
        // Without a break, find returns npos and substr takes the whole text.
        if (const std::string prompt = GetMessageString(action->data().toUInt()); !prompt.empty())
            action->setStatusTip(QString::fromStdString(prompt.substr(0, prompt.find('\n'))));
    }
}

void CMDIFrameWnd::BindCommand(QAction* action, unsigned id)
{
    if (!action) return;
    QObject::connect(action, &QAction::triggered, m_mdiArea, [this, id] { PostMessage(WM_COMMAND, id); });
    // Kept as a QPointer, which turns null when the action is deleted; the frame does not own the
    // action.
    m_boundActions.emplace_back(action, id);
}

void CMDIFrameWnd::OnIdleUpdateCmdUI()
{
    m_boundActions.erase(std::remove_if(m_boundActions.begin(), m_boundActions.end(),
                                        [](const auto& bound) { return bound.first.isNull(); }),
                         m_boundActions.end());
    // A handler may bind further commands and so reallocate the list; the loop runs over a copy.
    // It may also delete actions, hence the null test before each one.
    std::vector<std::pair<QPointer<QAction>, unsigned>> bound = m_boundActions;
    for (const auto& [action, id] : bound) {
        if (action.isNull()) continue;
        CActionCmdUI ui(id, action.data());
        ui.DoUpdate(*this, true);
    }
}

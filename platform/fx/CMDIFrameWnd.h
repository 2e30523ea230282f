#pragma once
// The main frame: a QMainWindow with a tabbed QMdiArea of child frames and a menu bar presented
// from a menu model. Commands go to the active child (its view, the view's document, the child),
// then to the main frame, then to the application.
#include <QMainWindow>
#include <QPointer>
#include <memory>
#include <vector>

#include "platform/fx/CFrameWnd.h"

class QAction;
class QMdiArea;
class QMenu;
class QMdiSubWindow;
class CMDIChildWnd;

class CMDIFrameWnd : public QMainWindow, public CFrameWnd {
public:
    CMDIFrameWnd();
    ~CMDIFrameWnd() override;

    QWidget* GetWidget() override { return this; }
    QMdiArea* GetMDIArea() const { return m_mdiArea; }

    // The child frame active now (the last one activated that is still there), or null.
    CMDIChildWnd* MDIGetActive() const { return m_activeChild; }
    std::vector<CMDIChildWnd*> GetMDIChildren() const;
    void MDIActivate(CMDIChildWnd* child);
    void MDIMaximize(CMDIChildWnd* child);

    CFrameWnd* GetActiveFrame() override;
    CView* GetActiveView() const override;
    CDocument* GetActiveDocument() override;
    bool OnCmdMsg(unsigned id, FxCmd code, CCmdUI* ui = nullptr) override;
    // SaveAllModified of the application (a refusal keeps everything), CloseAllDocuments, then
    // DestroyWindow.
    void OnClose() override;
    // Destroys the child frames too; the application's main window also ends the message loop.
    void DestroyWindow() override;
    void OnUpdateFrameTitle() override;

    // The frame's own menu, shown while no child of a template with a menu is active.
    void SetMenu(std::unique_ptr<CMenu> menu);
    // The menu model shown now.
    CMenu* GetMenu() const;
    // Rebuilds the menu bar from the menu shown now.
    void RefreshMenuBar();
    // The Qt menu of a top-level popup of the shown menu, by position (tests, toolbars).
    QMenu* GetMenuBarPopup(int index) const;
    // The action posts the command to this frame; idle time updates its state (toolbar buttons).
    void BindCommand(QAction* action, unsigned id);
    // The update handlers of the bound actions (the application's OnIdle calls it).
    virtual void OnIdleUpdateCmdUI();

protected:
    void PlaceView(CView* view) override;
    void closeEvent(QCloseEvent* event) override;

private:
    friend class CMDIChildWnd;
    void OnSubWindowActivated(QMdiSubWindow* window);
    // A child being destroyed stops being the active one; a deleted one is forgotten.
    void ChildDestroying(CMDIChildWnd* child);
    void ChildDeleted(CMDIChildWnd* child);
    // Fills the Qt menu from the model now and again, after the update handlers, before it shows.
    void AttachQtMenu(QMenu* qtMenu, CMenu* model);
    void FillQtMenu(QMenu* qtMenu, CMenu* model);

    QMdiArea* m_mdiArea;
    std::vector<CMDIChildWnd*> m_children;   // every child frame object alive, destroying ones too
    CMDIChildWnd* m_activeChild = nullptr;
    std::unique_ptr<CMenu> m_menu;
    CMenu* m_shownMenu = nullptr;
    std::vector<QMenu*> m_barMenus;
    std::vector<std::pair<QPointer<QAction>, unsigned>> m_boundActions;
    bool m_tearingDown = false;
};

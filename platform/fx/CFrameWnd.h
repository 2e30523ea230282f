#pragma once
// A frame: holds views, knows the active one, routes commands to it first, and runs the update
// handlers of its menus' items.
#include <string>
#include <vector>

#include "platform/fx/CWnd.h"

class CDocTemplate;
class CDocument;
class CMenu;
class CFrameWnd;
class CView;

// What a frame needs to make its view: the view class, the document, the template.
struct CCreateContext {
    const CRuntimeClass* m_pNewViewClass = nullptr;
    CDocument* m_pCurrentDoc = nullptr;
    CDocTemplate* m_pNewDocTemplate = nullptr;
    CFrameWnd* m_pCurrentFrame = nullptr;
};

class CFrameWnd : public CWnd {
public:
    CFrameWnd();
    ~CFrameWnd() override;

    // Creates the frame's contents: OnCreate (-1 fails), which makes the view from the context.
    virtual bool LoadFrame(unsigned resourceId, CCreateContext* context = nullptr);
    // The default: OnCreateClient; -1 when it fails.
    virtual int OnCreate(CCreateContext* context);
    // The default: CreateView when the context names a view class.
    virtual bool OnCreateClient(CCreateContext* context);
    // Makes the context's view, adds it to the context's document and places it in the frame.
    CView* CreateView(CCreateContext* context);
    unsigned GetResourceId() const { return m_nIDResource; }
    // The template that made the frame (from the creation context), or null.
    CDocTemplate* GetDocTemplate() const { return m_pTemplate; }

    virtual CView* GetActiveView() const { return m_pActiveView; }
    // Tells the old and the new view (OnActivateView) when this frame is the active one.
    virtual void SetActiveView(CView* view);
    virtual CDocument* GetActiveDocument();
    // The frame whose view is active: this one; the main frame answers its active child.
    virtual CFrameWnd* GetActiveFrame() { return this; }
    const std::vector<CView*>& GetViews() const { return m_views; }

    // Makes the first view active when none is, sends OnInitialUpdate to the views, and shows and
    // activates the frame when makeVisible.
    virtual void InitialUpdateFrame(CDocument* document, bool makeVisible);
    virtual void ActivateFrame(int command = -1);
    virtual void OnUpdateFrameTitle();
    // The command's prompt, "status text\ntooltip"; empty when it has none.
    virtual std::string GetMessageString(unsigned id) const { return {}; }
    // Detaches the views from their documents, stops timers and posted messages, hides the frame
    // and deletes it from the event loop. Called again it does nothing.
    virtual void DestroyWindow();
    bool IsDestroying() const { return m_destroying; }

    // The active document may refuse (CanCloseFrame); closing the document's last visible frame
    // closes the document (when it deletes itself), else only the frame goes.
    void OnClose() override;

    // The active view (and so its document), then this frame.
    bool OnCmdMsg(unsigned id, FxCmd code, CCmdUI* ui = nullptr) override;

    // Runs the update handler of each command item of the popup through this frame's routing;
    // items without one are enabled exactly when a command handler exists.
    void UpdateMenuPopup(CMenu& popup, bool disableIfNoHandler = true);
    // The same for the menu and every popup in it, at any depth (a context menu).
    void UpdateMenuTree(CMenu& menu);

protected:
    // Puts a new view's widget into the frame.
    virtual void PlaceView(CView* view) = 0;
    // The frame is being destroyed (DestroyWindow), its views still there.
    virtual void OnDestroy() {}
    // Whether this frame is the active one (view activation is told only then).
    virtual bool IsActiveFrame() const { return true; }

private:
    friend class CView;
    void RemoveView(CView* view);

    std::vector<CView*> m_views;
    CView* m_pActiveView = nullptr;
    unsigned m_nIDResource = 0;
    CDocTemplate* m_pTemplate = nullptr;
    bool m_destroying = false;
};

#pragma once
// A child frame of the main frame: one tab of its QMdiArea, holding one view. Made hidden; it joins
// the area (and gets its tab) when first activated.
#include <QMdiSubWindow>

#include "platform/fx/CFrameWnd.h"

class CMDIFrameWnd;

class CMDIChildWnd : public QMdiSubWindow, public CFrameWnd {
    FX_DECLARE_DYNCREATE(CMDIChildWnd)
public:
    CMDIChildWnd();
    ~CMDIChildWnd() override;

    QWidget* GetWidget() override { return this; }
    // The main frame that owns the child: AfxGetMainWnd when the child was made, if that is a
    // CMDIFrameWnd.
    CMDIFrameWnd* GetMDIFrame() const { return m_pMDIFrame; }

    // Shows the frame as a tab of the main frame and activates it.
    void ActivateFrame(int command = -1) override;
    void MDIActivate();
    void MDIMaximize();
    // The frame became the active child (or stopped being it): its active view is told.
    virtual void OnMDIActivate(bool activate);
    void OnUpdateFrameTitle() override;
    void DestroyWindow() override;

protected:
    void PlaceView(CView* view) override;
    bool IsActiveFrame() const override;
    // The tab's close button: WM_CLOSE handling (OnClose) decides.
    void closeEvent(QCloseEvent* event) override;

private:
    friend class CMDIFrameWnd;
    CMDIFrameWnd* m_pMDIFrame = nullptr;   // the main frame that owns this child
};

#pragma once
// The graphic editor's child frame: a tab of the main frame holding one diagram view.
#include "platform/fx/SECWorksheetWnd.h"

class CGEView;

class CGEMDIChildWnd : public SECWorksheetWnd {
    FX_DECLARE_DYNCREATE(CGEMDIChildWnd)
public:
    CGEMDIChildWnd();
    ~CGEMDIChildWnd() override;

    void SetView(CGEView* view) { m_pView = view; }
    CGEView* GetView() const { return m_pView; }
    // The base frame, then the view it made is the frame's view.
    bool OnCreateClient(CCreateContext* context) override;
    // The title stays what the view set (its diagram's); the main frame is told.
    void OnUpdateFrameTitle() override;
    // False while the view is in print preview.
    virtual bool IsFrameWnd() const;
    // The frame's layout (the view, and what a derived frame puts around it).
    virtual void RecalcLayout();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    CGEView* m_pView = nullptr;
};

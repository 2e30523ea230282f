#pragma once
// A view of a document: a widget inside a frame. Commands reach the view first, then its document.
#include <QWidget>
#include <cstdint>

#include "platform/fx/CWnd.h"

class CDocument;
class CFrameWnd;

class CView : public QWidget, public CWnd {
public:
    explicit CView(QWidget* parent = nullptr);
    ~CView() override;

    QWidget* GetWidget() override { return this; }
    CDocument* GetDocument() const { return m_pDocument; }
    CFrameWnd* GetParentFrame() const { return m_pFrame; }

    // Once, when the frame is first updated; the default calls OnUpdate(nullptr, 0, nullptr).
    virtual void OnInitialUpdate();
    // CDocument::UpdateAllViews; the default repaints.
    virtual void OnUpdate(CView* sender, intptr_t hint, CObject* hintObject);
    // The view's frame became active (activate) or inactive, or the frame's active view changed.
    virtual void OnActivateView(bool activate, CView* activateView, CView* deactiveView);

    // The view, then its document.
    bool OnCmdMsg(unsigned id, FxCmd code, CCmdUI* ui = nullptr) override;

private:
    friend class CDocument;
    friend class CFrameWnd;
    CDocument* m_pDocument = nullptr;
    CFrameWnd* m_pFrame = nullptr;
};

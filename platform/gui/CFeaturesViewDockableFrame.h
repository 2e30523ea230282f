#pragma once
// The docking frame of a features view: a dock of the main window (its own title line stands for
// the frame bar). It
// offers what its template allows: a context menu, a right double-click (floats or docks it) and
// the caption button (floats it); closing it hides it.
#include <QDockWidget>

#include "platform/fx/FxDefs.h"

class IMultiDocTemplateExt;

class CFeaturesViewDockableFrame : public QDockWidget, public CObject {
    FX_DECLARE_DYNCREATE(CFeaturesViewDockableFrame)
public:
    CFeaturesViewDockableFrame();
    ~CFeaturesViewDockableFrame() override;

    void SetTemplate(IMultiDocTemplateExt* owner);
    // The template's switches, applied.
    void Apply(bool contextMenu, bool rightDoubleClick, bool captionButton);
    bool HasCaptionButton() const { return m_captionButton; }

protected:
    bool event(QEvent* event) override;

private:
    IMultiDocTemplateExt* m_template = nullptr;
    bool m_rightDoubleClick = true;
    bool m_captionButton = true;
};

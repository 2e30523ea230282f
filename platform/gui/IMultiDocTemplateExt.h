#pragma once
// A document template whose views may also live in a docking frame of the main window: besides
// the document, frame and view classes it names the dockable frame and the frame bar, and it
// keeps which of the frames' context menu, right double-click and caption button are offered.
#include "platform/fx/CDocTemplate.h"

class IMultiDocTemplateExt : public CMultiDocTemplate {
public:
    IMultiDocTemplateExt(unsigned resourceId, const CRuntimeClass* documentClass, const CRuntimeClass* frameClass,
                         const CRuntimeClass* viewClass, const CRuntimeClass* dockableFrameClass,
                         const CRuntimeClass* frameBarClass, unsigned barResourceId, unsigned options);
    // Its frames forget it; it is no longer the published features template.
    ~IMultiDocTemplateExt() override;

    const CRuntimeClass* GetDockableFrameClass() const { return m_dockableFrameClass; }
    const CRuntimeClass* GetFrameBarClass() const { return m_frameBarClass; }
    unsigned GetBarResourceId() const { return m_barResourceId; }
    unsigned GetOptions() const { return m_options; }

    // Each applies to every frame of the template; refreshFrames also to the frames open now.
    void EnableContextMenu(bool enable, bool refreshFrames);
    void EnableRightDoubleClick(bool enable, bool refreshFrames);
    void EnableCaptionButton(bool enable, bool refreshFrames);
    bool IsContextMenuEnabled() const { return m_contextMenu; }
    bool IsRightDoubleClickEnabled() const { return m_rightDoubleClick; }
    bool IsCaptionButtonEnabled() const { return m_captionButton; }

    // A frame of this template is told what it offers (its own and every refresh).
    void AddDockableFrame(class CFeaturesViewDockableFrame* frame);
    void RemoveDockableFrame(class CFeaturesViewDockableFrame* frame);

private:
    void RefreshFrames();

    const CRuntimeClass* m_dockableFrameClass;
    const CRuntimeClass* m_frameBarClass;
    unsigned m_barResourceId;
    unsigned m_options;
    bool m_contextMenu = true;
    bool m_rightDoubleClick = true;
    bool m_captionButton = true;
    std::vector<class CFeaturesViewDockableFrame*> m_frames;
};

/*
 * Keeps three feature flags and a list of the dockable frames they apply to, and pushes the flags
 * to the frames through Apply. A frame gets the current flags when it is added and again at each
 * refresh. The list does not own the frames; on destruction the template only detaches itself from
 * them.
 */
#include "platform/gui/IMultiDocTemplateExt.h"

#include <algorithm>

#include "platform/gui/CFeaturesViewDockableFrame.h"
#include "platform/gui/CMainDialogView.h"

IMultiDocTemplateExt::IMultiDocTemplateExt(unsigned resourceId, const CRuntimeClass* documentClass,
                                           const CRuntimeClass* frameClass, const CRuntimeClass* viewClass,
                                           const CRuntimeClass* dockableFrameClass, const CRuntimeClass* frameBarClass,
                                           unsigned barResourceId, unsigned options)
    : CMultiDocTemplate(resourceId, documentClass, frameClass, viewClass), m_dockableFrameClass(dockableFrameClass),
      m_frameBarClass(frameBarClass), m_barResourceId(barResourceId), m_options(options)
{
}

IMultiDocTemplateExt::~IMultiDocTemplateExt()
{
    // Walks a copy, so the list may change while frames let go of the template.
    for (CFeaturesViewDockableFrame* frame : std::vector(m_frames)) frame->SetTemplate(nullptr);
    if (CMainDialogView::m_spFeaturesTemplate == this) CMainDialogView::m_spFeaturesTemplate = nullptr;
}

void IMultiDocTemplateExt::EnableContextMenu(bool enable, bool refreshFrames)
{
    // Without a refresh the open frames keep their old setting, until a later refresh from one of
    // the three setters sends them all three flags.
    m_contextMenu = enable;
    if (refreshFrames) RefreshFrames();
}

void IMultiDocTemplateExt::EnableRightDoubleClick(bool enable, bool refreshFrames)
{
    m_rightDoubleClick = enable;
    if (refreshFrames) RefreshFrames();
}

void IMultiDocTemplateExt::EnableCaptionButton(bool enable, bool refreshFrames)
{
    m_captionButton = enable;
    if (refreshFrames) RefreshFrames();
}

void IMultiDocTemplateExt::AddDockableFrame(CFeaturesViewDockableFrame* frame)
{
    // Null and frames already listed are ignored, so adding twice does not apply the flags again.
    if (!frame || std::find(m_frames.begin(), m_frames.end(), frame) != m_frames.end()) return;
    m_frames.push_back(frame);
    frame->Apply(m_contextMenu, m_rightDoubleClick, m_captionButton);
}

void IMultiDocTemplateExt::RemoveDockableFrame(CFeaturesViewDockableFrame* frame) { std::erase(m_frames, frame); }

void IMultiDocTemplateExt::RefreshFrames()
{
    // Iterates over the list itself, so Apply must not add or remove frames.
    for (CFeaturesViewDockableFrame* frame : m_frames) frame->Apply(m_contextMenu, m_rightDoubleClick, m_captionButton);
}

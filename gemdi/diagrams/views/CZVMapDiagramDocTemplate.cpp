/*
 * Makes each frame template on first request and keeps it, so later views of the same kind reuse
 * it. GetTemplate chooses between one hidden slot, whatever the kind, and a slot per kind for
 * shown views; ReplaceTemplate writes to the same slots. The pointers handed out stay owned here.
 */
#include "gemdi/diagrams/views/CZVMapDiagramDocTemplate.h"

#include "gemdi/app/CBrowserDoc.h"
#include "gemdi/diagrams/views/CZVGEView.h"
#include "gemdi/diagrams/views/ZVDiagramViewMenu.h"
#include "platform/fx/CDocTemplate.h"
#include "platform/fx/CMenu.h"
#include "platform/geditor/CGEMDIChildWnd.h"
#include "platform/geditor/CHeaderMDIChildWnd.h"

CZVMapDiagramDocTemplate::CZVMapDiagramDocTemplate() = default;
// Defined here, where the template class is complete, because the owning pointers need that to
// delete it.
CZVMapDiagramDocTemplate::~CZVMapDiagramDocTemplate() = default;

CZVMapDiagramDocTemplate& CZVMapDiagramDocTemplate::Instance()
{
    static CZVMapDiagramDocTemplate templates;
    return templates;
}

CMultiDocTemplate* CZVMapDiagramDocTemplate::GetTemplate(IGEMainFrameInterface::DiagramType kind, bool visible)
{
    if (!visible) {
        // Plain editor frames: a frame that shows a diagram keeps its diagram's title.
        if (!m_hidden)
            m_hidden = std::make_unique<CMultiDocTemplate>(IDR_ZV_HIDDEN_DIAGRAM_VIEW, CBrowserDoc::GetThisClass(),
                                                           CGEMDIChildWnd::GetThisClass(), CZVGEView::GetThisClass());
        return m_hidden.get();
    }
    // Looking up a new kind adds an empty slot, and a slot emptied by ReplaceTemplate is filled
    // again in the same way.
    std::unique_ptr<CMultiDocTemplate>& slot = m_templates[kind];
    if (!slot) {
        const CRuntimeClass* frame = kind == IGEMainFrameInterface::Sequence ? CHeaderMDIChildWnd::GetThisClass()
                                                                             : CGEMDIChildWnd::GetThisClass();
        slot = std::make_unique<CMultiDocTemplate>(IDR_ZV_DIAGRAM_VIEW_MENU, CBrowserDoc::GetThisClass(), frame,
                                                   CZVGEView::GetThisClass());
        slot->SetMenu(makeDiagramViewMenu());
    }
    return slot.get();
}

// The slot's former template is destroyed, so pointers to it from GetTemplate must no longer be
// used. For hidden views the kind is ignored.
void CZVMapDiagramDocTemplate::ReplaceTemplate(IGEMainFrameInterface::DiagramType kind, bool visible,
                                               std::unique_ptr<CMultiDocTemplate> replacement)
{
    if (visible)
        m_templates[kind] = std::move(replacement);
    else
        m_hidden = std::move(replacement);
}

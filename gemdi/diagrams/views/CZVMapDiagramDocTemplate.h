#pragma once
// The document templates of the diagram views: one per diagram kind for shown views and one for
// hidden views, made on first use and owned here. They only make frames; the application's
// template list never holds them.
#include <map>
#include <memory>

#include "platform/gui/IGEMainFrameInterface.h"

class CMultiDocTemplate;

class CZVMapDiagramDocTemplate {
public:
    CZVMapDiagramDocTemplate();
    ~CZVMapDiagramDocTemplate();
    CZVMapDiagramDocTemplate(const CZVMapDiagramDocTemplate&) = delete;
    CZVMapDiagramDocTemplate& operator=(const CZVMapDiagramDocTemplate&) = delete;

    // The one instance, made on the first call.
    static CZVMapDiagramDocTemplate& Instance();

    // Hidden: the hidden-view template (resource 6129, plain frames). Visible: the kind's template
    // (resource 4849 with the diagram views' menu; sequence charts in header frames).
    // Both make editor frames (CGEMDIChildWnd), which keep the title their view gives them.
    CMultiDocTemplate* GetTemplate(IGEMainFrameInterface::DiagramType kind, bool visible);
    // Puts another template in a slot (tests: frames or views that fail); null empties it.
    void ReplaceTemplate(IGEMainFrameInterface::DiagramType kind, bool visible, std::unique_ptr<CMultiDocTemplate> replacement);

private:
    std::map<IGEMainFrameInterface::DiagramType, std::unique_ptr<CMultiDocTemplate>> m_templates;
    std::unique_ptr<CMultiDocTemplate> m_hidden;
};

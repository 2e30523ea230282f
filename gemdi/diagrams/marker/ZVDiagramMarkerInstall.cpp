#include "gemdi/diagrams/marker/ZVDiagramMarkerInstall.h"

#include "gemdi/app/CBrowserDoc.h"
#include "gemdi/browser/CDBrowserView.h"
#include "gemdi/browser/CZVMainFrame.h"
#include "gemdi/browser/rows/IBrNodeFactory.h"
#include "gemdi/diagrams/marker/CZVDiagramMarker.h"
#include "gemdi/diagrams/marker/CZVDiagramPictures.h"
#include "gemdi/diagrams/marker/ZVEditorMarkerViews.h"
#include "gemdi/diagrams/rows/ZVDiagramRowViews.h"
#include "gemdi/diagrams/rows/ZVDiagramRows.h"

namespace {

// The main browser view, showing graphic-item rows, rooted at the node: its selected row.
IBrNode* rootMainBrowserAt(IZVTreeNode* node, bool& ignoreGraphDiffs)
{
    CDBrowserView* view = CBrowserDoc::GetMainBrowserView(false);
    if (!view || !view->SetRootNode(node)) return nullptr;
    CBrowserDoc* doc = view->GetBrowserDoc();
    ignoreGraphDiffs = doc && doc->GetIgnoreGraphDiffs();
    return view->GetSelectedRow();
}

} // namespace

void installDiagramMarker()
{
    // Markers collect the graphic-item rows, which only the diagram rows gather under a diagram.
    if (!IBrNodeFactory::hasMaker(IBrNodeFactory::Rule::DiagramDouble)) installDiagramRows();
    ZVDiagramFrameHooks& hooks = CZVMainFrame::GetHooks().diagrams;
    if (!hooks.rootBrowserAt) hooks.rootBrowserAt = &rootMainBrowserAt;
    if (!hooks.makeMarker)
        hooks.makeMarker = [](IBrNode* row, bool ignore) -> std::unique_ptr<IZVDiagramMarker> {
            return std::make_unique<CZVDiagramMarker>(row, ignore);
        };
    // The rows couple the views of the marker they opened them for.
    ZVDiagramRowViews& rowViews = ZVDiagramRowViews::get();
    if (!rowViews.connectViewPortSynchronizer)
        rowViews.connectViewPortSynchronizer = [](IZVDiagramMarker* marker) {
            if (auto* own = dynamic_cast<CZVDiagramMarker*>(marker)) own->ConnectViewPortSynchronizer();
        };
    // Both live to the end of the process (views may still tell theirs when they go).
    static auto* editorViews = new ZVEditorMarkerViews;
    static auto* pictures = new CZVDiagramPictures;
    if (!IZVMarkerViews::Instance()) IZVMarkerViews::Install(editorViews);
    if (!IZVDiagramPictures::Instance()) IZVDiagramPictures::Install(pictures);
}

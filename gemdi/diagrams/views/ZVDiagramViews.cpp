/*
 * Fills the main frame's diagram hooks, so that the frame can open diagram views, question a view
 * and release a chart through function objects it holds. Each hook is set only while it is empty,
 * so one installed earlier stays in force and a repeated call changes nothing. The lambdas capture
 * nothing and work from their arguments alone.
 */
#include "gemdi/diagrams/views/ZVDiagramViews.h"

#include "gemdi/app/CBrowserDoc.h"
#include "gemdi/browser/CZVMainFrame.h"
#include "gemdi/diagrams/views/CZVGEView.h"
#include "platform/graphics/CGIChart.h"
#include "platform/repository/Metaclasses.h"

void installDiagramViews()
{
    ZVDiagramFrameHooks& hooks = CZVMainFrame::GetHooks().diagrams;
    // The editor asks for a chart: placed by the editor, not in a quarter.
    if (!hooks.createDiagramView)
        hooks.createDiagramView = [](CGIChart* chart, CDocument* document, int side) {
            // A null chart is passed on as a null diagram rather than stopped here.
            IDObject* diagram = chart ? chart->getDiagram() : nullptr;
            CZVGEView::CreateDiagramView(diagram, dynamic_cast<CBrowserDoc*>(document), ZVDiagramViewSide(side), -1, 0,
                                         100, 100, true);
        };
    if (!hooks.viewInfo)
        hooks.viewInfo = [](CView* view) {
            SZVDiagramViewInfo info;
            auto* editor = dynamic_cast<CGEView*>(view);
            // A null view, or one that is no CGEView, gets the info just as constructed, with no
            // field filled in.
            if (!editor) return info;
            info.isDiagramView = true;
            IDObject* diagram = editor->GetCoreDiagram();
            info.undoable = diagram && !diagram->isReadOnly();
            const auto type = editor->getDiagramType();
            info.drawingToolbar = type == IGEMainFrameInterface::StateChart ? 1
                                  : type == IGEMainFrameInterface::Activity ? 2
                                                                            : 0;
            CListGIObject selected;
            editor->GetSelectedGIObjects(selected);
            info.selectedItems.assign(selected.begin(), selected.end());
            return info;
        };
    if (!hooks.releaseChart)
        hooks.releaseChart = [](CGIChart* chart) {
            if (chart) chart->disableLayoutManagers();
        };
}

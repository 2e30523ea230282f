#include "gemdi/diagrams/rows/views/ZVDiagramRowViewsInstall.h"

#include "gemdi/app/CBrowserDoc.h"
#include "gemdi/diagrams/rows/ZVDiagramRowViews.h"
#include "gemdi/diagrams/views/CZVGEView.h"
#include "platform/geditor/GEViewLibrary.h"
#include "platform/graphics/CGIChart.h"

void installDiagramRowViews()
{
    ZVDiagramRowViews& views = ZVDiagramRowViews::get();
    views.openDiagramView = [](IDObject* diagram, int side, bool show) {
        CZVGEView::OpenDiagramView(diagram, GetCurrentBrowserDoc(), ZVDiagramViewSide(side), show);
    };
    // The merged diagram's chart goes away: the editor has the main frame close its views.
    views.closeDiagramView = [](IDObject* diagram) { CloseViewsOfChart(getChartOf(diagram)); };
}

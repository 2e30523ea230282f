/*
 * Runs the installers for the comparison and its diagrams in one fixed sequence, and last gives
 * the statechart queries canStateChartBeIncluded as their inclusion test.
 */
#include "gemdi/diagrams/startup/ZVDiagramStartup.h"

#include "gemdi/browser/rows/ZVStateChartQueries.h"
#include "gemdi/diagrams/ZVDiagramComparison.h"
#include "gemdi/diagrams/marker/ZVDiagramMarkerInstall.h"
#include "gemdi/diagrams/popup/ZVGraphicalMergeInstall.h"
#include "gemdi/diagrams/rows/ZVDiagramRows.h"
#include "gemdi/diagrams/rows/views/ZVDiagramRowViewsInstall.h"
#include "gemdi/diagrams/views/ZVDiagramViews.h"
#include "gemdi/nodes/ZVElementKindNodes.h"
#include "gemdi/nodes/ZVStatechartNodes.h"
#include "platform/graphics/GraphicsMetaclasses.h"

void installComparisonParts()
{
    registerGraphicsMetaclasses();
    registerElementKindNodes();
    installDiagramComparison();
    installDiagramViews();
    installDiagramRows();
    // Sets the callbacks in ZVDiagramRowViews that open a diagram through
    // CZVGEView::OpenDiagramView and close the views of its chart.
    installDiagramRowViews();
    installDiagramMarker();
    installGraphicalMerge();
    registerStatechartNodes();
    ZVStateChartQueries::setInclusionTest(&canStateChartBeIncluded);
}

/*
 * Lets a matched diagram be merged in one of two ways: by a browser decision on the whole diagram,
 * or graphically in a merge view. A decision first closes the merge view and resets the graphical
 * merge, and only then reaches the base class. Merging graphically builds the merged diagram if
 * there is none, opens it, and then opens the side views with their marker. Views are opened and
 * closed through the hooks of ZVDiagramRowViews.
 */
#include "gemdi/diagrams/rows/IBrDiagramAbsDouble.h"

#include "gemdi/browser/IZeltaVineEnvInterface.h"
#include "gemdi/browser/frame/IZVDiagramMarker.h"
#include "gemdi/browser/grid/CSuperGridItemInfo.h"
#include "gemdi/browser/rows/CZVReportWriter.h"
#include "gemdi/browser/rows/ZVBrowserCommands.h"
#include "gemdi/browser/rows/ZVBrowserContext.h"
#include "gemdi/browser/rows/ZVBrowserIcon.h"
#include "platform/fx/CMenu.h"
#include "gemdi/diagrams/rows/ZVDiagramRowViews.h"
#include "gemdi/engine/manager/CZVUndoGuard.h"
#include "gemdi/engine/manager/CZeltaVineManager.h"
#include "gemdi/nodes/IZVDiagramAbsDouble.h"
#include "gemdi/res/ZVStringTable.h"
#include "platform/repository/IDObject.h"
#include "platform/repository/IProject.h"

// Null without a node, and also for a matched node that is no IZVDiagramAbsDouble, which a
// statechart's row can be given; callers have to test the result.
IZVDiagramAbsDouble* IBrDiagramAbsDouble::diagramNode() const { return dynamic_cast<IZVDiagramAbsDouble*>(m_node); }

void IBrDiagramAbsDouble::buildContextMenu(CMenu& menu)
{
    IZVDiagramAbsDouble* diagram = diagramNode();
    if (diagram && diagram->canMergeGraphically(false)) {
        menu.AppendItem(ID_ZV_MERGE_GRAPHICALLY, std::string(ZVStringTable::get(49782)));
        menu.AppendSeparator();
    }
    IBrDouble::buildContextMenu(menu);
}

bool IBrDiagramAbsDouble::acceptsBrowserDecision() { return m_node != nullptr; }

void IBrDiagramAbsDouble::fillRow(CSuperGridItemInfo* info)
{
    // The base class fills the row first, so the image set below for a graphically merged diagram
    // is the later one in cell 1.
    IBrDouble::fillRow(info);
    IZVDiagramAbsDouble* diagram = diagramNode();
    if (info && ZVBrowserContext::isBaseAware() && diagram && diagram->isMergedGraphically())
        info->SetCellImage(1, int(ZVBrowserIcon::MergedManually));
}

bool IBrDiagramAbsDouble::takeFrom(enumZVMergeSide decision)
{
    IZVDiagramAbsDouble* diagram = diagramNode();
    if (!diagram) return false;
    // The merge view goes before the question, whatever its answer.
    if (IDObject* merged = diagram->getMergedDiagram())
        if (ZVDiagramRowViews::get().closeDiagramView) ZVDiagramRowViews::get().closeDiagramView(merged);
    // A false answer drops the decision before the base class sees it.
    if (!diagram->resetGraphicalMerge(true)) return false;
    return IBrDouble::takeFrom(decision);
}

// The flags choose the views, not the marking: with (false, false, true) only the base is opened,
// if it resolves, and the differences are still marked when there is a marker.
void IBrDiagramAbsDouble::openDiagramViews(bool left, bool right, bool base)
{
    if (!m_node) return;
    CZVUndoGuard undo;
    if (left) ZVDiagramRowViews::open(m_node->getLeftElement(), 1, true);
    if (right) ZVDiagramRowViews::open(m_node->getRightElement(), 2, true);
    if (base) {
        CZeltaVineManager* manager = ZVBrowserContext::manager();
        // The base is a reference that must be resolved in the base project; when nothing
        // resolves, its view is skipped.
        if (IDObject* object = m_node->getBase().resolveObject(manager ? manager->getBaseProject() : nullptr))
            ZVDiagramRowViews::open(object, 3, true);
    }
    // A statechart whose diagram is kept beside it is marked as that diagram's own row marks it:
    // the diagram's node holds the graphic items.
    IZVTreeNode* marked = m_node;
    IDObject* leftElement = m_node->getLeftElement();
    IDObject* diagram = IZVDiagramAbs::getDiagramOf(leftElement);
    CZeltaVineManager* manager = ZVBrowserContext::manager();
    // When the left element is the diagram itself there is no other node to look for, and when the
    // lookup finds no matched diagram node the row's own node stays the marked one.
    if (manager && diagram && diagram != leftElement)
        if (auto* own = dynamic_cast<IZVDiagramAbsDouble*>(manager->findNode(IZVCmpObject(diagram)))) marked = own;
    IZeltaVineEnvInterface* env = IZeltaVineEnvInterface::Instance();
    IZVDiagramMarker* marker = env ? env->GetDiagramMarker(marked) : nullptr;
    if (!marker) return;
    if (ZVDiagramRowViews::get().connectViewPortSynchronizer) ZVDiagramRowViews::get().connectViewPortSynchronizer(marker);
    // Keep this last: marking can replace the browser's rows, this one included, so no member may
    // be used after it.
    marker->MarkDifferences(false, false);
}

// Returns false, with no view opened, when the diagram cannot be merged or no merged diagram
// results. On a diagram already merged it skips the log entry and the building, and opens the
// existing result again.
bool IBrDiagramAbsDouble::mergeGraphically()
{
    IZVDiagramAbsDouble* diagram = diagramNode();
    if (!diagram || !diagram->canMergeGraphically(true)) return false;
    if (!diagram->isMergedGraphically()) {
        CZVReportWriter::Instance()->LogGraphicalMerge(this, true);
        diagram->openMergedDiagram();
    }
    IDObject* merged = diagram->getMergedDiagram();
    if (!merged) return false;
    CurrentProject::setProject(merged->GetMyProject());
    ZVDiagramRowViews::open(merged, 4, true);
    showAttributes();
    // Last: the marker may root the main browser anew, which replaces this row.
    openDiagramViews(true, true, true);
    return true;
}

/*
 * Tells node kinds apart through function pointers kept in one object for the whole process. A
 * null node is answered with false throughout, and only the statechart question has a fallback of
 * its own.
 */
#include "gemdi/diagrams/rows/ZVDiagramRowKinds.h"

#include "gemdi/engine/tree/IZVCmpObject.h"
#include "gemdi/engine/tree/IZVTreeNode.h"
#include "platform/repository/Metaclasses.h"
#include "platform/repository/QlCast.h"

namespace {
bool ask(ZVDiagramRowKinds::Test test, IZVTreeNode* node) { return node && test && test(node); }
} // namespace

ZVDiagramRowKinds& ZVDiagramRowKinds::get()
{
    static ZVDiagramRowKinds kinds;
    return kinds;
}

// Assigns over the shared object instead of replacing it, so references obtained from get() stay
// valid and see the tests unset.
void ZVDiagramRowKinds::reset() { get() = ZVDiagramRowKinds(); }

bool ZVDiagramRowKinds::stateChart(IZVTreeNode* node)
{
    if (!node) return false;
    // An installed test decides alone; the element's class counts only while there is none.
    if (get().isStateChart) return get().isStateChart(node);
    IZVCmpObject element;
    node->getElement(element);
    return qlIsA<IStateChart>(element.getObject());
}

bool ZVDiagramRowKinds::stateChartDiagram(IZVTreeNode* node) { return ask(get().isStateChartDiagram, node); }
bool ZVDiagramRowKinds::collaborationAggregate(IZVTreeNode* node) { return ask(get().isCollaborationAggregate, node); }
bool ZVDiagramRowKinds::staticReaction(IZVTreeNode* node) { return ask(get().isStaticReaction, node); }

/*
 * Finds a diagram's kind by running the class tests of a table from top to bottom and returning
 * the kind paired with the first that passes.
 */
#include "gemdi/diagrams/views/ZVDiagramKind.h"

#include "platform/repository/Metaclasses.h"

namespace {
// Each class gives a plain function with the same signature, so its address fits in the table.
template <class T>
bool is(const IDObject* object)
{
    return dynamic_cast<const T*>(object) != nullptr;
}

struct KindRow {
    bool (*test)(const IDObject*);
    IGEMainFrameInterface::DiagramType kind;
};

// In this order; the first match wins (an activity diagram is also a statechart diagram, a
// structure diagram also an object-model diagram).
constexpr KindRow kKinds[] = {
    {&is<IActivityDiagram>, IGEMainFrameInterface::Activity},
    {&is<IStateChartDiagram>, IGEMainFrameInterface::StateChart},
    {&is<ICollaborationDiagram>, IGEMainFrameInterface::Collaboration},
    {&is<IComponentDiagram>, IGEMainFrameInterface::Component},
    {&is<IDeploymentDiagram>, IGEMainFrameInterface::Deployment},
    {&is<ITimingDiagram>, IGEMainFrameInterface::Timing},
    {&is<IMSC>, IGEMainFrameInterface::Sequence},
    {&is<IStructureDiagram>, IGEMainFrameInterface::Structure},
    {&is<IDiagram>, IGEMainFrameInterface::ObjectModel},
    {&is<IUCDiagram>, IGEMainFrameInterface::UseCase},
    {&is<IPanelDiagram>, IGEMainFrameInterface::Panel},
};
} // namespace

IGEMainFrameInterface::DiagramType diagramKindOf(const IDObject* diagram)
{
    if (!diagram) return IGEMainFrameInterface::NoDiagram;
    // An activity diagram stops at the first row and gives Activity, though the StateChart row
    // would match too. If no row matches, the result is NoDiagram, for which CreateDiagramView
    // opens nothing.
    for (const KindRow& row : kKinds)
        if (row.test(diagram)) return row.kind;
    return IGEMainFrameInterface::NoDiagram;
}

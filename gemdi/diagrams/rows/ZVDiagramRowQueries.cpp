/*
 * Decides whether an interaction element's node may take a decision of its own. The node's kind is
 * tested first, then its element is resolved, and last the element's owning diagram is checked.
 */
#include "gemdi/diagrams/rows/ZVDiagramRowQueries.h"

#include "gemdi/browser/rows/ZVBrowserContext.h"
#include "gemdi/diagrams/rows/ZVDiagramRowKinds.h"
#include "gemdi/engine/manager/CZeltaVineManager.h"
#include "gemdi/engine/tree/IZVTreeNode.h"
#include "gemdi/nodes/ZVDiagramNodes.h"
#include "platform/repository/Metaclasses.h"
#include "platform/repository/QlCast.h"

namespace ZVDiagramRowQueries {
bool isDecidableInteractionElement(IZVTreeNode* node)
{
    if (!ZVDiagramRowKinds::collaborationAggregate(node)) return false;
    IZVCmpObject reference;
    node->getElement(reference);
    CZeltaVineManager* manager = ZVBrowserContext::manager();
    // Resolved against the left project, or with null when there is no manager; an element that
    // does not resolve is not decidable.
    IDObject* element = reference.resolveObject(manager ? manager->getLeftProject() : nullptr);
    return element && !qlIsA<IInteractionOperand>(element) && hasComparedOwnerDiagram(element);
}
} // namespace ZVDiagramRowQueries

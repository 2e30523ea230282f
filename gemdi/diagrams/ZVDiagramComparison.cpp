/*
 * Connects the graphic-item facade to the comparison nodes: three lookups lead from a compared
 * object, through its node or diagram record, to its counterpart on the merged side. The first
 * call registers the graphics metaclasses, then makes the facade and hands it the lookups; the
 * diagram node classes are registered on every call. The lookups answer null where no node or
 * record is found.
 */
#include "gemdi/diagrams/ZVDiagramComparison.h"

#include "gemdi/diagrams/CZVCGIFasadeImplementation.h"
#include "gemdi/engine/manager/CZeltaVineManager.h"
#include "gemdi/engine/tree/IZVCmpObject.h"
#include "gemdi/engine/tree/IZVTreeNode.h"
#include "gemdi/nodes/IZVDiagramAbs.h"
#include "gemdi/nodes/IZVMergingGraphically.h"
#include "gemdi/nodes/ZVDiagramNodes.h"
#include "platform/graphics/GraphicsMetaclasses.h"

namespace {
IZVTreeNode* nodeOf(IDObject* element)
{
    // Fetched anew on each lookup, because the lookups outlive the call that installs them and a
    // manager need not exist yet.
    CZeltaVineManager* manager = CZeltaVineManager::getGlobal();
    return manager && element ? manager->findNode(IZVCmpObject(element)) : nullptr;
}
} // namespace

void installDiagramComparison()
{
    static const bool installed = [] {
        registerGraphicsMetaclasses();
        CZVCGIFasadeImplementation::MergeLookups lookups;
        lookups.targetDiagram = [](IDObject* diagram) -> IDObject* {
            IZVDiagramAbs* record = IZVDiagramAbs::fromNode(nodeOf(diagram));
            // Without a diagram record at the diagram's own node, the record is searched for by
            // element.
            if (!record) record = IZVDiagramAbs::findForElement(IZVCmpObject(diagram));
            return record ? record->getTargetDiagram() : nullptr;
        };
        lookups.mergedElement = [](IDObject* element) -> IDObject* {
            IZVTreeNode* node = nodeOf(element);
            return node ? node->getMergedElement() : nullptr;
        };
        lookups.mergedItem = [](IDObject* item) -> IDObject* {
            IZVMergingGraphically* part = IZVMergingGraphically::fromNode(nodeOf(item));
            return part ? part->getGraphicallyMergedElement() : nullptr;
        };
        CZVCGIFasadeImplementation::install().setMergeLookups(std::move(lookups));
        return true;
    }();
    (void)installed;
    registerDiagramNodes();   // again after a test put the engine's own classes back
}

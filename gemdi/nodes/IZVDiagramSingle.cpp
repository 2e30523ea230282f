/*
 * Builds and merges the node of a diagram found on one side. Its children come in three groups:
 * matched model elements, the collaboration, and the graphic items; reference nodes may follow.
 * Merging copies the whole element rather than assembling it from the children, and registers the
 * copy as a unit of its side.
 */
#include "gemdi/nodes/IZVDiagramSingle.h"

#include "gemdi/engine/compare/PackedObjectHolder.h"
#include "platform/repository/PackedObject.h"
#include "gemdi/engine/manager/CZeltaVineManager.h"
#include "gemdi/engine/manager/IZVCGIFacade.h"
#include "gemdi/engine/matching/ZVGraphicMatching.h"
#include "gemdi/engine/tree/SZVCmpNode.h"
#include "gemdi/nodes/ZVDiagramNodes.h"
#include "platform/repository/Metaclasses.h"
#include "platform/repository/QlCast.h"

IZVDiagramSingle::IZVDiagramSingle(IDObject* element, std::uint32_t side, IZVTreeNode* parent, IDObject* base)
    : IZVTNSingle(element, side, parent, base)
{
}

IZVDiagramSingle::~IZVDiagramSingle() = default;

void IZVDiagramSingle::doBuildChildren()
{
    auto sides = beginPackedChildrenBuild(PackMode::Children);
    if (!sides) return;
    auto& [manager, element, base] = *sides;
    for (const SZVCmpNode& match : matchAggregates(element, base, false)) {
        // Graphic items are skipped here because buildDiagramGraphicNodes adds them below;
        // otherwise they would appear twice.
        if (IZVCGIFacade::isGraphic(match.getPresentElement())) continue;
        if (qlIsA<ICollaboration>(match.getPresentElement())) continue;   // buildDiagramCollaborationNode's
        if (auto child = manager->createStatechartNode(match, this, this)) attachToParent(std::move(child), *this);
    }
    buildDiagramCollaborationNode(this);
    buildDiagramGraphicNodes(this);
    markDifferingChildrenPending();
    if (!diagramAssociationsDisabled(1) && m_element && !m_element->isURorStub()) buildReferenceNodes(element, base);
}

SZVModification IZVDiagramSingle::refreshStatus(bool ignoreGraphics)
{
    // The combined status is read from the modifications, so they have to be computed first.
    m_modifications.ensureComputed();
    return getCombinedStatus(ignoreGraphics);
}

IDObject* IZVDiagramSingle::createMergedElement()
{
    if (!isIncluded() || getNodeInMerge() != this) return nullptr;
    if (!m_included) return IZVTNSingle::createMergedElement();   // included for a descendant
    if (m_applied) return m_mergedElement;
    // Marked before copying: a repeated call returns the stored result, even a null one.
    m_applied = true;
    CZeltaVineManager* manager = CZeltaVineManager::getGlobal();
    if (!manager) return nullptr;
    m_mergedElement = copyElementToResult();
    if (!m_mergedElement) {
        // The side is activated when the first attempt gave nothing; copyElementToProject is the
        // last resort and needs the project answered here.
        IProject* project = manager->activateSide(m_side == 0);
        m_mergedElement = copyElementToResult();
        if (!m_mergedElement) m_mergedElement = copyElementToProject(m_element, project);
    }
    manager->addUnit(m_side == 0, m_mergedElement);
    return m_mergedElement;
}

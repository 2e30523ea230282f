/*
 * Keeps, for a diagram's tree node, the record of what was merged graphically for it. The record
 * is filled only while copying or merging graphically, and its pointers are looked up again by id
 * before use, so an element deleted in the meantime counts as not merged. Resetting a graphical
 * merge clears the records and flags below the node first and then deletes the recorded element. A
 * separate lookup leads from an element to the record of its owning diagram or statechart.
 */
#include "gemdi/nodes/IZVDiagramAbs.h"

#include "gemdi/engine/manager/CZVProjectSwitchGuard.h"
#include "gemdi/engine/manager/CZeltaVineManager.h"
#include "gemdi/engine/manager/ZVSettingsAccess.h"
#include "gemdi/engine/manager/ZVMergePhase.h"
#include "gemdi/engine/tree/IZVChildrenIterator.h"
#include "gemdi/engine/tree/IZVCmpObject.h"
#include "gemdi/engine/tree/IZVTreeNode.h"
#include "gemdi/nodes/IZVMergingGraphically.h"
#include "platform/repository/IProject.h"
#include "platform/repository/Metaclasses.h"
#include "platform/repository/QlCast.h"
#include "platform/repository/Undoer.h"
#include "platform/util/IQlMessagePresenter.h"
#include "platform/util/QlNotify.h"

namespace {
constexpr unsigned kResetGraphicalMerge = 29021;
constexpr unsigned kAskFlags = QlMB::YesNo | QlMB::IconQuestion;

// Undoable inside an undo transaction (a graphical merge), deleted at once otherwise.
void deleteElement(IDObject* element) { Undoer::instance()->removeFromOwner(element); }
} // namespace

IZVDiagramAbs::~IZVDiagramAbs() = default;

bool IZVDiagramAbs::isMergedGraphically()
{
    refreshMergedObjects();
    return m_recordedElement || m_recordedDiagram;
}

void IZVDiagramAbs::setMergedObject(IDObject* element)
{
    CZeltaVineManager* manager = CZeltaVineManager::getGlobal();
    // Outside these phases an existing record stays as it is; it is not cleared.
    if (!manager || !ZVMergePhase::copyingOrGraphical()) return;
    // Cleared before the cast, so an element that is no INObject leaves an empty record and not
    // the previous diagram.
    m_recordedDiagram = nullptr;
    m_recordedElement = dynamic_cast<INObject*>(element);
    if (!m_recordedElement) return;
    m_mergeProject = manager->getMergeProject();
    m_recordedId = m_recordedElement->getId();
    m_recordedDiagram = getDiagramOf(m_recordedElement);
    if (m_recordedDiagram) m_recordedDiagramId = m_recordedDiagram->getId();
}

void IZVDiagramAbs::refreshMergedObjects()
{
    if (m_recordedElement) {
        if (m_mergeProject) {
            // An id that is no longer found gives null, which ends the record.
            m_recordedElement = dynamic_cast<INObject*>(m_mergeProject->findById(m_recordedId));
            m_recordedDiagram = m_recordedDiagramId.isNull() ? nullptr : m_mergeProject->findById(m_recordedDiagramId);
        } else {
            m_recordedElement = nullptr;
        }
    }
    // The diagram does not outlive its element, so after a refresh isMergedGraphically depends on
    // the element alone.
    if (!m_recordedElement) m_recordedDiagram = nullptr;
}

INObject* IZVDiagramAbs::getMergedObject()
{
    refreshMergedObjects();
    return m_recordedElement;
}

IDObject* IZVDiagramAbs::getMergedDiagram()
{
    refreshMergedObjects();
    return m_recordedDiagram;
}

IDObject* IZVDiagramAbs::getMergedOrStructuralObject()
{
    // The check refreshes the record, so the pointer returned right after it is current.
    if (isMergedGraphically()) return m_recordedElement;
    IZVTreeNode* node = getNode();
    return node ? node->getMergedElement() : nullptr;
}

IDObject* IZVDiagramAbs::getTargetDiagram()
{
    if (isMergedGraphically()) return m_recordedDiagram;
    IZVTreeNode* node = getNode();
    return node ? getDiagramOf(node->getMergedElement()) : nullptr;
}

// Resetting the pointers is enough: refreshMergedObjects looks up ids only while m_recordedElement
// is set, so a cleared element is not revived by its old id.
void IZVDiagramAbs::clearMergedObject() { m_recordedElement = nullptr, m_recordedDiagram = nullptr; }

void IZVDiagramAbs::deleteMergedObject()
{
    CZeltaVineManager* manager = CZeltaVineManager::getGlobal();
    CZVProjectSwitchGuard guard(manager ? manager->getMergeProject() : nullptr);
    // The element must be fetched and deleted before the record is cleared, which drops the
    // pointer to it.
    deleteElement(getMergedObject());
    clearMergedObject();
}

bool IZVDiagramAbs::resetGraphicalMerge(bool ask)
{
    // Nothing to undo counts as success, and the user is not asked.
    if (!isMergedGraphically()) {
        clearMergedObject();
        return true;
    }
    // Only an explicit No stops the reset; any other answer goes on.
    if (ask && notifyUserAndAsk(ZVSettingsAccess::loadResString(kResetGraphicalMerge), kAskFlags) == QlMB::IdNo)
        return false;
    if (IZVTreeNode* node = getNode()) {
        // The walk starts at the children, not at the node: clearing the node's own record here
        // would leave deleteMergedObject below with nothing to delete.
        IZVChildrenIterator it(node, IZVChildrenIterator::ChildrenAndLinks);
        for (IZVTreeNode* child = it.first(); child; child = it.next()) {
            resetGraphicalMergeRecursive(child);
            if (IZVMergingGraphically* part = IZVMergingGraphically::fromNode(child))
                part->resetGraphicalMergeRecursive();
        }
    }
    deleteMergedObject();
    return true;
}

void resetGraphicalMergeRecursive(IZVTreeNode* node)
{
    if (!node) return;
    if (IZVDiagramAbs* record = IZVDiagramAbs::fromNode(node)) record->clearMergedObject();
    node->resetApplied();
    // Without built children there are no nodes below whose records or flags need clearing.
    if (!node->isChildrenBuilt()) return;
    IZVChildrenIterator it(node, IZVChildrenIterator::ChildrenAndLinks);
    for (IZVTreeNode* child = it.first(); child; child = it.next()) resetGraphicalMergeRecursive(child);
}

IZVDiagramAbs* IZVDiagramAbs::fromNode(IZVTreeNode* node) { return dynamic_cast<IZVDiagramAbs*>(node); }

IDObject* IZVDiagramAbs::getDiagramOf(IDObject* object)
{
    if (!object) return nullptr;
    // A statechart's diagram may be kept inside it or beside it under its owner.
    if (auto* chart = dynamic_cast<IStateChart*>(object)) return chart->getStateChartDiagram();
    return qlIsA<IVeryAbsDiagram>(object) ? object : nullptr;
}

IDObject* IZVDiagramAbs::findMergedCopy(const IDObject* element)
{
    return CZeltaVineManager::findGlobalMergedCounterpart(element);
}

IZVDiagramAbs* IZVDiagramAbs::findForElement(const IZVCmpObject& reference)
{
    IDObject* element = reference.getObject();
    CZeltaVineManager* manager = CZeltaVineManager::getGlobal();
    if (!element || !manager) return nullptr;
    IDObject* owner = element->getOwnerByTypeRecursive<IVeryAbsDiagram>();
    // An element in a statechart's diagram leads to the statechart when one owns that diagram,
    // otherwise to the diagram itself. An element under neither a diagram nor a statechart gives
    // null.
    if (!owner || qlIsA<IStateChartDiagram>(owner)) {
        IDObject* from = owner ? owner : element;
        // A statechart's diagram kept beside it is compared as a diagram of its own.
        IDObject* statechart = from->getOwnerByTypeRecursive<IStateChart>();
        owner = statechart ? statechart : owner;
    }
    if (!owner) return nullptr;
    IZVTreeNode* node = manager->IZVFactory::findNode(owner);
    // The second lookup is tried only when the factory knows no node for the owner; a node that
    // keeps no such record still gives null.
    if (!node) node = manager->findNode(IZVCmpObject(owner));
    return fromNode(node);
}

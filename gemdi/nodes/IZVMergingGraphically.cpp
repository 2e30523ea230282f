#include "gemdi/nodes/IZVMergingGraphically.h"

#include <optional>

#include "gemdi/engine/manager/CZeltaVineManager.h"
#include "gemdi/engine/manager/ZVSettingsAccess.h"
#include "gemdi/engine/tree/IZVChildrenIterator.h"
#include "gemdi/engine/tree/IZVCmpObject.h"
#include "gemdi/engine/tree/IZVTreeNode.h"
#include "platform/repository/IDObject.h"

namespace {
std::optional<bool> g_keepUnmatchedSingles;   // "DisableIgnoringUnmatchedDiagramAggregateSingles"

bool keepsUnmatchedSingles()
{
    static const bool registered = [] {
        CZeltaVineManager::addProcessCache([] { g_keepUnmatchedSingles.reset(); });
        return true;
    }();
    (void)registered;
    return ZVSettingsAccess::isGeneralSettingOnCached(g_keepUnmatchedSingles,
                                                      "DisableIgnoringUnmatchedDiagramAggregateSingles");
}
} // namespace

IZVMergingGraphically::IZVMergingGraphically() = default;
IZVMergingGraphically::~IZVMergingGraphically() = default;

IZVMergingGraphically* IZVMergingGraphically::fromNode(IZVTreeNode* node)
{
    return dynamic_cast<IZVMergingGraphically*>(node);
}

IDObject* IZVMergingGraphically::getGraphicallyMergedElement()
{
    if (!m_record) return nullptr;
    CZeltaVineManager* manager = CZeltaVineManager::getGlobal();
    IDObject* element = manager ? manager->findMergedById(*m_record) : nullptr;
    if (!element) resetGraphicalMergeRecursive();
    return element;
}

void IZVMergingGraphically::setGraphicallyMergedElement(const IZVCmpObject& reference)
{
    setGraphicallyMergedObject(reference.getObject());
}

void IZVMergingGraphically::setGraphicallyMergedObject(IDObject* element)
{
    if (!element) {
        resetGraphicalMergeRecursive();
        return;
    }
    if (!m_record) m_record = std::make_unique<QlId>();
    *m_record = element->getId();
}

void IZVMergingGraphically::resetGraphicalMergeRecursive()
{
    m_record.reset();
    IZVTreeNode* node = getMergingNode();
    if (!node || !node->isChildrenBuilt()) return;
    IZVChildrenIterator it(node, IZVChildrenIterator::ChildrenAndLinks);
    for (IZVTreeNode* child = it.first(); child; child = it.next())
        if (IZVMergingGraphically* part = fromNode(child)) part->resetGraphicalMergeRecursive();
}

IDObject* IZVMergingGraphically::bindToMergedCounterpart(const IZVCmpObject& reference, bool skipForeignSingles)
{
    IDObject* element = reference.getObject();
    CZeltaVineManager* manager = CZeltaVineManager::getGlobal();
    if (!element || !manager) return nullptr;
    IDObject* counterpart = manager->findMergedCounterpart(element);
    if (skipForeignSingles && counterpart && !keepsUnmatchedSingles()) {
        IZVTreeNode* node = manager->IZVFactory::findNode(counterpart);
        if (node && !node->isPairNode() && node->getNodeElement() != element) counterpart = nullptr;
    }
    setGraphicallyMergedObject(counterpart);
    return counterpart;
}

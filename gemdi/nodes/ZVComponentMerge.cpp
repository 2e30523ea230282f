/*
 * Settles which component a merge writes into and which configuration stays active in it. A
 * component node first obtains its target from mergedComponentFor, and bindProjectComponent later
 * ties the finished component to the merge project. putActiveConfig turns a configuration name
 * into handles in the packed data, while reportExcludedActiveConfig tells the user when that
 * configuration is not part of the merge.
 */
#include "gemdi/nodes/ZVComponentMerge.h"

#include "gemdi/engine/tree/IZVChildrenIterator.h"
#include "gemdi/engine/tree/IZVTreeNode.h"
#include "gemdi/engine/manager/ZVStrings.h"
#include "gemdi/nodes/IZVProjectDouble.h"
#include "gemdi/nodes/ZVNodeSupport.h"
#include "gemdi/nodes/ZVProjectNodeLookup.h"
#include "gemdi/res/ZVStringTable.h"
#include "platform/repository/Metaclasses.h"
#include "platform/repository/PackedObject.h"
#include "platform/repository/QlCast.h"

namespace ZVComponentMerge {

std::string activeConfigName(const IDObject* component)
{
    return ZVNodeSupport::firstReferenceName(component, ZVStr::ConfigActive);
}

IDObject* mergedComponentFor(const IZVTreeNode& node, IDObject* first, IDObject* second, bool& projectComponent)
{
    // The flag stays false on the two early returns below. It becomes true even if the merge
    // project has no component yet, so true does not mean that an existing component was returned.
    projectComponent = false;
    IZVProjectDouble* projectNode = projectNodeOf(node, nullptr);
    IDObject* chosen = projectNode ? projectNode->getChosenComponent() : nullptr;
    // A choice that is neither first nor second belongs to some other component node, so this one
    // gets a separate new element.
    if (!chosen || (chosen != first && chosen != second)) return ZVNodeSupport::newElementLike(first);
    auto* project = qlCast<IProject>(projectNode->getMergedElement());
    if (!project) return ZVNodeSupport::newElementLike(first);
    projectComponent = true;
    if (IComponent* own = project->getComponent()) return own;
    // A merge project without a component takes the new one as its own.
    return ZVNodeSupport::newElementLike(first);
}

void bindProjectComponent(IDObject* merged)
{
    IProject* project = ZVNodeSupport::mergeProject();
    auto* component = qlCast<IComponent>(merged);
    if (project && component) project->setComponent(component);
}

void putActiveConfig(IZVTreeNode& node, PackedObject& packed, const std::string& fallback)
{
    // With fallback "Debug" and a row showing "Release", name becomes "Release", the included
    // child of that name is created, and the handles are written for it.
    std::string name = fallback;
    if (node.findAttributeIndex(ZVStr::ActiveConfig) >= 0) {
        node.getAttributeDisplayValue(name, ZVStr::ActiveConfig);
        // The row is taken out of the packed attributes because its value travels as handles. This
        // happens before the empty-name return, so an empty value still removes the row.
        packed.getNamesAndValuesAtt().remove(ZVStr::ActiveConfig);
    }
    if (name.empty()) return;
    // The configuration of that name must exist in the merge before its handle is taken.
    IZVChildrenIterator it(&node, IZVChildrenIterator::ChildrenOnly);
    for (IZVTreeNode* child = it.first(); child; child = it.next())
        if (child->isIncluded() && child->getName() == name) child->createMergedElement();
    node.putConfigurationHandles(packed, name);
}

bool reportExcludedActiveConfig(ICodeGenConfigInfo* config)
{
    if (!config) return false;
    IZVTreeNode* node = ZVNodeSupport::registeredNode(config);
    // A configuration without a registered node gives no message, since nothing shows that it was
    // left out.
    if (!node || node->isIncluded()) return false;
    auto* component = config->getOwnerByTypeRecursive<IComponent>();
    if (component && component->isUR()) return false;
    const std::string configName = config->name();
    const std::string componentName = component ? component->name() : std::string();
    ZVNodeSupport::reportInconsistency(ZVStringTable::format(29001, {configName, componentName}));
    return true;
}

} // namespace ZVComponentMerge

/*
 * Decides which elements are compared through collaboration nodes and gives the factory the
 * functions that build them. Registration hands over the element test together with both makers,
 * and installs the callback that ties a graphic-item node to the node of the element it shows. The
 * two settings read here are cached in file-level slots, which a callback registered with the
 * manager empties again. The other functions are stateless tests on elements and on decided
 * children.
 */
#include "gemdi/nodes/ZVCollaborationNodes.h"

#include <memory>
#include <optional>

#include "gemdi/engine/manager/CZeltaVineManager.h"
#include "gemdi/engine/manager/ZVSettingsAccess.h"
#include "gemdi/engine/manager/ZVStrings.h"
#include "gemdi/engine/matching/ZVGraphicMatching.h"
#include "gemdi/engine/tree/IZVChildrenIterator.h"
#include "gemdi/engine/tree/IZVFactory.h"
#include "gemdi/nodes/IZVCollaborationAggregateDouble.h"
#include "gemdi/nodes/IZVCollaborationAggregateSingle.h"
#include "gemdi/nodes/ZVCollaborationSettings.h"
#include "platform/repository/Metaclasses.h"
#include "platform/repository/QlCast.h"

namespace {
std::optional<bool> g_formalNameDisabled[ZVCollaborationSettings::ReaderCount];
std::optional<bool> g_displayExecutions;

// Resetting to an empty optional, not to false, is what makes the next query read the setting
// again.
void forgetSettings()
{
    for (auto& slot : g_formalNameDisabled) slot.reset();
    g_displayExecutions.reset();
}

std::unique_ptr<IZVTreeNode> makePair(IDObject* left, IDObject* right, IZVTreeNode* parent, IDObject* base,
                                      IZVTreeNode* collaborationNode)
{
    return std::make_unique<IZVCollaborationAggregateDouble>(left, right, parent, base, collaborationNode);
}

std::unique_ptr<IZVTreeNode> makeSingle(IDObject* element, std::uint32_t side, IZVTreeNode* parent, IDObject* base,
                                        IZVTreeNode* collaborationNode)
{
    return std::make_unique<IZVCollaborationAggregateSingle>(element, side, parent, base, collaborationNode);
}

// A graphic-item node is listed with the collaboration node of the element it shows.
void registerGraphicNode(IZVTreeNode* elementNode, IZVTreeNode* graphicNode)
{
    // An element node that is no collaboration part is passed over, so its graphic node is listed
    // nowhere by this call.
    if (IZVCollaborationAggregate* part = IZVCollaborationAggregate::fromNode(elementNode))
        part->addGraphicNode(graphicNode);
}
} // namespace

namespace ZVCollaborationSettings {
bool roleFormalNameDisabled(Reader reader)
{
    // A reader value outside the enum, ReaderCount included, falls back to slot 0, which keeps the
    // index inside the array.
    return ZVSettingsAccess::isGeneralSettingOnCached(g_formalNameDisabled[reader < ReaderCount ? reader : 0],
                                                      ZVStr::DisableClassifierRoleFormalName);
}

bool displayExecutionOccurrences()
{
    return ZVSettingsAccess::isGeneralSettingOnCached(g_displayExecutions, ZVStr::DisplayExecutionOccurrences);
}
} // namespace ZVCollaborationSettings

void registerCollaborationNodes()
{
    IZVFactory::installCollaborationMakers(isCollaborationAggregateElement, makePair, makeSingle);
    setGraphicNodeRegistrar(registerGraphicNode);
    // The static initializer runs once per process, so repeated registration does not add the
    // callback a second time.
    static const bool cached = [] {
        CZeltaVineManager::addProcessCache(forgetSettings);
        return true;
    }();
    (void)cached;
}

bool isCollaborationAggregateElement(IDObject* element, IZVTreeNode* parent)
{
    if (!element) return false;
    // This test comes before the parent check because a collaboration qualifies even without a
    // parent; each later rule depends on the parent.
    if (qlIsA<ICollaboration>(element)) return true;
    if (!parent || parent->isLinkNode()) return false;
    if (!qlIsA<ITag>(element) && IZVCollaborationAggregate::fromNode(parent)) return true;
    if (qlIsA<IAbsAnnotation>(element) || qlIsA<IAnchor>(element)) {
        IDObject* owner = parent->getNodeElement();
        return qlIsA<IMSC>(owner) || qlIsA<ICollaborationDiagram>(owner);
    }
    return false;
}

bool isCollaborationNotOperand(IDObject* element)
{
    return qlIsA<ICollaboration>(element) && !qlIsA<IInteractionOperand>(element);
}

bool isHiddenInteractionElement(IDObject* element, bool isLinkTarget)
{
    // The events at a message's ends; a message is an event of its own and shows.
    if (qlIsA<CollEvent>(element) && !qlIsA<IMessage>(element)) return true;
    // A link target is answered before the setting is consulted, so it is never hidden by this
    // branch.
    if (qlIsA<IExecutionOccurrence>(element))
        return !isLinkTarget && !ZVCollaborationSettings::displayExecutionOccurrences();
    return false;
}

bool areChildrenAllDecidedAs(IZVTreeNode* node, enumZVMergeSide decision)
{
    // A null node and a node without children both count as decided; the loop stops at the first
    // child that disagrees.
    if (!node) return true;
    IZVChildrenIterator it(node, IZVChildrenIterator::ChildrenOnly);
    for (IZVTreeNode* child = it.first(); child; child = it.next())
        if (!child->areAllChildrenDecidedAs(decision)) return false;
    return true;
}

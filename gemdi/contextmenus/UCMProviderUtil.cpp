/*
 * Shared helpers for context menu providers: they resolve references, test elements and project
 * settings, and bind dynamic commands. Most only read the model; registerBoundCommand changes the
 * current menu host. Reference lookup is the most involved, since in a merge project it may have
 * to fall back to the left or right project.
 */
#include "gemdi/contextmenus/UCMProviderUtil.h"

#include "gemdi/engine/manager/CZeltaVineManager.h"
#include "gemdi/engine/tree/IZVCmpObject.h"
#include "gemdi/engine/tree/IZVTreeNode.h"
#include "gemdi/res/ZVStringTable.h"
#include "platform/graphics/CGIChart.h"
#include "platform/fx/IEnvironmentInterface.h"
#include "platform/repository/IDObject.h"
#include "platform/repository/IProject.h"
#include "platform/repository/IUCMProvider.h"
#include "platform/repository/IUnit.h"
#include "platform/repository/Metaclasses.h"

IDObject* UCMProviderUtil::referenced(const IDObject& from, std::string_view name)
{
    if (IDObject* target = from.getRefObject(name)) return target;
    const std::vector<IHandle>* refs = from.findRefs(name);
    CZeltaVineManager* manager = CZeltaVineManager::getGlobal();
    IProject* merge = manager ? manager->getMergeProject() : nullptr;
    // The fallback applies only to elements of the merge project that hold a stored handle for the
    // name; elsewhere an unresolved reference stays null.
    if (!refs || refs->empty() || !merge || from.GetMyProject() != merge) return nullptr;
    IProject* left = manager->getLeftProject();
    IProject* right = manager->getRightProject();
    // The side of the diagram's decision, found through the diagram's counterpart in the left.
    const IUnit* unit = from.getSaveUnit();
    IDObject* leftDiagram = unit && left ? left->findById(unit->getID()) : nullptr;
    const IZVTreeNode* node = leftDiagram ? manager->findNode(IZVCmpObject(leftDiagram)) : nullptr;
    // With a node, its decision picks the side. Without one, a diagram found in the left project
    // means left, and one not found there means right.
    const bool rightTaken = node ? node->getMergeDecision() == enumZVMergeSide::TakeRight : !leftDiagram;
    IProject* side = rightTaken ? right : left;
    // Only the first stored handle is followed, by its id, so the result belongs to the chosen
    // side's project and not to the merge project.
    return side ? side->findById(refs->front().getId()) : nullptr;
}

bool UCMProviderUtil::isNetworkPortPart(const IDObject* element)
{
    const auto* part = dynamic_cast<const IPart*>(element);
    return part && (part->getStereotypeByName("inNetworkPort") || part->getStereotypeByName("outNetworkPort"));
}

bool UCMProviderUtil::fragmentSimulationOffered(const IProject& project)
{
    // The SysML profile is enough by itself; the property is read only for projects without it. A
    // missing environment does not block the offer.
    if (!project.isContainProfile("SysML") &&
        !propertyBool(project.getConfiguration(), "Animation", "General", "EnableFragmentSimulation"))
        return false;
    IEnvironmentInterface* environment = IEnvironmentInterface::Instance();
    return !(environment && environment->blocksFragmentSimulation());
}

unsigned UCMProviderUtil::registerBoundCommand(const std::string& key, IDObject* target)
{
    // The host pointer is used directly, so g_currentUCMProvider must be set before this call.
    const unsigned id = g_currentUCMProvider->registerDynamicCommand(key);
    // The target is bound under the low 16 bits only, while the caller gets the full id: 0x18005
    // is bound as 0x8005.
    g_currentUCMProvider->setDynamicCommandTarget(id & 0xFFFFu, target);
    return id;
}

IStateChart* UCMProviderUtil::statechartOf(const CGIChart* chart)
{
    const auto* diagram = chart ? dynamic_cast<const IStateChartDiagram*>(chart->getDiagram()) : nullptr;
    return diagram ? diagram->getItsStateChart() : nullptr;
}

bool UCMProviderUtil::aggregatesSavedUnit(const IDObject& unit)
{
    // Flags before types: most children of a large package are plain units without children.
    for (const auto& child : unit.aggregates()) {
        const bool saved = child->hasFlag(UnitFlags::SavedUnit);
        // An unsaved child without children can neither match nor lead to a match, so it is
        // dropped before its metaclass is asked for. Non-unit children are not descended into
        // either.
        if (!saved && child->aggregates().empty()) continue;
        if (!child->metaClass().isUnit) continue;
        if (saved || aggregatesSavedUnit(*child)) return true;
    }
    return false;
}

std::string UCMProviderUtil::formatted(unsigned stringId, std::string_view argument)
{
    return ZVStringTable::format(stringId, {argument});
}

/*
 * Implements the graphics side of diagram comparison and merging: it classifies and names diagram
 * items, finds their model elements, and copies, deletes or aligns items in charts. Methods take
 * plain IDObject pointers and find the concrete type by dynamic_cast, so null or an object of
 * another kind gets a defined answer instead of an error. Shared state is small: a cached list of
 * excluded type names, tied to the manager's serial, and the lookup callbacks that cloning uses to
 * reach the merged diagram, elements and items. Sequence diagrams get extra handling for
 * lifelines, message executions and ids.
 */
#include "gemdi/diagrams/CZVCGIFasadeImplementation.h"

#include <algorithm>

#include "gemdi/diagrams/ZVElementTypeNames.h"
#include "gemdi/engine/manager/CZVProjectSwitchGuard.h"
#include "gemdi/engine/manager/CZeltaVineManager.h"
#include "gemdi/engine/manager/ZVEngineUtils.h"
#include "gemdi/engine/manager/ZVSettingsAccess.h"
#include "gemdi/engine/manager/ZVStrings.h"
#include "gemdi/engine/tree/IZVCmpObject.h"
#include "gemdi/engine/tree/IZVTreeNode.h"
#include "platform/graphics/CGIChart.h"
#include "platform/graphics/CGIItems.h"
#include "platform/repository/INObject.h"
#include "platform/repository/IPN.h"
#include "platform/repository/Metaclasses.h"

namespace {
// Inclusive bound: archive version 60000 already skips the excluded-types list, 59999 still
// consults it.
constexpr int kFirstVersion6Archive = 60000;
constexpr unsigned kGraphicalElementText = 49781;

IDObject* modelObjectOf(const CGIObject* item)
{
    const IHandle* handle = item->getModelHandle();
    return handle ? handle->doGetObject() : nullptr;
}

// The name of the class a class box shows: its element's, or the box's own without one.
std::string boxClassName(const CGIObject* box)
{
    if (auto* cls = dynamic_cast<INObject*>(modelObjectOf(box))) return cls->getName();
    return box->getName();
}

// The root is the first state directly in the statechart that has no parent state; null when there
// is none.
IState* rootStateOf(const IStateChart* statechart)
{
    for (auto& a : statechart->aggregates())
        if (auto* s = dynamic_cast<IState*>(a.get()); s && !s->getParent()) return s;
    return nullptr;
}

// Gives other the id of source, or source the id of other when other's project refuses it.
void shareId(IDObject* source, IDObject* other)
{
    if (!setElementId(other, source->getID())) setElementId(source, other->getID());
}

CGIObject* chartRootOf(IMSC* diagram)
{
    CGIMscChart* chart = getSequenceChart(diagram);
    return chart ? chart->GetRoot() : nullptr;
}

IDObject* diagramOf(const CGIObject* item)
{
    CGIChart* chart = item->GetChart();
    return chart ? chart->getOwner() : nullptr;
}
} // namespace

// Both casts must succeed, so null, another kind of diagram, or a sequence diagram without such a
// chart all give null.
CGIMscChart* getSequenceChart(IDObject* object)
{
    auto* diagram = dynamic_cast<IMSC*>(object);
    return diagram ? dynamic_cast<CGIMscChart*>(getChartOf(diagram)) : nullptr;
}

// The single instance is built on the first call, and later calls return the same object with its
// cache and lookups.
CZVCGIFasadeImplementation& CZVCGIFasadeImplementation::install()
{
    static CZVCGIFasadeImplementation instance;
    return instance;
}

// Commas, semicolons and spaces all separate, and runs of them produce no empty names: "A, B;;C"
// gives A, B and C.
std::vector<std::string> CZVCGIFasadeImplementation::splitExcludedTypes(std::string_view value)
{
    std::vector<std::string> names;
    std::size_t pos = 0;
    while ((pos = value.find_first_not_of(",; ", pos)) != std::string_view::npos) {
        // The last name has no separator after it, so the search returns npos and min cuts it to
        // the text size; the next search then ends the loop.
        const std::size_t end = std::min(value.find_first_of(",; ", pos), value.size());
        names.emplace_back(value.substr(pos, end - pos));
        pos = end;
    }
    return names;
}

// The returned reference is to the member list, which a later call may refill, so do not keep it
// across calls.
const std::vector<std::string>& CZVCGIFasadeImplementation::excludedTypes()
{
    CZeltaVineManager* manager = CZeltaVineManager::getGlobal();
    // The list is reused while the manager's serial stays the same. Without a manager there is
    // nothing to check it against, so the setting is read again on each call.
    if (manager && manager->getSerial() == m_excludedFor) return m_excluded;
    std::string value;
    if (manager)
        value = manager->getStringProperty(IPN::ZeltaVine, ZVStr::Suppressions, ZVStr::ExcludeGraphTypesVLess6);
    else
        ZVSettingsAccess::getStringProperty(nullptr, value, IPN::ZeltaVine, ZVStr::Suppressions,
                                            ZVStr::ExcludeGraphTypesVLess6);
    m_excluded = splitExcludedTypes(value);
    m_excludedFor = manager ? manager->getSerial() : 0;
    return m_excluded;
}

void CZVCGIFasadeImplementation::doAlignLifelines(IZVTreeNode* node)
{
    if (!node) return;
    CGIMscChart* left = getSequenceChart(node->getLeftElement());
    CGIMscChart* right = getSequenceChart(node->getRightElement());
    if (!left || !right) return;
    const int leftBottom = left->getLifelinesBottomY();
    const int rightBottom = right->getLifelinesBottomY();
    // Only the shorter chart is changed, by the difference: with bottoms at 400 and 550 the left
    // chart is extended by 150. Equal bottoms change nothing.
    if (leftBottom < rightBottom)
        left->extendLifelines(rightBottom - leftBottom);
    else if (rightBottom < leftBottom)
        right->extendLifelines(leftBottom - rightBottom);
}

bool CZVCGIFasadeImplementation::doSameCompartmentName(IDObject* a, IDObject* b)
{
    auto* ca = dynamic_cast<CGICompartment*>(a);
    auto* cb = dynamic_cast<CGICompartment*>(b);
    return ca && cb && ca->GetName() == cb->GetName();
}

void CZVCGIFasadeImplementation::doSetModelObject(IDObject* item, IDObject* element)
{
    if (auto* gi = dynamic_cast<CGIObject*>(item)) gi->SetModelObject(element);
}

// Execution occurrences are ruled out first, then reflector items with a nonzero status.
// Everything else passes, including null and objects that are not graphics.
bool CZVCGIFasadeImplementation::doIsMergeableGraphic(IDObject* object)
{
    if (dynamic_cast<CGIMscExecutionOccurrence*>(object)) return false;
    if (auto* reflector = dynamic_cast<IGIReflectorInterface*>(object)) return reflector->getReflectorStatus() == 0;
    return true;
}

// The want flags act on the model as well as on the results: a wanted execution that is missing is
// created, and an existing unwanted one has its graphic deleted. All four outputs are set on every
// path, to null when the object is not a sequence message.
void CZVCGIFasadeImplementation::doGetMessageExecutions(IDObject* message, bool wantSource, IDObject*& sourceExec,
                                                        IDObject*& targetExec, bool wantTarget,
                                                        IDObject*& sourceGraphic, IDObject*& targetGraphic)
{
    sourceExec = targetExec = nullptr;
    auto* item = dynamic_cast<CGIMscMessage*>(message);
    if (!item) {
        sourceGraphic = targetGraphic = nullptr;
        return;
    }
    if (auto* model = dynamic_cast<IMessage*>(item->GetModelObject())) {
        sourceExec = model->GetSourceExec();
        targetExec = model->GetTargetExec();
        if ((wantSource && !sourceExec) || (wantTarget && !targetExec)) {
            // This call may add executions, so both are read again afterwards; the values read
            // before it would still be null.
            item->AddExecutionOccurrences(true);
            sourceExec = model->GetSourceExec();
            targetExec = model->GetTargetExec();
        }
    }
    // The graphics are read after the step above so that newly added ones are included.
    IDObject* sourceItem = item->GetSourceExec();
    IDObject* targetItem = item->GetTargetExec();
    // Deletion depends on the model's execution: if the model has none, a graphic the message
    // still reports is left alone and returned.
    if (sourceExec && !wantSource) {
        doDeleteGraphic(sourceItem);
        // Both pointers are cleared so that the caller never receives the deleted graphic or its
        // execution.
        sourceItem = nullptr;
        sourceExec = nullptr;
    }
    if (targetExec && !wantTarget) {
        doDeleteGraphic(targetItem);
        targetItem = nullptr;
        targetExec = nullptr;
    }
    sourceGraphic = sourceItem;
    targetGraphic = targetItem;
}

// Places a counterpart of the compared object in the merged diagram's chart. It returns null when
// the object is empty or is no diagram item, or when the merged diagram, its chart or a source
// cannot be found.
IDObject* CZVCGIFasadeImplementation::doCloneGraphicIntoMergedChart(const IZVCmpObject& compared)
{
    if (compared.isEmpty()) return nullptr;
    auto* item = dynamic_cast<CGIObject*>(compared.getObject());
    IDObject* comparedDiagram = item ? diagramOf(item) : nullptr;
    IDObject* merged = comparedDiagram && m_lookups.targetDiagram ? m_lookups.targetDiagram(comparedDiagram) : nullptr;

    IDObject* source = nullptr;
    // The merged model element is preferred as the source, so the new item shows the element
    // already in the merge; without one, the compared object itself is resolved.
    if (IDObject* element = doGetModelObject(compared.getObject()); element && m_lookups.mergedElement)
        source = m_lookups.mergedElement(element);
    if (!source) source = compared.resolveObject(nullptr);
    if (!merged || !source) return nullptr;
    CGIChart* chart = getChartOf(merged);
    if (!chart) return nullptr;

    CGIObject* made = nullptr;
    IDObject* result = nullptr;
    // A source that is itself a graphic is copied, while a model element has the chart create a
    // fitting item for it.
    if (dynamic_cast<CGIObject*>(source)) {
        made = dynamic_cast<CGIObject*>(IZVTreeNode::copyElementInOwnProject(source));
        if (!made) return nullptr;
        result = made;
    } else {
        made = chart->CreateItemFor(source);
        result = made;
    }
    if (!made) return result;
    made->SetItsChart(chart);
    // The parent is set only when the compared item's parent has a merged counterpart that can
    // hold children; otherwise this step leaves the parent unchanged.
    if (CGIObject* parent = item ? item->GetParent() : nullptr; parent && m_lookups.mergedItem)
        if (auto* mergedParent = dynamic_cast<CGIParent*>(m_lookups.mergedItem(parent)))
            made->SetParent(mergedParent);
    // PostCreate comes last, once the chart and any parent are in place.
    made->PostCreate();
    return result;
}

// Null, objects that are not graphics and items without a chart are ignored, so callers can pass
// an optional graphic unchecked. Removal goes through the chart, which takes a list even for one
// item.
void CZVCGIFasadeImplementation::doDeleteGraphic(IDObject* object)
{
    auto* item = dynamic_cast<CGIObject*>(object);
    CGIChart* chart = item ? item->GetChart() : nullptr;
    if (!chart) return;
    CListGIObject items{item};
    chart->DeleteItems(items);
}

void CZVCGIFasadeImplementation::doSyncSequenceChartIds(IDObject* first, IDObject* second, IDObject* third)
{
    // The first diagram is the source of the ids; when it is null the second takes its place and
    // there is no other diagram to pair with it.
    IDObject* sourceDiagram = first ? first : second;
    IDObject* otherDiagram = first ? second : nullptr;
    auto* source = dynamic_cast<IMSC*>(sourceDiagram);
    ICollaboration* sourceCollaboration = source ? source->getCollaboration() : nullptr;
    if (!sourceCollaboration || !getSequenceChart(source)) return;
    CGIObject* sourceRoot = chartRootOf(source);

    if (auto* other = dynamic_cast<IMSC*>(otherDiagram)) {
        // The guard is built on this diagram's project and lives to the end of the block, so it
        // covers the collaboration and the chart root alike.
        CZVProjectSwitchGuard guard(other->GetMyProject());
        if (ICollaboration* collaboration = other->getCollaboration()) {
            shareId(sourceCollaboration, collaboration);
            CGIObject* otherRoot = chartRootOf(other);
            if (sourceRoot && otherRoot) shareId(sourceRoot, otherRoot);
        }
    }
    // This must follow the pairing above: shareId may have changed the source's own id, and the
    // merged diagram has to take the final one. Here ids are copied one way only.
    if (auto* merged = dynamic_cast<IMSC*>(third)) {
        CZVProjectSwitchGuard guard(merged->GetMyProject());
        if (ICollaboration* collaboration = merged->getCollaboration())
            collaboration->qlxSetId(sourceCollaboration->getID());
        if (CGIObject* root = chartRootOf(merged); root && sourceRoot) root->qlxSetId(sourceRoot->getID());
    }
}

IDObject* CZVCGIFasadeImplementation::doGetModelObject(IDObject* object)
{
    auto* item = dynamic_cast<CGIObject*>(object);
    return item ? modelObjectOf(item) : nullptr;
}

// Tries the item's name, then an arrow's GetRpn text, then the name of its element type, and last
// a class name in parentheses. An object that is not a graphic gets its user class name, and null
// gives empty text.
void CZVCGIFasadeImplementation::doGetGraphicName(std::string& out, IDObject* object)
{
    out.clear();
    if (!object) return;
    auto* item = dynamic_cast<CGIObject*>(object);
    if (!item) {
        out = object->getUsrClassName();
        return;
    }
    out = item->getName();
    if (auto* arrow = dynamic_cast<CGIArrow*>(item); out.empty() && arrow) out = arrow->GetRpn();
    if (!out.empty()) return;
    if (item->hasElementType()) {
        getElementTypeName(item->getElementType(), out);
        return;
    }
    // An item of no particular kind is named by the kind of what it shows, else by its class.
    const IDObject* shown = modelObjectOf(item);
    // If the shown element's user class name is "Class", for example, the result is "(Class)".
    out = "(" + (shown ? shown->getUsrClassName() : item->getUsrClassName()) + ")";
}

IDObject* CZVCGIFasadeImplementation::doFindStateChartGraphic(IDObject* object)
{
    auto* diagram = dynamic_cast<IStateChartDiagram*>(object);
    IStateChart* statechart = diagram ? diagram->getItsStateChart() : nullptr;
    IState* root = statechart ? rootStateOf(statechart) : nullptr;
    if (!root) return nullptr;
    // The match is made on the item's core object, so the result is the graphic standing for the
    // root state itself and not for a state inside it.
    for (IDObject* o : diagram->getAggregatesToResolve(0))
        if (auto* item = dynamic_cast<CGIObject*>(o); item && item->GetCoreObject() == root) return item;
    return nullptr;
}

// Yields the loaded resource text alone, or that text, a colon and the user class name of the
// shown element when there is one.
void CZVCGIFasadeImplementation::doGetGraphicDescription(std::string& out, IDObject* object)
{
    out = ZVSettingsAccess::loadResString(kGraphicalElementText);
    auto* item = dynamic_cast<CGIObject*>(object);
    if (IDObject* element = item ? modelObjectOf(item) : nullptr) {
        out += ": ";
        out += element->getUsrClassName();
    }
}

// True means no difference was established: it is also the answer when either object is not a
// graphic or when no manager exists.
bool CZVCGIFasadeImplementation::doHaveSameCompareNode(IDObject* a, IDObject* b)
{
    auto* ia = dynamic_cast<CGIObject*>(a);
    auto* ib = dynamic_cast<CGIObject*>(b);
    if (!ia || !ib) return true;
    auto* ea = dynamic_cast<INObject*>(modelObjectOf(ia));
    auto* eb = dynamic_cast<INObject*>(modelObjectOf(ib));
    // Without a named element on both sides no node can be looked up, so the items match only if
    // both lack one.
    if (!ea || !eb) return !ea && !eb;
    CZeltaVineManager* manager = CZeltaVineManager::getGlobal();
    if (!manager) return true;
    // Nodes are compared by address, so two different elements match when they share a node, and
    // also when findNode gives null for both.
    return manager->findNode(IZVCmpObject(ea)) == manager->findNode(IZVCmpObject(eb));
}

// An object that is not a graphic counts as having no model object, so true does not prove that it
// is a diagram item.
bool CZVCGIFasadeImplementation::doHasNoModelObject(IDObject* object)
{
    auto* item = dynamic_cast<CGIObject*>(object);
    return !item || !modelObjectOf(item);
}

bool CZVCGIFasadeImplementation::doIsGraphic(IDObject* object) { return dynamic_cast<CGIObject*>(object) != nullptr; }

// Charts themselves and boxes of the top-level class are ruled out first, whatever the archive
// version; the excluded-types setting then applies to older archives only.
bool CZVCGIFasadeImplementation::doIsComparableGraphic(IDObject* object)
{
    if (!object || dynamic_cast<CGIChart*>(object)) return false;
    if (auto* box = dynamic_cast<CGIBasicClass*>(object)) {
        const std::string name = boxClassName(box);
        if (name == IPN::TopLevelClass) return false;
        // In a composite class box the top-level name may also carry the object's UR mark in
        // front, so that joined form is tested too.
        if (dynamic_cast<CGICompositeClass*>(object) && name == std::string(object->getURMark()) + IPN::TopLevelClass)
            return false;
    }
    if (object->getArchiveVersion() >= kFirstVersion6Archive) return true;
    const std::vector<std::string>& excluded = excludedTypes();
    return std::find(excluded.begin(), excluded.end(), object->getUsrClassName()) == excluded.end();
}

// Accepts the model transition as well as the graphic that draws one, so callers can pass either.
bool CZVCGIFasadeImplementation::doIsTransitionGraphic(IDObject* object)
{
    return dynamic_cast<ITransition*>(object) || dynamic_cast<CGITrans*>(object);
}

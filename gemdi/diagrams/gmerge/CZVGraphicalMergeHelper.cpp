// The graphical merge of one selected graphic item: what the frame's commands and the popup
// entries ask, and the merge itself with the sequence chart's tidy-ups and placement.
#include "gemdi/diagrams/gmerge/CZVGraphicalMergeHelper.h"

#include "gemdi/diagrams/gmerge/CZVDiagramUndoRecord.h"

#include <charconv>
#include <optional>
#include <string>

#include "gemdi/engine/manager/CZVProjectSwitchGuard.h"
#include "gemdi/engine/manager/CZVUndoGuard.h"
#include "gemdi/engine/manager/CZeltaVineManager.h"
#include "gemdi/engine/manager/ZVSettingsAccess.h"
#include "gemdi/engine/tree/IZVCmpObject.h"
#include "gemdi/nodes/IZVCGIObject.h"
#include "gemdi/nodes/IZVCollaborationAggregate.h"
#include "gemdi/nodes/IZVDiagramAbs.h"
#include "gemdi/nodes/IZVDiagramAbsDouble.h"
#include "gemdi/nodes/IZVDiagramGraphics.h"
#include "platform/graphics/CGIChart.h"
#include "platform/repository/Metaclasses.h"

namespace {

// Empty until the setting is first asked for; emptying it again makes the next question read the
// setting anew.
std::optional<bool> g_newSDMergeDisabled;

void forgetSettings() { g_newSDMergeDisabled.reset(); }

// Sets the flag for its scope and clears it however the scope ends.
class CZVScopedFlag {
public:
    // The destructor sets the flag to false rather than to its former value, so two scopes on one
    // flag must not be nested: the inner one would clear it for the rest of the outer one.
    CZVScopedFlag(bool& flag, bool on) : m_flag(flag) { m_flag = on; }
    ~CZVScopedFlag() { m_flag = false; }
    CZVScopedFlag(const CZVScopedFlag&) = delete;
    CZVScopedFlag& operator=(const CZVScopedFlag&) = delete;

private:
    bool& m_flag;
};

// Any number other than 1 or 2 gives None, which is how side 0 becomes an exclusion in merge().
enumZVMergeSide decisionOf(int side)
{
    return side == 1 ? enumZVMergeSide::TakeLeft : side == 2 ? enumZVMergeSide::TakeRight : enumZVMergeSide::None;
}

// The repository keeps a state's type as text; a number there is the type value.
bool hasStateTypeZero(const IDObject* element)
{
    const auto* state = dynamic_cast<const ISCNode*>(element);
    if (!state) return false;
    const std::string type = state->getStateType();
    int value = -1;
    const auto [end, error] = std::from_chars(type.data(), type.data() + type.size(), value);
    // The whole text must be a number: "0" and "00" pass, while "0x" stops before the end and an
    // empty text gives an error, so both answer false.
    return error == std::errc() && end == type.data() + type.size() && value == 0;
}

} // namespace

CZVGraphicalMergeHelper::CZVGraphicalMergeHelper(std::unique_ptr<IZVMergeTargetView> view)
    : m_ownedView(std::move(view))
{
    m_view = m_ownedView.get();
    if (!m_view) return;
    CZeltaVineManager* manager = CZeltaVineManager::getGlobal();
    const std::vector<CGIObject*> selected = m_view->GetSelectedGIObjects();
    // With no item or several items selected, item and node stay null, and the questions about
    // merging and excluding all answer false.
    if (selected.size() == 1 && manager) {
        m_item = selected.front();
        m_node = dynamic_cast<IZVCGIObject*>(manager->findNode(static_cast<IDObject*>(m_item)));
        if (m_node) {
            // A state below a parent of type 0 is not excluded on its own; one not merged yet
            // stands for its parent's only graphic item.
            auto* state = dynamic_cast<IState*>(m_item->GetModelObject());
            IDObject* parent = state ? state->getParent() : nullptr;
            // Example: a state not merged yet, below a parent of type 0 with one graphic item,
            // ends with m_excludable true and m_node set to the node of the parent's item, while
            // m_item is still the selected state. With two graphic items the parent is not used,
            // and m_excludable stays false.
            if (parent && hasStateTypeZero(parent)) {
                m_excludable = false;
                IZVCollaborationAggregate* own = IZVCollaborationAggregate::fromNode(manager->findNode(state));
                if (own && !own->getGraphicallyMergedElement()) {
                    IZVCollaborationAggregate* up = IZVCollaborationAggregate::fromNode(manager->findNode(parent));
                    const CListOfZVTreeNodes* graphics = up ? up->getGraphicNodes() : nullptr;
                    if (graphics && graphics->size() == 1) {
                        m_excludable = true;
                        m_node = dynamic_cast<IZVCGIObject*>(*graphics->begin());
                    }
                }
            }
        }
    }
    IDObject* diagram = m_view->GetCoreDiagram();
    if (!diagram || !manager) return;
    // The view already shows a diagram of the merge project, so it is its own target and
    // m_ownedTargetView stays empty.
    if (diagram->GetMyProject() == manager->getMergeProject()) {
        m_targetView = m_view;
        return;
    }
    IZVTreeNode* entry = manager->findNode(diagram);
    auto* pair = dynamic_cast<IZVDiagramAbsDouble*>(entry);
    // The diagram's node is either the pair itself or a graphics node owned by the pair; only the
    // pair knows the merged diagram.
    if (!pair)
        if (auto* graphics = dynamic_cast<IZVDiagramGraphics*>(entry))
            pair = dynamic_cast<IZVDiagramAbsDouble*>(graphics->getOwnerNode());
    IDObject* merged = pair ? pair->getMergedDiagram() : nullptr;
    // Without a merged diagram m_targetView stays null, which makes canMerge() false and merge()
    // return early.
    if (!merged) return;
    m_ownedTargetView = m_view->findDiagramView(merged);
    m_targetView = m_ownedTargetView.get();
}

bool CZVGraphicalMergeHelper::canMerge() const
{
    // The qualified name calls the base class's rule even where the node's class overrides it;
    // canMergeFromSide() makes the virtual call instead.
    return m_view && m_targetView && m_item && m_node && m_node->IZVCGIObject::canMergeGraphicallyFrom(enumZVMergeSide::None);
}

bool CZVGraphicalMergeHelper::canMergeFromSide(int side) const
{
    return m_view && m_targetView && m_item && m_node && m_node->canMergeGraphicallyFrom(decisionOf(side));
}

bool CZVGraphicalMergeHelper::hasCounterpart() const { return m_node && m_node->getGraphicallyMergedElement(); }

// Asks m_node, which may be the parent's item after the state rule, so it is that item's
// counterpart that counts.
bool CZVGraphicalMergeHelper::isExcludable() const { return hasCounterpart() && m_excludable; }

bool CZVGraphicalMergeHelper::isNewSDGraphicalMergeDisabled()
{
    // The static makes the registration happen once, however often the setting is asked for.
    static const bool registered = [] {
        CZeltaVineManager::addProcessCache(forgetSettings);
        return true;
    }();
    (void)registered;
    return ZVSettingsAccess::isGeneralSettingOnCached(g_newSDMergeDisabled, "DisableNewSDGraphicalMerge");
}

void CZVGraphicalMergeHelper::merge(int side)
{
    CZeltaVineManager* manager = CZeltaVineManager::getGlobal();
    // Declared before the undo guard and therefore destroyed after it, so the merge project is
    // still switched in when the transaction closes.
    CZVProjectSwitchGuard project(manager ? manager->getMergeProject() : nullptr);
    if (!m_targetView || !m_node) return;
    IDObject* diagram = m_targetView->GetCoreDiagram();
    if (!dynamic_cast<IVeryAbsDiagram*>(diagram)) return;
    CGIChart* chart = m_targetView->getChart();
    if (!chart) return;
    // One transaction for the copy and every change of the chart after it, so Undo takes the
    // whole merge back.
    CZVUndoGuard undo;
    IZVCmpObject element;
    m_node->getElement(element);
    IZVDiagramAbs* compared = IZVDiagramAbs::findForElement(element);
    // Must be built inside the transaction and before the first change to the chart: what the
    // diagram holds now is how finish() tells the placed elements from the old ones. Without a
    // compared diagram the node is null, and only the diagram's elements are recorded.
    CZVDiagramUndoRecord undoRecord(diagram, compared ? compared->getNode() : nullptr);
    // Layout stays off while the copy is made and tidied up; each path below turns it on again.
    chart->disableLayoutManagers();
    auto* sequence = dynamic_cast<CGIMscChart*>(chart);
    // Asked before the copy is made, since afterwards the chart could hold a record for the same
    // element because of the copy itself.
    const bool shown = sequence && isShownInMergedChart(sequence, m_item);
    if (shown) m_alreadyInMergedChart = 1;
    CGIObject* newItem = nullptr;
    {
        // This inner scope ends the nested guard and clears the flag right after the copy, so the
        // tidy-ups and the placement run without the flag.
        CZVUndoGuard copy;
        CZVScopedFlag placed(g_itemAlreadyInMergedChart, shown);
        // The result is null when the merge yields no graphic item; the notification and the
        // scrolling are then skipped, but the tidy-ups still run.
        newItem = dynamic_cast<CGIObject*>(m_node->mergeGraphically(decisionOf(side)));
    }
    if (newItem) chart->notifyNewItem(newItem);
    if (sequence) {
        applySequenceChartFixups(sequence);
        // Placement runs with the layout managers on and the view refreshed. It moves items, so
        // the tidy-ups are repeated afterwards. When the setting disables placement, the chart
        // keeps the result of the first tidy-up and m_alreadyInMergedChart keeps its value.
        if (!isNewSDGraphicalMergeDisabled()) {
            chart->enableLayoutManagers(true);
            m_targetView->sendRefresh();
            if (newItem) m_targetView->EnsureVisibility(newItem);
            placeMergedItem(newItem, std::uint32_t(side));
            applySequenceChartFixups(sequence);
            m_targetView->sendRefresh();
            m_alreadyInMergedChart = 0;
        }
    }
    // Charts that are not sequence charts, and sequence charts without placement, get their layout
    // managers back only here.
    chart->enableLayoutManagers(true);
    // Has to follow the last change to the chart, so that elements added by the tidy-ups or the
    // placement are recorded as created too.
    undoRecord.finish();
    m_targetView->sendRefresh();
    if (newItem) m_targetView->EnsureVisibility(newItem);
}

void CZVGraphicalMergeHelper::applySequenceChartFixups(CGIMscChart* chart)
{
    if (!chart) return;
    // Runs before and again after placement, so each step has to cope with a chart that is already
    // tidied up.
    chart->adjustPartitionLinesIfNecessary();
    chart->adjustLifelinesIfNecessary();
    chart->AdjustExecutionOccurrences();
    chart->MergeExecutionOccurrences();
    chart->Populate();
}

bool CZVGraphicalMergeHelper::isShownInMergedChart(CGIMscChart* chart, CGIObject* item)
{
    if (!chart || !item) return false;
    ZVSDElementList records;
    // Null for the events: only the element records are needed here.
    collectSequenceElements(chart, &records, nullptr);
    IZVTreeNode* node = elementNodeOf(item);
    // Compares comparison nodes, not graphic items, because the item may belong to a compared
    // diagram and the record to the merged one. An item without a node counts as not shown.
    return node && records.findByNode(node);
}

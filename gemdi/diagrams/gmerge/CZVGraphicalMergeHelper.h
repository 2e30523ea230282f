#pragma once
// The graphical merge of the one graphic item selected in a diagram view: built for one frame
// callback, it answers whether and how the item can be taken into the merged diagram and takes
// it; in a sequence diagram it then places the copy in the order of the events.
#include <cstdint>
#include <memory>
#include <optional>
#include <unordered_map>

#include "gemdi/diagrams/gmerge/IZVMergeTargetView.h"
#include "gemdi/diagrams/gmerge/ZVSDElement.h"
#include "gemdi/diagrams/gmerge/ZVSDElementE.h"

class CGIChart;
class CGIMscChart;
class CGIObject;
class IDObject;
class IObIterator;
class IZVCGIObject;
class IZVTreeNode;

class CZVGraphicalMergeHelper {
public:
    // For the view (null when the window is no graphic-editor view): the single selected item,
    // its node (after the state rule) and the view that shows the merged diagram.
    explicit CZVGraphicalMergeHelper(std::unique_ptr<IZVMergeTargetView> view);
    ~CZVGraphicalMergeHelper() = default;
    CZVGraphicalMergeHelper(const CZVGraphicalMergeHelper&) = delete;
    CZVGraphicalMergeHelper& operator=(const CZVGraphicalMergeHelper&) = delete;

    // View, target view, item and node are there and the node's own base rule lets it merge.
    bool canMerge() const;
    // The same presences, then the node's rule for side (1 left, 2 right).
    bool canMergeFromSide(int side) const;
    // The item has been merged graphically before.
    bool hasCounterpart() const;
    bool isExcludable() const;
    // Takes the item from side (1 left, 2 right; 0 excludes it) into the merged diagram.
    void merge(int side);
    // The sequence chart's tidy-ups, then Populate.
    void applySequenceChartFixups(CGIMscChart* chart);
    // The chart already has a record for the item's element.
    bool isShownInMergedChart(CGIMscChart* chart, CGIObject* item);
    // General::DisableNewSDGraphicalMerge, read once per process.
    static bool isNewSDGraphicalMergeDisabled();

    CGIObject* getItem() const { return m_item; }
    IZVCGIObject* getNode() const { return m_node; }
    IZVMergeTargetView* getView() const { return m_view; }
    IZVMergeTargetView* getTargetView() const { return m_targetView; }

    // ---- Sequence charts: snapshots, placement of a merged item, re-layout ----

    // The three node lookups: of an object (through the tree, then the registry), of a graphic
    // item itself, and of a graphic item's model element (falling back to the item's registry entry).
    static IZVTreeNode* nodeOfObject(IDObject* object);
    static IZVTreeNode* ownNodeOf(CGIObject* item);
    static IZVTreeNode* elementNodeOf(CGIObject* item);

    // Fills the records (and, when events is given, the events) of chart.
    void collectSequenceElements(CGIMscChart* chart, ZVSDElementList* elements, ZVSDElementEList* events);
    // The same from a walk over collaboration events (CollEvent objects), with the chart's items.
    void collectSequenceElementsFrom(IObIterator& walk, CGIChart* chart, ZVSDElementList* elements,
                                     ZVSDElementEList* events);

    // Moves a merged item of a sequence chart between the events around it in its source chart.
    void placeMergedItem(CGIObject* newItem, std::uint32_t side);
    // Steps of placeMergedItem once both charts are known (they must differ).
    void placeBetweenCharts(CGIObject* newItem, CGIMscChart* mergedChart, CGIMscChart* sourceChart);
    // Maps the merge project's counterparts of node's children to their nodes.
    void fillCounterpartMap(IZVTreeNode* node);
    // The nearest event before / after the item in source that merged has too: an event of merged.
    ZVSDElementE* findPrecedingAnchor(ZVSDElementEList* source, ZVSDElementEList* merged, CGIObject* item);
    ZVSDElementE* findFollowingAnchor(ZVSDElementEList* source, ZVSDElementEList* merged, CGIObject* item);
    // Whether the item must move: the merged chart does not show it between the anchors yet.
    bool needsPlacement(ZVSDElementE* preceding, CGIObject* item, ZVSDElementE* following, CGIMscChart* mergedChart,
                        CGIMscChart* sourceChart);
    // The merged chart draws the item below the preceding anchor's end and above the following one's.
    static bool liesBetween(ZVSDElementE* preceding, CGIObject* item, ZVSDElementE* following);
    // Moves the item's message in its collaboration after the preceding anchor's message and
    // before the following one's, when it is not there yet.
    static void putInMessageOrder(CGIObject* item, ZVSDElementE* preceding, ZVSDElementE* following);
    // The following anchor's record starts above the end of the item's record.
    static bool startsAboveEnd(ZVSDElementEList* events, ZVSDElementE* item, ZVSDElementE* following);
    // The first item of chart whose element node is node.
    static CGIObject* findItemOfNode(CGIChart* chart, IZVTreeNode* node);
    // Moves the item after the preceding anchor and re-stacks what follows; always 0.
    int relayoutSequenceChart(CGIMscChart* mergedChart, ZVSDElementEList* sourceEvents, ZVSDElementEList* mergedEvents,
                              ZVSDElementE* preceding, ZVSDElementE* item, ZVSDElementE* following);

    // The counterpart map: objects of the merge project to their comparison nodes.
    IZVTreeNode* findCounterpartNode(IDObject* object) const;
    std::uint32_t getAlreadyInMergedChart() const { return m_alreadyInMergedChart; }
    void setAlreadyInMergedChart(std::uint32_t value) { m_alreadyInMergedChart = value; }

protected:
    // A helper on given parts, with no view lookups (tests, benchmarks): view and target view
    // are not owned and may be null.
    CZVGraphicalMergeHelper(CGIObject* item, IZVCGIObject* node, IZVMergeTargetView* view,
                            IZVMergeTargetView* targetView);

private:
    CGIObject* m_item = nullptr;
    IZVCGIObject* m_node = nullptr;
    IZVMergeTargetView* m_view = nullptr;
    IZVMergeTargetView* m_targetView = nullptr;
    bool m_excludable = true;
    std::uint32_t m_alreadyInMergedChart = 0;
    std::unordered_map<IDObject*, IZVTreeNode*> m_counterparts;

    // What the helper owns of the views it was built for.
    std::unique_ptr<IZVMergeTargetView> m_ownedView;
    std::unique_ptr<IZVMergeTargetView> m_ownedTargetView;
};

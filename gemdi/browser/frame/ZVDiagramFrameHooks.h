#pragma once
// What the diagram comparison installs into the main frame: markers, diagram views, the graphical
// merge of a selected item, the editor's popup items, and what the frame asks of a view. Unset
// hooks leave markers null and the diagram commands disabled.
#include <functional>
#include <memory>
#include <vector>

#include "platform/gui/CPopUpItem.h"

class CDocument;
class CGIChart;
class CView;
class IBrNode;
class IDObject;
class IZVDiagramMarker;
class IZVTreeNode;

// The graphical merge of the selected diagram item of one view.
class IZVGraphicalMergeHelper {
public:
    virtual ~IZVGraphicalMergeHelper() = default;
    virtual bool canMerge() const = 0;
    // Side 1 left, 2 right, 0 exclude.
    virtual void merge(int side) = 0;
};

// What the frame knows of a diagram view.
struct SZVDiagramViewInfo {
    bool isDiagramView = false;   // a graphic-editor view
    bool undoable = false;        // it has a core diagram that is not read-only
    int drawingToolbar = 0;       // 0 none, 1 statechart, 2 activity
    std::vector<IDObject*> selectedItems;   // the selected graphic items
};

struct ZVDiagramFrameHooks {
    // The main browser view rooted at the node: its first root row and its document's ignore flag.
    std::function<IBrNode*(IZVTreeNode* node, bool& ignoreGraphDiffs)> rootBrowserAt;
    std::function<std::unique_ptr<IZVDiagramMarker>(IBrNode* row, bool ignoreGraphDiffs)> makeMarker;
    std::function<std::unique_ptr<IZVGraphicalMergeHelper>(CView* view)> makeMergeHelper;
    // Side 1 left, 2 right, 3 base, 4 merged.
    std::function<void(CGIChart* chart, CDocument* document, int side)> createDiagramView;
    // The editor's popup list of the active view: entries added for the helper's selection, and
    // taken out again.
    std::function<void(IZVGraphicalMergeHelper* helper, CPopUpItemList& popup)> fillPopupItems;
    std::function<void(CPopUpItemList& popup)> removePopupItems;
    std::function<SZVDiagramViewInfo(CView* view)> viewInfo;
    // The chart's own clean-up once its views are closed.
    std::function<void(CGIChart* chart)> releaseChart;
};

#pragma once
// What the graphical merge needs of a diagram view, without the widgets: the shown diagram and
// its chart, the selection, the side, the refresh and scrolling, and the document's views.
// The diagram views implement it; tests use small stand-ins.
#include <memory>
#include <vector>

#include "platform/graphics/CGIChart.h"

class CGIObject;
class IDObject;

class IZVMergeTargetView {
public:
    virtual ~IZVMergeTargetView() = default;

    // The diagram the view shows; null when none.
    virtual IDObject* GetCoreDiagram() const = 0;
    // The selected graphic items.
    virtual std::vector<CGIObject*> GetSelectedGIObjects() const = 0;
    // The side the view shows: 1 left, 2 right, 3 base, 4 merged; 0 when it is no compared view.
    virtual int getViewSide() const = 0;
    // The open view of diagram, held by the caller; null when no view shows it.
    virtual std::unique_ptr<IZVMergeTargetView> findDiagramView(IDObject* diagram) const = 0;
    // Sends the refresh command 36792 to the view and returns once it has been handled.
    virtual void sendRefresh() = 0;
    // Scrolls item into sight.
    virtual void EnsureVisibility(CGIObject* item) = 0;
    // Updates every view of the view's document with hint (no sender, no object).
    virtual void updateAllViews(int hint) = 0;

    // The chart of the shown diagram; null without either.
    CGIChart* getChart() const { return getChartOf(GetCoreDiagram()); }
};

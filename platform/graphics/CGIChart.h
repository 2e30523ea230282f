#pragma once
// The chart of a diagram: it holds the diagram's items.
#include <vector>

#include "platform/graphics/CGIObject.h"

class IVeryAbsDiagram;
using CListGIObject = std::vector<CGIObject*>;

class CGIChart : public CGIObject {
    QL_METACLASS(CGIChart)
public:
    // The diagram that owns the chart.
    IVeryAbsDiagram* getDiagram() const;
    // The first item the chart holds.
    CGIObject* GetRoot() const;
    // Every item of the chart, nested ones included, in model order (pre-order).
    std::vector<CGIObject*> GetElementList() const;
    // Makes the item that shows element, of the kind its metaclass calls for, at the chart's end;
    // null for no element.
    CGIObject* CreateItemFor(IDObject* element);
    // Deletes the listed items of this chart with what they hold; items elsewhere stay.
    void DeleteItems(const CListGIObject& items);

    // The chart's automatic layout (off while items are merged in, on while a view shows it).
    void enableLayoutManagers(bool on) { m_layoutManagers = on; }
    void disableLayoutManagers() { m_layoutManagers = false; }
    bool areLayoutManagersEnabled() const { return m_layoutManagers; }

private:
    bool m_layoutManagers = false;
};

// The chart of a diagram (its first aggregate that is a chart); null for anything else.
CGIChart* getChartOf(const IDObject* diagram);

class CGIMscChart : public CGIChart {
    QL_METACLASS(CGIMscChart)
public:
    // The lowest bottom of the chart's lifelines (0 without lifelines).
    int getLifelinesBottomY() const;
    // Moves the bottom of every lifeline down by dy.
    void extendLifelines(int dy);
};

class CGIStateChart : public CGIChart {
    QL_METACLASS(CGIStateChart)
};

class CGIClassChart : public CGIChart {
    QL_METACLASS(CGIClassChart)
};

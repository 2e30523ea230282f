#pragma once
// The chart of a diagram: it holds the diagram's items.
#include <vector>

#include "platform/graphics/CGIObject.h"

class IVeryAbsDiagram;

class CGIChart : public CGIObject {
    QL_METACLASS(CGIChart)
public:
    // The diagram that owns the chart.
    IVeryAbsDiagram* getDiagram() const;
    // The first item the chart holds.
    CGIObject* GetRoot() const;
    // Every item of the chart, nested ones included, in model order (pre-order).
    std::vector<CGIObject*> GetElementList() const;
};

class CGIMscChart : public CGIChart {
    QL_METACLASS(CGIMscChart)
};

class CGIStateChart : public CGIChart {
    QL_METACLASS(CGIStateChart)
};

class CGIClassChart : public CGIChart {
    QL_METACLASS(CGIClassChart)
};

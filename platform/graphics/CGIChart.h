#pragma once
// The chart of a diagram: it holds the diagram's items.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/graphics/CGIObject.h"
#include "platform/graphics/GIGeometry.h"

class CGIArrow;
class ICollaboration;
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
    // Deletes the listed items of this chart with what they hold (undone with the transaction
    // around it); items elsewhere stay.
    void DeleteItems(const CListGIObject& items);

    // The chart's automatic layout (off while items are merged in, on while a view shows it).
    void enableLayoutManagers(bool on) { m_layoutManagers = on; }
    void disableLayoutManagers() { m_layoutManagers = false; }
    bool areLayoutManagersEnabled() const { return m_layoutManagers; }

    // Chart editing. Every change is recorded with the undo manager, so the transaction around
    // it takes it back.

    // Takes in an item made or copied for the chart: one lying outside it moves in (after the
    // chart's items); it counts as new until the next Populate.
    void notifyNewItem(CGIObject* item);
    // Hands the new items over to the views: the population count goes up, none is new any more.
    void Populate();
    std::size_t getNewItemCount() const { return m_newItems; }
    std::uint64_t getPopulationCount() const { return m_populations; }
    // Whether the chart is being edited (in memory only; views of a merge set it).
    bool IsInEditMode() const { return m_editMode; }
    void SetEditMode(bool on) { m_editMode = on; }
    // Attaches arrow to source at start and to target at end (its route becomes the two points).
    // False, with the reason in message, when the arrow or an end item is not in this chart.
    bool reconnectArrow(CGIArrow* arrow, CGIObject* source, GIPoint start, CGIObject* target, GIPoint end,
                        std::string& message);
    // Moves each listed item of this chart by (dx, dy) with everything nested in it (boxes their
    // rectangles, arrows their routes); an item nested in another listed one moves once. Flag 1
    // also moves the arrows of the chart whose two ends lie in moved items.
    void moveItems(const CListGIObject& items, int dx, int dy, int flag);

private:
    bool m_layoutManagers = false;
    std::size_t m_newItems = 0;
    std::uint64_t m_populations = 0;
    bool m_editMode = false;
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
    // The collaboration of the chart's sequence diagram, whose events give the message order.
    ICollaboration* getCollaborationModel() const;

    // Tidy-ups after items were merged in (each changes only what is out of place):
    // The operands of every interaction operator tile it: each spans its width, the first starts
    // at its top, each next one where the one above ends, and the last ends at its bottom.
    void adjustPartitionLinesIfNecessary();
    // Every lifeline reaches at least 1000 below the lowest end of the chart's arrows.
    void adjustLifelinesIfNecessary();
    // Every execution occurrence item spans the message ends at it: 300 wide on its lifeline's
    // centre line, from the highest to the lowest of those ends, at least 500 tall.
    void AdjustExecutionOccurrences();
    // Overlapping execution occurrence items on one lifeline join: the upper grows to cover both,
    // the message ends at the lower move to it, and the lower is deleted.
    void MergeExecutionOccurrences();
};

class CGIStateChart : public CGIChart {
    QL_METACLASS(CGIStateChart)
};

class CGIClassChart : public CGIChart {
    QL_METACLASS(CGIClassChart)
public:
    // "freezeCompartments" 1: the compartments keep their content.
    bool IsCompartmentFrozen() const { return getAttr("freezeCompartments") == "1"; }
};

#pragma once
// What the diagram rows ask of the diagram views and the marker, filled at start-up by the view
// side: opening a diagram in a side view of the current comparison, closing the open view of a
// merged diagram, and coupling a marker's views. Unset, the rows open and close nothing.
#include <functional>

class IDObject;
class IZVDiagramMarker;

struct ZVDiagramRowViews {
    // Side 1 left, 2 right, 3 base, 4 merged; show false opens it unseen.
    std::function<void(IDObject* diagram, int side, bool show)> openDiagramView;
    // Closes the views of the diagram's chart (out of the registry at once); the diagram stays.
    std::function<void(IDObject* diagram)> closeDiagramView;
    std::function<void(IZVDiagramMarker* marker)> connectViewPortSynchronizer;

    static ZVDiagramRowViews& get();
    // Opens the object's diagram (a statechart's own) in a view of side; nothing without one.
    static void open(IDObject* object, int side, bool show);
};

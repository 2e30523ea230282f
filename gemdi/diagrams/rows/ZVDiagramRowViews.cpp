/*
 * Keeps the view hooks in one object for the whole process and finds an object's diagram before
 * passing it to the opening hook.
 */
#include "gemdi/diagrams/rows/ZVDiagramRowViews.h"

#include "gemdi/nodes/IZVDiagramAbs.h"

ZVDiagramRowViews& ZVDiagramRowViews::get()
{
    static ZVDiagramRowViews views;
    return views;
}

void ZVDiagramRowViews::open(IDObject* object, int side, bool show)
{
    IDObject* diagram = IZVDiagramAbs::getDiagramOf(object);
    if (diagram && get().openDiagramView) get().openDiagramView(diagram, side, show);
}

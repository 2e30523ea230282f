#pragma once
// The row of a diagram or statechart matched on both sides: it opens the side views with the
// diagram's marker, merges the diagram graphically in a merge view, and always offers decisions;
// a decision first undoes a graphical merge (question 29021).
#include "gemdi/browser/rows/IBrDouble.h"
#include "gemdi/diagrams/rows/IBrDiagramHoldingNode.h"

class IZVDiagramAbsDouble;

class IBrDiagramAbsDouble : public IBrDouble, public IBrDiagramHoldingNode {
public:
    using IBrDouble::IBrDouble;

    void buildContextMenu(CMenu& menu) override;
    bool acceptsBrowserDecision() override;
    void fillRow(CSuperGridItemInfo* info) override;
    bool takeFrom(enumZVMergeSide decision) override;

    // The views of the sides asked for (base only when the base resolves), then the marker.
    void openDiagramViews(bool left, bool right, bool base);
    // Builds the merged diagram once (logging it) and opens it with the three side views.
    bool mergeGraphically();

protected:
    IZVDiagramAbsDouble* diagramNode() const;
};

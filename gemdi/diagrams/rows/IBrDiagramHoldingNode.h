#pragma once
// Marks the rows that hold a diagram (the automation layer asks a row for it).
class IBrDiagramHoldingNode {
public:
    virtual ~IBrDiagramHoldingNode() = default;
};

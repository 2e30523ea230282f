#pragma once
// The difference marker's figures over a diagram's browser row, with the diagram views that are
// installed: marker_s (collecting), mark_all_s (marking all), walk_step_s (the slowest Next with
// its whole blink).
class IBrNode;

void printDiagramMarkerTimings(IBrNode* diagramRow);

#pragma once
// Adds the difference marker's figures to zv_bench diagram-view.
void addDiagramMarkerFigures();

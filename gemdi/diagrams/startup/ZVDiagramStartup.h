#pragma once
// What the program installs at start-up for its comparisons and their diagrams: the graphic-item
// classes, the node kinds, the diagram facade, views, rows, marker and graphical merge. Called once,
// by the program and by tests that run it.
void installComparisonParts();

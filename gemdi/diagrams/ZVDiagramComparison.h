#pragma once
// Installs the graphical diagram comparison: the graphic-item facade, the diagram and
// graphic-item node classes, and what the facade asks of those nodes when it copies items.
// Called once at start-up, by the tests and by zv_bench; further calls do nothing.
void installDiagramComparison();

#pragma once
// Fills the diagram rows' seam with the comparison's diagram views: a row opens its diagram in the
// side's quarter for the current comparison document and closes the view of a merged diagram.
void installDiagramRowViews();

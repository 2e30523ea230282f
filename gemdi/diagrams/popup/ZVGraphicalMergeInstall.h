#pragma once
// Fills the main frame's graphical-merge hooks: the helper of the active diagram view behind
// Take from Left, Take from Right and Exclude from Merge, and the popup entries of the views.
// Start-up, tests and the benchmarks call it.
void installGraphicalMerge();

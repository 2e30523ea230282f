#pragma once
// zv_bench diagram-view: a compared class diagram of N boxes opened in a diagram view, offscreen.
// Further figures on the same comparison and view are added by other files through
// addDiagramViewFigures before the command runs.
#include <cstddef>

class BenchArgs;
class CZVGEView;
class CZeltaVineManager;
class IZVTreeNode;

struct SZVDiagramViewBench {
    const BenchArgs* args = nullptr;
    std::size_t items = 0;
    CZeltaVineManager* manager = nullptr;
    IZVTreeNode* diagramNode = nullptr;   // its graphic-item nodes are built
    CZVGEView* leftView = nullptr;        // shown, zoomed to fit and painted
};

// Runs after open_s is printed, in the order added.
void addDiagramViewFigures(void (*figures)(SZVDiagramViewBench& bench));

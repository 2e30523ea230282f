#pragma once
// One difference of a compared diagram: what to mark on each side and why it counts.
class IDObject;

struct SDiagramItem {
    IDObject* left = nullptr;    // model element or graphic item marked in the left view; null: none
    IDObject* right = nullptr;   // the same for the right view
    IDObject* base = nullptr;    // the same for the base view
    bool differsGraphically = false;  // differs when graphical differences count
    bool differsInModel = false;      // differs even when graphical differences are ignored
    bool nestedOnly = false;          // the pair itself is unmodified; its difference lies below it
    bool combinedLink = false;        // a left-only and a right-only entry of one link joined
};

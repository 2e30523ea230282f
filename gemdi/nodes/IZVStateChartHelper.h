#pragma once
// What the statechart node classes share.
#include "gemdi/nodes/IZVDiagramHelper.h"

class IDObject;
class IProject;

class IZVStateChartHelper : public virtual IZVDiagramHelper {
public:
    // A copy of the statechart element in the merge project, or the counterpart a nested one
    // has there already; null when element is not a statechart.
    static IDObject* copyIntoMergeProject(IDObject* element, IProject* source);
};

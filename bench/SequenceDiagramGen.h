#pragma once
// Sequence diagrams of a generated model: lifelines, numbered messages with an execution
// occurrence at each receiving end, and their chart. The edited sides move a share of the
// messages to other places, add and delete messages and rename lifelines.
#include "bench/ModelGenOptions.h"

class IProject;

// Adds options.sequenceDiagrams diagrams of options.messagesPerDiagram messages to the
// project's first model package; equal options and side give equal diagrams with equal ids.
void addSequenceDiagrams(IProject& project, const ModelGenOptions& options, ModelSide side);

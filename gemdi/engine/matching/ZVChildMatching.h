#pragma once
// Pairs the children of compared elements, and the values of a compared reference, across
// left, right and base, through the name maps of the packed elements (aggregates) or of the
// reference's handle lists (reference values).
#include <vector>

#include "gemdi/engine/tree/SZVCmpNode.h"

class IDObject;
class IHandle;
class IProject;

namespace ZVChildMatching {
// The aggregates of the three elements (any may be null).
std::vector<SZVCmpNode> matchAggregates(IDObject* left, IDObject* right, IDObject* base);

// The values of one reference; each list may be null. Names are read with the side's project
// active. With collected lists given, the resolved left and right handles are appended to them.
struct ReferenceInput {
    const std::vector<IHandle>* left = nullptr;
    const std::vector<IHandle>* right = nullptr;
    const std::vector<IHandle>* base = nullptr;
    IProject* leftProject = nullptr;
    IProject* rightProject = nullptr;
    IProject* baseProject = nullptr;
    bool singleValued = false;
    std::vector<IHandle>* leftResolved = nullptr;
    std::vector<IHandle>* rightResolved = nullptr;
};
std::vector<SZVCmpNode> matchReferenceValues(const ReferenceInput& input);
// The same, always through the three sides' name maps.
std::vector<SZVCmpNode> matchReferenceValuesByMaps(const ReferenceInput& input);
} // namespace ZVChildMatching

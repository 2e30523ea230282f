#pragma once
// The difference-status and merge-status sentences of the automation objects.
#include <cstdint>
#include <map>
#include <string>

#include "gemdi/engine/compare/SZVModification.h"

class IZVTreeNode;

namespace ZVAutomationTexts {
// The sentence of status; without a base it depends on node (two-sided, or the side of a one-sided one).
std::string diffStatus(const SZVModification& status, bool baseAware, const IZVTreeNode* node);
// The sentence of row's entry in decisions (null: no map).
std::string mergeStatus(const std::map<std::int64_t, enumZVMergeSide>* decisions, std::int64_t row);
} // namespace ZVAutomationTexts

#pragma once
// The order of a multi-valued reference: the values both sides hold, listed in each side's order,
// compared as one row of the owner ("Reference Order - <reference>"), so that a pure reorder
// shows and the merge writes the decided side's order.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class IHandle;
struct SZVCmpNode;

namespace ZVReferenceOrder {
struct Texts {
    std::string left, right, base;   // the shared values' names one a line, in each side's order
};

// The row texts when left and right order the values they share differently; none otherwise.
// base (may be null) gives the order of those values the base holds.
std::optional<Texts> differingOrder(const std::vector<SZVCmpNode>& matches, const std::vector<IHandle>& left,
                                    const std::vector<IHandle>& right, const std::vector<IHandle>* base);

std::string rowName(std::string_view reference);
bool isRowName(std::string_view name);
} // namespace ZVReferenceOrder

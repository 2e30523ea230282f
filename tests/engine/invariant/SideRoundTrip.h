#pragma once
// Taking all from one side must write that side: the merge is written, read back and compared
// with the side by the comparison itself, which must find no difference (ids, names, attribute
// values, order of aggregates and references).
#include <cstdint>
#include <string>
#include <vector>

class CZeltaVineManager;
class IZVTreeNode;
enum class enumZVMergeSide : std::uint32_t;

namespace SideRoundTrip {
// Starts the merge, takes side for everything that differs, and writes the merge into folder;
// false when nothing was written.
bool writeTakingAll(CZeltaVineManager& manager, enumZVMergeSide side, const std::string& folder);
// The dump lines of a comparison (of a side with the merge written taking all from it) that
// show a difference, at most limit of them; empty when the compared models are alike.
std::vector<std::string> differingLines(IZVTreeNode* root, std::size_t limit = 40);
} // namespace SideRoundTrip

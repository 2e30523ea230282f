/*
 * Settles a whole merge in favour of one side and writes it out, and turns a comparison tree into
 * a short list of the dump lines that show a difference, where an empty list means alike.
 */
#include "tests/engine/invariant/SideRoundTrip.h"

#include <sstream>

#include "gemdi/engine/compare/SZVModification.h"
#include "gemdi/engine/tree/IZVTreeNode.h"
#include "gemdi/engine/tree/ZVTreeDump.h"
#include "platform/repository/UnitFormat.h"
#include "gemdi/engine/manager/CZeltaVineManager.h"

namespace SideRoundTrip {

bool writeTakingAll(CZeltaVineManager& manager, enumZVMergeSide side, const std::string& folder)
{
    manager.startMerge(false);
    manager.decideAll(side);
    return manager.writeMerge(folder, FormatVersion::Current);
}

std::vector<std::string> differingLines(IZVTreeNode* root, std::size_t limit)
{
    if (!root) return {"no comparison"};
    if (root->getCombinedStatus(false).is(enumZVDiffKind::None) && root->isEqual(false)) return {};
    std::vector<std::string> out;
    std::istringstream lines(ZVTreeDump::dump(root));
    for (std::string line; std::getline(lines, line) && out.size() < limit;)
        if (line.find("record=") != std::string::npos ||
            (line.find("status=") != std::string::npos && line.find("status=None") == std::string::npos))
            out.push_back(line);
    // The root check above has already failed here, so the list must not stay empty even if no
    // dump line matched or limit is 0.
    if (out.empty()) out.push_back("the roots differ: " + ZVTreeDump::statusText(root->getCombinedStatus(false)));
    return out;
}
} // namespace SideRoundTrip

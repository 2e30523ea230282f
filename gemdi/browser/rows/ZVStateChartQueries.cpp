/*
 * Answers where a statechart lies by following owner links, and passes the inclusion question to a
 * function pointer that is installed from outside and shared by the whole program.
 */
#include "gemdi/browser/rows/ZVStateChartQueries.h"

#include "platform/repository/Metaclasses.h"
#include "platform/repository/QlCast.h"

namespace {
bool (*g_inclusionTest)(IZVTreeNode*) = nullptr;
} // namespace

namespace ZVStateChartQueries {
IDObject* outermostStateChart(const IDObject* element)
{
    IDObject* outermost = nullptr;
    // Each step starts from the statechart just found, so the last one before null is the
    // outermost.
    for (IDObject* owner = element ? element->getOwnerByTypeRecursive<IStateChart>() : nullptr; owner;
         owner = owner->getOwnerByTypeRecursive<IStateChart>())
        outermost = owner;
    return outermost;
}

bool isNestedStateChart(const IDObject* element)
{
    return qlIsA<IStateChart>(element) && element->getOwner() && qlIsA<IState>(element->getOwner());
}

bool canBeIncluded(IZVTreeNode* node) { return !g_inclusionTest || g_inclusionTest(node); }
void setInclusionTest(bool (*test)(IZVTreeNode*)) { g_inclusionTest = test; }
bool hasInclusionTest() { return g_inclusionTest != nullptr; }
} // namespace ZVStateChartQueries

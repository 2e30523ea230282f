/*
 * Counts how many nodes of a comparison tree stand for each element, then walks each project down
 * from its top and reports the elements whose count is not one. The tree walk fills a single map
 * keyed by element address and both project walks read it, so the counting has to be finished
 * first.
 */
#include "tests/engine/invariant/TreeCoverage.h"

#include <unordered_map>

#include "gemdi/engine/compare/ZVOwnedContents.h"
#include "gemdi/engine/tree/IZVChildrenIterator.h"
#include "gemdi/engine/tree/IZVGraphicItemNode.h"
#include "gemdi/engine/tree/IZVTreeNode.h"
#include "gemdi/engine/tree/SZVCmpNode.h"
#include "platform/graphics/CGIChart.h"
#include "platform/repository/IDObject.h"
#include "platform/repository/Metaclasses.h"
#include "platform/repository/INObject.h"
#include "platform/repository/QlCast.h"

namespace TreeCoverage {
namespace {
using Counts = std::unordered_map<const IDObject*, std::size_t>;

void countNodes(IZVTreeNode* root, Counts& counts)
{
    std::vector<IZVTreeNode*> open{root};
    while (!open.empty()) {
        IZVTreeNode* node = open.back();
        open.pop_back();
        const IDObject* elements[2] = {};
        if (IZVGraphicItemNode* graphic = IZVGraphicItemNode::fromNode(node)) {
            elements[0] = graphic->getLeftItem();
            elements[1] = graphic->getRightItem();
        } else {
            // A side that is not valid becomes null here, and null elements are not counted below.
            SZVCmpNode sides;
            node->getSides(sides);
            elements[0] = sides.left.isValid() ? sides.left.getObject() : nullptr;
            elements[1] = sides.right.isValid() ? sides.right.getObject() : nullptr;
        }
        // A value of a reference shown as a child (a transition's target) is no place of its own.
        if (!node->isLinkNode())
            for (const IDObject* element : elements)
                if (element && element != (element == elements[1] ? elements[0] : nullptr)) {
                    ++counts[element];
                    // A diagram's chart and a statechart's root state come with their node.
                    if (const CGIChart* chart = getChartOf(element)) ++counts[chart];
                    if (const auto* statechart = qlCast<IStateChart>(element))
                        if (const ISCNode* root = statechart->getRootState()) ++counts[root];
                }
        // The children of a link node are walked too, although its own sides were not counted.
        IZVChildrenIterator it(node, IZVChildrenIterator::ChildrenOnly);
        for (IZVTreeNode* child = it.first(); child; child = it.next()) open.push_back(child);
    }
}

std::string describe(const IDObject& element)
{
    std::string out = element.getDisplayUsrClassName();
    if (const auto* named = qlCast<INObject>(&element); named && !named->name().empty()) out += " " + named->name();
    return out + " (" + element.getId().getQlIdStr() + ")";
}

std::string describe(const char* side, const IDObject& element)
{
    std::string out = std::string(side) + ": " + describe(element);
    // Naming the owner helps to tell apart elements that have no name or share one.
    if (const IDObject* owner = element.getOwner()) out += " in " + describe(*owner);
    return out;
}

void checkSide(const char* side, const IDObject& top, const Counts& counts, std::size_t limit,
               std::vector<std::string>& faults)
{
    std::vector<const IDObject*> open{&top};
    // An element adds at most one line, so testing the limit before each one is enough. The list
    // is shared by both sides: with a limit of 50 and 48 faults on the left, the right can add
    // only 2.
    while (!open.empty() && faults.size() < limit) {
        const IDObject* element = open.back();
        open.pop_back();
        // Predefined types are shared by every model, never compared or merged.
        if (const auto* package = qlCast<ISubsystem>(element); package && package->isPredefinedTypes()) continue;
        // An element missing from the map has count 0 and reads "no node", while one counted twice
        // reads "2 nodes".
        const auto found = counts.find(element);
        const std::size_t count = found == counts.end() ? 0 : found->second;
        if (count != 1)
            faults.push_back(describe(side, *element) + (count ? ": " + std::to_string(count) + " nodes" : ": no node"));
        // What a node merges whole is compared as its owner's row.
        if (count && ZVOwnedContents::isMergedWhole(element)) continue;
        // An element without a node is still descended into, even one that would be merged whole,
        // so its contents are reported as well when they have no node.
        for (const auto& child : element->aggregates()) open.push_back(child.get());
    }
}
} // namespace

std::vector<std::string> findFaults(IZVTreeNode* root, const IDObject* left, const IDObject* right,
                                    std::size_t limit)
{
    std::vector<std::string> faults;
    // A missing tree is a fault of its own, because an empty list would mean full coverage.
    if (!root) return {"no tree"};
    Counts counts;
    countNodes(root, counts);
    if (left) checkSide("left", *left, counts, limit, faults);
    if (right) checkSide("right", *right, counts, limit, faults);
    return faults;
}
} // namespace TreeCoverage

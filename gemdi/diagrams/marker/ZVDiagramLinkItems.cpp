/*
 * Reduces a diagram's difference list so that a graphic item and the model element it shows do not
 * both appear. Two indexes map each left and right element to its positions in the list; each
 * graphic item then looks up its model elements there, passes its flags on to the item found and
 * drops out. When the two sides lead to two separate items, these become one combined link item.
 * Dropped items are only flagged until the end, so positions and references stay valid during the
 * pass.
 */
#include "gemdi/diagrams/marker/ZVDiagramLinkItems.h"

#include <set>
#include <unordered_map>

#include "platform/graphics/CGIObject.h"
#include "platform/repository/Metaclasses.h"
#include "platform/repository/QlCast.h"

namespace ZVDiagramLinkItems {
namespace {

// The positions of the live items by the element on one side, in list order.
class SideIndex {
public:
    void add(const IDObject* element, std::size_t at)
    {
        if (element) m_positions[element].insert(at);
    }
    void remove(const IDObject* element, std::size_t at)
    {
        if (!element) return;
        auto it = m_positions.find(element);
        if (it == m_positions.end()) return;
        it->second.erase(at);
        // An element whose last position goes is erased too, so a stored set is never empty and
        // first() can dereference begin().
        if (it->second.empty()) m_positions.erase(it);
    }
    // The first live item on that element; npos when none.
    std::size_t first(const IDObject* element) const
    {
        if (!element) return npos;
        auto it = m_positions.find(element);
        // The set is ordered, so the lowest position, the earliest item in the list, wins when
        // several share an element.
        return it == m_positions.end() ? npos : *it->second.begin();
    }
    static constexpr std::size_t npos = std::size_t(-1);

private:
    std::unordered_map<const IDObject*, std::set<std::size_t>> m_positions;
};

IDObject* modelElementOf(IDObject* side)
{
    auto* graphic = dynamic_cast<CGIObject*>(side);
    return graphic ? graphic->GetModelObject() : nullptr;
}

} // namespace

const IDObject* OfClass(const IDObject* link)
{
    const IDObject* owner = link ? link->getOwner() : nullptr;
    return qlIsA<IClassifier>(owner) ? owner : nullptr;
}

const IDObject* OtherClass(const IDObject* link) { return link ? link->getRefObject("otherClass") : nullptr; }

bool HaveDifferentEnds(const IDObject* a, const IDObject* b)
{
    if (!qlIsA<IMetaLink>(a) || !qlIsA<IMetaLink>(b)) return false;
    const IDObject* ofA = OfClass(a);
    const IDObject* ofB = OfClass(b);
    if (!ofA || !ofB) return false;
    // Different owners settle it at once; the other ends are compared only under equal owner ids,
    // and a missing one on either link counts as no difference.
    if (ofA->getID() != ofB->getID()) return true;
    const IDObject* otherA = OtherClass(a);
    const IDObject* otherB = OtherClass(b);
    return otherA && otherB && otherA->getID() != otherB->getID();
}

void CombineLinkItems(std::vector<SDiagramItem>& items)
{
    SideIndex lefts, rights;
    std::vector<bool> removed(items.size(), false);
    for (std::size_t i = 0; i < items.size(); ++i) {
        lefts.add(items[i].left, i);
        rights.add(items[i].right, i);
    }
    auto remove = [&](std::size_t at) {
        removed[at] = true;
        lefts.remove(items[at].left, at);
        rights.remove(items[at].right, at);
    };
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (removed[i]) continue;
        SDiagramItem& item = items[i];
        // Items with no graphic item on either side are targets for folding, not sources, so they
        // stay as they are.
        if (!qlIsA<CGIObject>(item.left) && !qlIsA<CGIObject>(item.right)) continue;
        IDObject* leftElement = modelElementOf(item.left);
        IDObject* rightElement = modelElementOf(item.right);
        // Set before the flags are passed on below, so the target learns of the changed ends; it
        // also holds for a graphic item that finds no target and stays.
        if (!item.differsInModel && HaveDifferentEnds(leftElement, rightElement)) item.differsInModel = true;
        const std::size_t a = lefts.first(leftElement);
        const std::size_t b = rights.first(rightElement);
        if (a != SideIndex::npos) {
            SDiagramItem& target = items[a];
            // Example: item 0 has only left L, item 1 only right R, and item 2 holds the graphic
            // items of L and R. At i = 2, a is 0 and b is 1, so item 1 is dropped, item 0 becomes
            // L with R, and item 2 is dropped below.
            if (b != SideIndex::npos && b != a) {
                IDObject* right = items[b].right;
                remove(b);
                rights.remove(target.right, a);
                target.right = right;
                // Re-indexed under the target, so a second graphic item of the same link finds a
                // equal to b and merely adds its flags.
                rights.add(right, a);
                target.combinedLink = true;
                target.differsInModel = true;
            }
            if (item.differsGraphically) target.differsGraphically = true;
            if (item.differsInModel) target.differsInModel = true;
        } else if (b != SideIndex::npos) {
            if (item.differsGraphically) items[b].differsGraphically = true;
            if (item.differsInModel) items[b].differsInModel = true;
        }
        // A graphic item whose elements have no item of their own is kept, as its difference would
        // otherwise be lost.
        if (a != SideIndex::npos || b != SideIndex::npos) remove(i);
    }
    std::size_t kept = 0;
    for (std::size_t i = 0; i < items.size(); ++i)
        if (!removed[i]) items[kept++] = items[i];
    items.resize(kept);
}

} // namespace ZVDiagramLinkItems

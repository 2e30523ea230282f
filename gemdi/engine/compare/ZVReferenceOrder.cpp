/*
 * Finds out whether two sides hold their shared values in a different order, and lists those
 * values for each side if so. Matched nodes are turned into places in the left, right and base
 * lists; sorting by left place and checking that the right places rise answers the question. The
 * texts are then made by sorting the same records by each place in turn.
 */
#include "gemdi/engine/compare/ZVReferenceOrder.h"

#include <algorithm>
#include <unordered_map>
#include <utility>

#include "gemdi/engine/tree/SZVCmpNode.h"
#include "platform/repository/IHandle.h"
#include "platform/repository/QlId.h"

namespace ZVReferenceOrder {
namespace {
constexpr std::string_view kPrefix = "Reference Order - ";
// The greatest size_t, so a value without a place sorts behind all real places.
constexpr std::size_t kNone = std::size_t(-1);

// The places of a list's values, each given out once, first place first.
class Places {
public:
    explicit Places(const std::vector<IHandle>& list) : m_list(list), m_taken(list.size())
    {
        if (list.size() <= kLinear) return;
        // Filled from the back, so that back() is the first place left: for the list A, B, A the
        // places of A are {2, 0}, and take gives 0, then 2.
        for (std::size_t i = list.size(); i-- > 0;) m_byId[list[i].getId()].push_back(i);
    }
    // The first place of id not given out yet; none when there is none.
    std::size_t take(const QlId& id)
    {
        // Must be the same test as in the constructor, which fills m_byId for these longer lists
        // only.
        if (m_list.size() > kLinear) {
            auto found = m_byId.find(id);
            if (found == m_byId.end() || found->second.empty()) return kNone;
            const std::size_t at = found->second.back();
            found->second.pop_back();
            return at;
        }
        for (std::size_t i = 0; i < m_list.size(); ++i)
            if (!m_taken[i] && m_list[i].getId() == id) {
                m_taken[i] = true;
                return i;
            }
        return kNone;
    }

private:
    static constexpr std::size_t kLinear = 16;
    // The caller's list is not copied, so it must outlive this object and stay unchanged.
    const std::vector<IHandle>& m_list;
    std::vector<bool> m_taken;
    std::unordered_map<QlId, std::vector<std::size_t>> m_byId;
};

struct Shared {
    std::size_t left, right, base;
    std::string name;
};

// The names of values by place, in that place's order; a value without a place there is left out.
std::string listed(std::vector<Shared>& values, std::size_t Shared::*place)
{
    // This reorders the caller's records, so anything that depends on the left order must be done
    // before the first call.
    std::stable_sort(values.begin(), values.end(), [&](const Shared& a, const Shared& b) { return a.*place < b.*place; });
    std::string out;
    for (const Shared& v : values) {
        if (v.*place == kNone) continue;
        if (!out.empty()) out += '\n';
        out += v.name;
    }
    return out;
}
} // namespace

std::optional<Texts> differingOrder(const std::vector<SZVCmpNode>& matches, const std::vector<IHandle>& left,
                                    const std::vector<IHandle>& right, const std::vector<IHandle>* base)
{
    // Fewer than two values have no order to differ in.
    if (left.size() < 2 || right.size() < 2) return std::nullopt;
    Places leftPlaces(left), rightPlaces(right);
    std::optional<Places> basePlaces;
    if (base) basePlaces.emplace(*base);
    std::vector<Shared> shared;
    for (const SZVCmpNode& match : matches) {
        if (!match.left.isValid() || !match.right.isValid()) continue;
        IHandle handle;
        match.left.getHandle(handle);
        const std::size_t l = leftPlaces.take(handle.getId());
        match.right.getHandle(handle);
        const std::size_t r = rightPlaces.take(handle.getId());
        // Only values found in both lists take part; a missing base place does not exclude one.
        if (l == kNone || r == kNone) continue;
        std::size_t b = kNone;
        if (basePlaces && match.base.isValid()) {
            match.base.getHandle(handle);
            b = basePlaces->take(handle.getId());
        }
        shared.push_back({l, r, b, match.left.getDisplayName()});
    }
    if (shared.size() < 2) return std::nullopt;
    std::stable_sort(shared.begin(), shared.end(), [](const Shared& a, const Shared& b) { return a.left < b.left; });
    bool same = true;
    // Places are given out once, so they are distinct. Left A, B, C against right B, C, A gives
    // the right places 2, 0, 1, and 2 before 0 shows the difference.
    for (std::size_t i = 1; i < shared.size() && same; ++i) same = shared[i - 1].right < shared[i].right;
    if (same) return std::nullopt;
    // Values of one name are told apart by their place on the left.
    std::vector<std::string> names;
    for (const Shared& v : shared) names.push_back(v.name);
    // Sorting brings equal names together for adjacent_find. One repeated name numbers all values:
    // X, X, Y become "X #1", "X #2", "Y #3", the same in all three texts.
    std::sort(names.begin(), names.end());
    if (std::adjacent_find(names.begin(), names.end()) != names.end())
        for (std::size_t i = 0; i < shared.size(); ++i) shared[i].name += " #" + std::to_string(i + 1);
    Texts texts;
    texts.left = listed(shared, &Shared::left);
    texts.right = listed(shared, &Shared::right);
    if (base) texts.base = listed(shared, &Shared::base);
    return texts;
}

std::string rowName(std::string_view reference) { return std::string(kPrefix) + std::string(reference); }

// A name shorter than the prefix gives a shorter substr and so compares unequal.
bool isRowName(std::string_view name) { return name.substr(0, kPrefix.size()) == kPrefix; }
} // namespace ZVReferenceOrder

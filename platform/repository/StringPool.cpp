#include "platform/repository/StringPool.h"

#include <deque>
#include <functional>
#include <vector>

namespace {
// Strings by id, and an open-addressed table of ids by hash (linear probing): a lookup reads
// one slot run and the strings it names, with no node to chase.
struct Pool {
    struct Slot {
        std::uint32_t hash = 0;
        std::uint32_t id = 0;   // 0: free (the empty string is never in the table)
    };
    std::deque<std::string> strings{std::string()};
    std::vector<Slot> slots = std::vector<Slot>(1024);
    std::size_t count = 0;

    static std::uint32_t hashOf(std::string_view text) { return std::uint32_t(std::hash<std::string_view>()(text)); }

    // The slot holding text, or the free slot where it would go.
    std::size_t slotOf(std::string_view text, std::uint32_t hash) const
    {
        const std::size_t mask = slots.size() - 1;
        std::size_t at = hash & mask;
        for (; slots[at].id; at = (at + 1) & mask)
            if (slots[at].hash == hash && strings[slots[at].id] == text) break;
        return at;
    }

    void grow()
    {
        std::vector<Slot> old = std::move(slots);
        slots.assign(2 * old.size(), Slot());
        const std::size_t mask = slots.size() - 1;
        for (const Slot& s : old) {
            if (!s.id) continue;
            std::size_t at = s.hash & mask;
            while (slots[at].id) at = (at + 1) & mask;
            slots[at] = s;
        }
    }
};

Pool& pool()
{
    static Pool p;
    return p;
}
} // namespace

std::uint32_t StringPool::intern(std::string_view text)
{
    if (text.empty()) return 0;
    Pool& p = pool();
    const std::uint32_t hash = Pool::hashOf(text);
    std::size_t at = p.slotOf(text, hash);
    if (p.slots[at].id) return p.slots[at].id;
    if (2 * (p.count + 1) > p.slots.size()) {
        p.grow();
        at = p.slotOf(text, hash);
    }
    const auto id = std::uint32_t(p.strings.size());
    p.strings.emplace_back(text);
    p.slots[at] = {hash, id};
    ++p.count;
    return id;
}

std::uint32_t StringPool::find(std::string_view text)
{
    if (text.empty()) return 0;
    const Pool& p = pool();
    return p.slots[p.slotOf(text, Pool::hashOf(text))].id;
}

const std::string& StringPool::str(std::uint32_t id)
{
    Pool& p = pool();
    return id < p.strings.size() ? p.strings[id] : p.strings[0];
}

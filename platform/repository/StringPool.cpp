#include "platform/repository/StringPool.h"

#include <deque>
#include <functional>
#include <vector>

#include "platform/util/QlOpenTable.h"

namespace {
// Strings by id, and an open-addressed table of ids by hash: a lookup reads one slot run and
// the strings it names, with no node to chase.
struct Pool {
    struct Slot {
        std::uint32_t hash = 0;
        std::uint32_t id = 0;   // 0: free (the empty string is never in the table)
    };
    struct Traits {
        static bool isFree(const Slot& s) { return s.id == 0; }
    };
    std::deque<std::string> strings{std::string()};
    QlOpenTable<Slot, Traits> slots = QlOpenTable<Slot, Traits>(1024);
    std::size_t count = 0;

    static std::uint32_t hashOf(std::string_view text) { return std::uint32_t(std::hash<std::string_view>()(text)); }

    // The slot holding text, or the free slot where it would go.
    std::size_t slotOf(std::string_view text, std::uint32_t hash) const
    {
        return slots.probe(hash, [&](const Slot& s) { return s.hash == hash && strings[s.id] == text; });
    }

    void grow()
    {
        slots.rehash(2 * slots.size(), [](const Slot& s) { return s.hash; });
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

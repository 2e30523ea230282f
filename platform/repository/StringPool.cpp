#include "platform/repository/StringPool.h"

#include <deque>
#include <unordered_map>

namespace {
struct Pool {
    std::deque<std::string> strings{std::string()};
    std::unordered_map<std::string_view, std::uint32_t> index{{std::string_view(), 0}};
};
Pool& pool()
{
    static Pool p;
    return p;
}
} // namespace

std::uint32_t StringPool::intern(std::string_view text)
{
    Pool& p = pool();
    if (auto it = p.index.find(text); it != p.index.end()) return it->second;
    auto id = std::uint32_t(p.strings.size());
    p.strings.emplace_back(text);
    p.index.emplace(p.strings.back(), id);
    return id;
}

std::uint32_t StringPool::find(std::string_view text)
{
    Pool& p = pool();
    auto it = p.index.find(text);
    return it == p.index.end() ? 0 : it->second;
}

const std::string& StringPool::str(std::uint32_t id)
{
    Pool& p = pool();
    return id < p.strings.size() ? p.strings[id] : p.strings[0];
}

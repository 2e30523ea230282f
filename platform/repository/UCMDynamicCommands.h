#pragma once
// The dynamic commands a host hands out for one unified menu: a command number per key, from a fixed
// range, and the element each is bound to.
#include <map>
#include <string>

class IDObject;

struct UCMDynamicCommand {
    std::string key;
    IDObject* target = nullptr;
};
using UCMDynamicCommands = std::map<unsigned, UCMDynamicCommand>;

namespace UCMDynamicCommandRange {
inline constexpr unsigned kFirst = 53000;
inline constexpr unsigned kLast = 53255;

// The next free number for the key; 0 when the range is used up.
inline unsigned add(UCMDynamicCommands& commands, const std::string& key)
{
    const unsigned id = kFirst + static_cast<unsigned>(commands.size());
    if (id > kLast) return 0;
    commands[id].key = key;
    return id;
}

// Binds a number handed out to its element; other numbers are ignored.
inline void setTarget(UCMDynamicCommands& commands, unsigned id, IDObject* target)
{
    if (auto it = commands.find(id); it != commands.end()) it->second.target = target;
}
} // namespace UCMDynamicCommandRange

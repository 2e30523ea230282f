#pragma once
// The element-choice popup of relation and message items: one dynamic command a candidate, keyed
// "SetCoreObjectCommand<n>" with n counted across one provider call, bound to the candidate through the host.
#include <string>
#include <vector>

#include "gemdi/contextmenus/MenuData.h"

class IDObject;
class MenuStructure;

class UCMElementChoice {
public:
    // At most this many candidates get entries; when more exist an overflow record follows them.
    static constexpr std::size_t kMostEntries = 8;
    static constexpr unsigned kOverflowCommand = 36877;

    // Registers the candidate's command and keeps its entry; the current one gets currentFlags.
    void addCandidate(const std::string& text, IDObject* candidate, bool current,
                      unsigned currentFlags = MenuData::kChecked);
    bool empty() const { return m_entries.empty(); }
    // The popup over the entries (enabled) or its title alone, disabled; the entries are then cleared, the key
    // count goes on.
    void addPopup(MenuStructure* menu, unsigned stringId, bool enabled);

private:
    struct Entry {
        std::string text;
        unsigned command;
        unsigned flags;
    };
    std::vector<Entry> m_entries;
    int m_key = 0;
};

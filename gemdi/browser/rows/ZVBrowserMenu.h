#pragma once
// A context menu as data: the rows fill it, a window shows it.
#include <string>
#include <vector>

struct ZVBrowserMenuItem {
    std::string text;
    unsigned command = 0;
    bool greyed = false;
    bool separator = false;
};

class ZVBrowserMenu {
public:
    void append(std::string text, unsigned command, bool greyed = false)
    {
        m_items.push_back({std::move(text), command, greyed, false});
    }
    void appendSeparator() { m_items.push_back({{}, 0, false, true}); }
    const std::vector<ZVBrowserMenuItem>& items() const { return m_items; }
    bool empty() const { return m_items.empty(); }
    // The item of command, or null.
    const ZVBrowserMenuItem* find(unsigned command) const
    {
        for (const ZVBrowserMenuItem& item : m_items)
            if (!item.separator && item.command == command) return &item;
        return nullptr;
    }

private:
    std::vector<ZVBrowserMenuItem> m_items;
};

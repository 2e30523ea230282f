#include "gemdi/browser/grid/CSuperGridTreeItem.h"

CSuperGridTreeItem::CSuperGridTreeItem(CSuperGridTreeItem* parent, std::unique_ptr<CSuperGridItemInfo> info, int level)
    : m_parent(parent), m_info(info ? std::move(info) : std::make_unique<CSuperGridItemInfo>()), m_level(level)
{
}

// Children are released level by level, so a deep tree does not recurse once per level.
CSuperGridTreeItem::~CSuperGridTreeItem()
{
    std::vector<std::unique_ptr<CSuperGridTreeItem>> pending = std::move(m_children);
    while (!pending.empty()) {
        std::unique_ptr<CSuperGridTreeItem> item = std::move(pending.back());
        pending.pop_back();
        for (auto& child : item->m_children) pending.push_back(std::move(child));
        item->m_children.clear();
    }
}

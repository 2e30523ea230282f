#pragma once
// One item of the tree grid: its info, its children and its place in the tree.
#include <cstdint>
#include <memory>
#include <vector>

#include "gemdi/browser/grid/CSuperGridItemInfo.h"

class CSuperGridTreeItem {
public:
    CSuperGridTreeItem(const CSuperGridTreeItem&) = delete;
    CSuperGridTreeItem& operator=(const CSuperGridTreeItem&) = delete;
    ~CSuperGridTreeItem();

    CSuperGridTreeItem* GetParent() const { return m_parent; }
    CSuperGridItemInfo* GetInfo() const { return m_info.get(); }
    int GetLevel() const { return m_level; }
    bool IsCollapsed() const { return m_collapsed != 0; }

    int GetChildCount() const { return int(m_children.size()); }
    CSuperGridTreeItem* GetChild(int index) const { return m_children[std::size_t(index)].get(); }
    // The place among the parent's children (or among the root items).
    int GetIndexInParent() const { return m_indexInParent; }

    // -1 when the owner knows the item has no children, else 0.
    int GetHasChildrenMarker() const { return m_hasChildrenMarker; }
    void SetHasChildrenMarker(int marker) { m_hasChildrenMarker = marker == -1 ? -1 : 0; }
    bool HasChildren() const { return m_hasChildrenMarker != -1 || !m_children.empty(); }

    // Whether the children have rows (the item has a row and is laid out expanded).
    bool AreChildrenListed() const { return m_childrenListed; }

private:
    friend class CSuperGridCtrl;
    CSuperGridTreeItem(CSuperGridTreeItem* parent, std::unique_ptr<CSuperGridItemInfo> info, int level);

    std::vector<std::unique_ptr<CSuperGridTreeItem>> m_children;
    CSuperGridTreeItem* m_parent;
    std::unique_ptr<CSuperGridItemInfo> m_info;
    std::int32_t m_indexInParent = 0;
    std::int32_t m_level;
    std::uint32_t m_listedRows = 0;   // rows of the listed branch below the item
    std::int8_t m_hasChildrenMarker = 0;
    std::uint8_t m_collapsed = 0;
    bool m_childrenListed = false;
};

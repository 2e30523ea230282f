#include "gemdi/engine/tree/CZVNodeRegistry.h"

void CZVNodeRegistry::set(const IDObject* element, IZVTreeNode* node)
{
    if (!element) return;
    if (m_map.size() + 1 >= m_map.bucketCount())
        rebuild(std::uint32_t(m_map.bucketCount() * 2 + 1));   // never full
    m_map.insert(element) = node;
}

void CZVNodeRegistry::rebuild(std::uint32_t buckets)
{
    if (buckets <= m_map.size()) buckets = std::uint32_t(m_map.size() + 1);
    m_map.rebuild(buckets);
}

#include "platform/repository/QlIdManager.h"

IDObject* QlIdManager::getById(const QlId& id) const
{
    auto it = m_map.find(id);
    return it == m_map.end() ? nullptr : it->second;
}

bool QlIdManager::add(const QlId& id, IDObject* element)
{
    auto [it, inserted] = m_map.emplace(id, element);
    return inserted || it->second == element;
}

void QlIdManager::remove(const QlId& id, const IDObject* element)
{
    auto it = m_map.find(id);
    if (it != m_map.end() && it->second == element) m_map.erase(it);
}

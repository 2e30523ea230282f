#pragma once
// Id -> element index of one project.
#include <cstddef>
#include <unordered_map>

#include "platform/repository/QlId.h"

class IDObject;

class QlIdManager {
public:
    IDObject* getById(const QlId& id) const;
    // Registers element under id; answers false (and keeps the first) when id is taken by another.
    bool add(const QlId& id, IDObject* element);
    void remove(const QlId& id, const IDObject* element);
    std::size_t size() const { return m_map.size(); }
    void reserve(std::size_t n) { m_map.reserve(n); }
    // How many ids fit before the index grows.
    std::size_t capacity() const { return std::size_t(double(m_map.bucket_count()) * m_map.max_load_factor()); }
    void clear() { m_map.clear(); }

private:
    std::unordered_map<QlId, IDObject*> m_map;
};

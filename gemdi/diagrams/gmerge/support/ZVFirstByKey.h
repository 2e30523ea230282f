#pragma once
// Key -> the first value added under it: a later add for the same key keeps the earlier value.
// For indexes that must answer as a front-to-back search of a list would.
#include <unordered_map>

template <class Key, class Value, class Hash = std::hash<Key>> class ZVFirstByKey {
public:
    // False when key had a value already (which stays).
    bool add(const Key& key, const Value& value) { return m_map.try_emplace(key, value).second; }
    // The first value of key; null when none.
    const Value* find(const Key& key) const
    {
        auto found = m_map.find(key);
        return found == m_map.end() ? nullptr : &found->second;
    }
    std::size_t size() const { return m_map.size(); }
    void reserve(std::size_t n) { m_map.reserve(n); }
    void clear() { m_map.clear(); }

private:
    std::unordered_map<Key, Value, Hash> m_map;
};

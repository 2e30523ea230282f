#pragma once
// Id -> element index of one project: an open-addressing table (no allocation per element),
// sized for millions of ids. Its own probe loop, not QlOpenTable: every load and id lookup runs
// through it, four-fifths full over any size with a multiply-shift home, tuned by load figures.
#include <cstddef>
#include <vector>

#include "platform/repository/QlId.h"

class IDObject;

class QlIdManager {
public:
    IDObject* getById(const QlId& id) const;
    // Starts loading the slot a later getById(id) reads first.
    void prefetch(const QlId& id) const;
    // Registers element under id; answers false (and keeps the first) when id is taken by another.
    // The null id is never registered.
    bool add(const QlId& id, IDObject* element);
    void remove(const QlId& id, const IDObject* element);
    std::size_t size() const { return m_size; }
    // Makes room for n ids in all (never shrinks).
    void reserve(std::size_t n);
    // How many ids fit before the index grows.
    std::size_t capacity() const { return m_slots.size() / 5 * 4; }
    void clear();
    // The stereotypes and profiles registered here, in the order they were registered (the context
    // menus ask for them without walking the model).
    const std::vector<IDObject*>& stereotypes() const { return m_stereotypes; }
    const std::vector<IDObject*>& profiles() const { return m_profiles; }

private:
    struct Slot {
        QlId id;                    // null: free
        IDObject* element = nullptr;
    };
    std::size_t home(const QlId& id) const;
    void rehash(std::size_t slots);

    std::vector<IDObject*>* kindList(const IDObject* element);

    std::vector<Slot> m_slots;
    std::size_t m_size = 0;
    std::vector<IDObject*> m_stereotypes;
    std::vector<IDObject*> m_profiles;
};

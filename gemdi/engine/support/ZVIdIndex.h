#pragma once
// The elements of a subtree by id. A copy that is not placed in a project yet is registered
// nowhere, so what is merged into it is found here. Built once; whoever deletes an element of
// the subtree takes it out first.
#include <cstddef>
#include <unordered_map>
#include <vector>

#include "platform/repository/IDObject.h"
#include "platform/repository/QlId.h"

class ZVIdIndex {
public:
    // Indexes root and its aggregates, down to (not into) the elements keepOut answers true for;
    // an id met twice names the element met first, in document order.
    template <class KeepOut> void build(IDObject* root, KeepOut keepOut)
    {
        m_byId.clear();
        m_root = root;
        std::vector<IDObject*> todo;
        if (root) todo.push_back(root);
        while (!todo.empty()) {
            IDObject* element = todo.back();
            todo.pop_back();
            m_byId.emplace(element->getID(), element);   // the first of an id stays
            if (element != root && keepOut(element)) continue;
            const auto& aggregates = element->aggregates();
            for (auto a = aggregates.rbegin(); a != aggregates.rend(); ++a) todo.push_back(a->get());
        }
    }
    void clear()
    {
        m_byId.clear();
        m_root = nullptr;
    }

    IDObject* root() const { return m_root; }
    std::size_t size() const { return m_byId.size(); }
    IDObject* find(const QlId& id) const
    {
        auto it = m_byId.find(id);
        return it == m_byId.end() ? nullptr : it->second;
    }
    // Takes element and its aggregates out.
    void erase(const IDObject* element)
    {
        std::vector<const IDObject*> todo;
        if (element) todo.push_back(element);
        while (!todo.empty()) {
            const IDObject* e = todo.back();
            todo.pop_back();
            if (auto it = m_byId.find(e->getID()); it != m_byId.end() && it->second == e) m_byId.erase(it);
            for (const auto& a : e->aggregates()) todo.push_back(a.get());
        }
        if (element == m_root) m_root = nullptr;
    }

private:
    std::unordered_map<QlId, IDObject*> m_byId;
    IDObject* m_root = nullptr;
};

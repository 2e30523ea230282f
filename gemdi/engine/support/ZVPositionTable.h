#pragma once
// Values by position, for a pass that stores them at scattered positions and reads them back
// in ascending order. Positions below the dense size map through a vector of indexes into the
// values; any other position (negative, or past it) goes into an ordered map. Pointers from
// get() stay valid until the next put().
#include <cassert>
#include <cstddef>
#include <cstdint>
#include <map>
#include <utility>
#include <vector>

template <class Value> class ZVPositionTable {
public:
    // Ready for a pass: nothing stored, positions below denseSize dense.
    void reset(std::size_t denseSize, std::size_t expected)
    {
        assert(denseSize < Empty && "more dense positions than an index holds");
        m_dense.assign(denseSize, Empty);
        m_values.clear();
        m_values.reserve(expected);
        m_sparse.clear();
    }
    // Emptied for the next pass; what a large pass left is freed, so that a kept table stays small.
    bool recycle()
    {
        if (m_dense.capacity() > KeptPositions) m_dense = {};
        if (m_values.capacity() > KeptPositions) m_values = {};
        m_values.clear();
        m_sparse.clear();
        return true;
    }

    void put(std::int64_t position, Value value)
    {
        if (!isDense(position)) {
            m_sparse[position] = std::move(value);
            return;
        }
        std::uint32_t& slot = m_dense[std::size_t(position)];
        if (slot != Empty) {
            m_values[slot] = std::move(value);
            return;
        }
        slot = std::uint32_t(m_values.size());
        m_values.push_back(std::move(value));
    }

    Value* get(std::int64_t position)
    {
        if (isDense(position)) {
            const std::uint32_t slot = m_dense[std::size_t(position)];
            return slot == Empty ? nullptr : &m_values[slot];
        }
        auto it = m_sparse.find(position);
        return it == m_sparse.end() ? nullptr : &it->second;
    }

    void erase(std::int64_t position)
    {
        if (isDense(position))
            m_dense[std::size_t(position)] = Empty;
        else
            m_sparse.erase(position);
    }

    // Visits the occupied positions in ascending order.
    template <class F> void forEach(F&& visit)
    {
        auto it = m_sparse.begin();
        for (; it != m_sparse.end() && it->first < 0; ++it) visit(it->first, it->second);
        for (std::size_t i = 0; i < m_dense.size(); ++i)
            if (m_dense[i] != Empty) visit(std::int64_t(i), m_values[m_dense[i]]);
        for (; it != m_sparse.end(); ++it) visit(it->first, it->second);
    }

private:
    static constexpr std::uint32_t Empty = ~std::uint32_t(0);
    static constexpr std::size_t KeptPositions = 1024;
    bool isDense(std::int64_t position) const { return position >= 0 && std::uint64_t(position) < m_dense.size(); }

    std::vector<std::uint32_t> m_dense;
    std::vector<Value> m_values;
    std::map<std::int64_t, Value> m_sparse;
};

#pragma once
// A vector of trivially copyable items whose first N items live in the object itself: small
// lists (the rows of most elements, the owners of most elements) cost no allocation.
#include <cstddef>
#include <memory>
#include <type_traits>

template <class T, std::size_t N> class QlInlineVector {
    static_assert(std::is_trivially_copyable_v<T>);

public:
    QlInlineVector() = default;
    QlInlineVector(const QlInlineVector&) = delete;
    QlInlineVector& operator=(const QlInlineVector&) = delete;

    std::size_t size() const { return m_size; }
    bool empty() const { return m_size == 0; }
    T* data() { return m_heap ? m_heap.get() : m_inline; }
    const T* data() const { return m_heap ? m_heap.get() : m_inline; }
    T& operator[](std::size_t i) { return data()[i]; }
    const T& operator[](std::size_t i) const { return data()[i]; }
    const T* begin() const { return data(); }
    const T* end() const { return data() + m_size; }
    T& back() { return data()[m_size - 1]; }

    void reserve(std::size_t n)
    {
        if (n > m_capacity) grow(n);
    }
    void push_back(const T& item)
    {
        if (m_size == m_capacity) grow(2 * m_capacity);
        data()[m_size++] = item;
    }
    // Removes the item at i; the later ones move up.
    void erase(std::size_t i)
    {
        T* items = data();
        for (std::size_t j = i; j + 1 < m_size; ++j) items[j] = items[j + 1];
        --m_size;
    }
    template <class Pred> void eraseIf(Pred pred)
    {
        T* items = data();
        std::size_t kept = 0;
        for (std::size_t i = 0; i < m_size; ++i)
            if (!pred(items[i])) items[kept++] = items[i];
        m_size = kept;
    }
    void clear() { m_size = 0; }

private:
    void grow(std::size_t capacity)
    {
        auto heap = std::make_unique<T[]>(capacity);
        const T* items = data();
        for (std::size_t i = 0; i < m_size; ++i) heap[i] = items[i];
        m_heap = std::move(heap);
        m_capacity = capacity;
    }

    T m_inline[N];
    std::unique_ptr<T[]> m_heap;
    std::size_t m_size = 0;
    std::size_t m_capacity = N;
};

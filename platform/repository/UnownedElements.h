#pragma once
// Elements without owner that the repository keeps until they are placed: an open-addressed
// set of owning pointers (linear probing, deletion by shifting back), so keeping and taking
// one allocates nothing per element and a big merge does not rehash a node-based map.
#include <cstddef>
#include <memory>
#include <vector>

class IDObject;

class UnownedElements {
public:
    UnownedElements() = default;
    ~UnownedElements();
    UnownedElements(const UnownedElements&) = delete;
    UnownedElements& operator=(const UnownedElements&) = delete;

    // Keeps element; an element kept already stays kept once.
    void keep(std::unique_ptr<IDObject> element);
    // Gives back a kept element; null when element is not kept.
    std::unique_ptr<IDObject> take(const IDObject* element);
    bool contains(const IDObject* element) const { return find(element) != npos; }
    std::size_t size() const { return m_count; }

private:
    static constexpr std::size_t npos = ~std::size_t(0);
    std::size_t home(const IDObject* element) const;
    std::size_t find(const IDObject* element) const;
    void grow();

    std::vector<IDObject*> m_slots;   // null marks a free slot
    std::size_t m_count = 0;
};

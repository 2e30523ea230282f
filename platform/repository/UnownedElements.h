#pragma once
// Elements without owner that the repository keeps until they are placed: an open-addressed
// set of owning pointers, so keeping and taking one allocates nothing per element and a big
// merge does not rehash a node-based map.
#include <cstddef>
#include <memory>

#include "platform/util/QlPointerSet.h"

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
    bool contains(const IDObject* element) const { return m_elements.contains(element); }
    std::size_t size() const { return m_elements.size(); }

private:
    QlPointerSet m_elements;   // owned
};

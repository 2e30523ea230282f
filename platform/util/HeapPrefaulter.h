#pragma once
// While a big model loads, a helper thread maps in the heap's fresh pages just ahead of the
// allocator, so that the loading thread does not stop at each first touch of a page (slow on
// virtual machines). The pages keep their contents: nothing the allocator holds is written.
// The repository's read entries hold one for each load; a caller of other bulk work (building a
// whole comparison tree, a merge) holds its own around it.
#include <memory>

class HeapPrefaulter {
public:
    // Starts the helper (once for nested or parallel loads) where the system supports it.
    HeapPrefaulter();
    // Stops it when the last load ends and gives the unused lead back.
    ~HeapPrefaulter();
    HeapPrefaulter(const HeapPrefaulter&) = delete;
    HeapPrefaulter& operator=(const HeapPrefaulter&) = delete;

private:
    bool m_started = false;
};

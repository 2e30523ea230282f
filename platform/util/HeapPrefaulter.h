#pragma once
// While a big model loads, a helper thread maps in the heap's fresh pages just ahead of the
// allocator, so that the loading thread does not stop at each first touch of a page (slow on
// virtual machines). The pages keep their contents: nothing the allocator holds is written.
// The repository's read entries hold one for each load; a caller of other bulk work (building a
// whole comparison tree, a merge) holds its own around it. Small work goes without: the helper
// starts only from the sizes in QlBulkWorkSizes.
#include <cstdint>
#include <memory>

class HeapPrefaulter {
public:
    // Bulk work over the models in memory: starts the helper (once for nested or parallel work)
    // where the system supports it and the heap in use is big enough.
    HeapPrefaulter();
    // A load of loadBytes of files: starts the helper when they are enough.
    explicit HeapPrefaulter(std::uint64_t loadBytes);
    // Stops it when the last load ends; the allocator gives the unused lead back as it trims.
    ~HeapPrefaulter();
    HeapPrefaulter(const HeapPrefaulter&) = delete;
    HeapPrefaulter& operator=(const HeapPrefaulter&) = delete;

    // Whether this one holds the helper.
    bool active() const { return m_started; }

    // The process's private resident bytes: the heap's pages in use (stacks too), as the kernel
    // counts them.
    static std::uint64_t heapInUse();

private:
    void start();

    bool m_started = false;
};

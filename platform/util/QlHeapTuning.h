#pragma once
// Loading a big model allocates hundreds of megabytes in small pieces; on machines where page
// faults are slow (virtual machines) that dominates the load. Backing the heap with transparent
// huge pages removes most of those faults.

#include <cstdint>
#include <limits>

// Re-executes the program once with the allocator told to use huge pages for its heap. Does
// nothing when modelBytes (what the run is about to load) is below
// QlBulkWorkSizes::kHugePageModelBytes, when that is already set, when ZV_NO_HUGEPAGES is set, or
// when re-executing fails.
void qlUseHugePageHeap(char** argv, std::uint64_t modelBytes = std::numeric_limits<std::uint64_t>::max());

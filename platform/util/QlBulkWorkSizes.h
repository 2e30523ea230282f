#pragma once
// Where bulk work becomes big enough to pay for helper threads, a bigger heap lead or a re-executed
// process. Below these sizes the fixed costs (thread start-up, a 32 MiB heap lead mapped in, a
// second exec of the program) are larger than what they save, so small models skip them.
// Figures measured with `zv_bench load` on generated models (8 cores, shared machine, medians of
// five runs): serial / parallel load_s at 1,000 elements (0.3 MB of unit files) 0.007 / 0.024 s,
// at 5,000 (1.6 MB) 0.014 / 0.028 s, at 20,000 (6.3 MB) 0.092 / 0.040 s, at 100,000 (32 MB)
// 0.235 / 0.139 s: the pool pays from about 4 MB on.
#include <cstdint>

namespace QlBulkWorkSizes {

// Unit file bytes from which a whole-project load runs on the pool.
inline constexpr std::uint64_t kParallelLoadBytes = std::uint64_t(4) << 20;
// Unit file bytes from which a load maps the heap's pages ahead on a helper thread.
inline constexpr std::uint64_t kPrefaultLoadBytes = std::uint64_t(4) << 20;
// Heap in use from which other bulk work (a whole tree, a merge) maps pages ahead: models of
// about the load threshold's size hold this much.
inline constexpr std::uint64_t kPrefaultHeapBytes = std::uint64_t(48) << 20;
// Elements from which a save writes its units on the pool. Measured (StagedProjectWriter, median
// of five, same machine): on the calling thread / on 8 threads at 1,000 elements 0.002 / 0.025 s,
// at 5,000 0.020 / 0.027 s, at 20,000 0.072 / 0.100 s, at 100,000 0.283 / 0.313 s (the files'
// syncs dominate); the big saves stay on the pool as before.
inline constexpr std::uint64_t kParallelWriteElements = 50000;
// Model file bytes named on the command line from which the heap runs on huge pages.
inline constexpr std::uint64_t kHugePageModelBytes = std::uint64_t(4) << 20;

} // namespace QlBulkWorkSizes

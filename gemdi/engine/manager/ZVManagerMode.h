#pragma once
// Comparison manager modes and state flag bits.
#include <cstdint>

namespace ZVManagerMode {
constexpr std::uint32_t Session = 4;           // this program's comparisons
constexpr std::uint32_t RoundTrip = 16;
constexpr std::uint32_t MergeElementsAPI = 512;
} // namespace ZVManagerMode

namespace ZVManagerFlag {
constexpr std::uint32_t MergeStarted = 1;
constexpr std::uint32_t CopyingDiagram = 2;
constexpr std::uint32_t GraphicalMerge = 4;
constexpr std::uint32_t BuildingResult = 8;
} // namespace ZVManagerFlag

#pragma once
// Figures of this process: resident memory, wall-clock time.
#include <chrono>
#include <cstdint>

namespace procstats {

// Resident memory now, from /proc/self/statm; 0 when it cannot be read.
std::uint64_t residentBytes();
// Peak resident memory (VmHWM of /proc/self/status); 0 when it cannot be read.
std::uint64_t peakResidentBytes();

class Stopwatch {
public:
    Stopwatch() : m_start(std::chrono::steady_clock::now()) {}
    double seconds() const { return std::chrono::duration<double>(std::chrono::steady_clock::now() - m_start).count(); }

private:
    std::chrono::steady_clock::time_point m_start;
};

} // namespace procstats

#pragma once
// Figures of this process: resident memory, wall-clock and CPU time.
#include <chrono>
#include <cstdint>

namespace procstats {

// Resident memory now, from /proc/self/statm; 0 when it cannot be read.
std::uint64_t residentBytes();
// Peak resident memory (VmHWM of /proc/self/status); 0 when it cannot be read.
std::uint64_t peakResidentBytes();
// CPU seconds of all this process's threads so far (user and system); less moved by other
// programs on the machine than wall time.
double cpuSeconds();

class Stopwatch {
public:
    Stopwatch() : m_start(std::chrono::steady_clock::now()) {}
    double seconds() const { return std::chrono::duration<double>(std::chrono::steady_clock::now() - m_start).count(); }

private:
    std::chrono::steady_clock::time_point m_start;
};

} // namespace procstats

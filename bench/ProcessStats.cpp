/*
 * Reads memory figures from Linux's /proc and CPU time from the process clock, afresh on each call
 * and with no shared state; a failed read gives zero.
 */
#include "bench/ProcessStats.h"

#include <cstdio>
#include <cstring>
#include <ctime>
#include <unistd.h>

namespace procstats {

std::uint64_t residentBytes()
{
    std::FILE* f = std::fopen("/proc/self/statm", "r");
    if (!f) return 0;
    unsigned long long size = 0, resident = 0;
    int got = std::fscanf(f, "%llu %llu", &size, &resident);
    std::fclose(f);
    if (got != 2) return 0;
    // The kernel counts in pages here: 2,560 pages of 4,096 bytes are 10,485,760 bytes.
    return resident * std::uint64_t(sysconf(_SC_PAGESIZE));
}

std::uint64_t peakResidentBytes()
{
    std::FILE* f = std::fopen("/proc/self/status", "r");
    if (!f) return 0;
    char line[256];
    unsigned long long kb = 0;
    while (std::fgets(line, sizeof line, f))
        if (std::strncmp(line, "VmHWM:", 6) == 0) {
            std::sscanf(line + 6, "%llu", &kb);
            break;
        }
    std::fclose(f);
    // The line gives kilobytes; without such a line kb is still 0.
    return kb * 1024;
}

double cpuSeconds()
{
    timespec t{};
    if (clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t) != 0) return 0;
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

} // namespace procstats

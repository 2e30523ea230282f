/*
 * Counts ticks in one process-wide total and passes them to at most one installed meter. Ticks
 * from threads other than the installing one are counted without a call, but show up in the total
 * of the next call.
 */
#include "platform/repository/IQLXZeltaVineProgressMeter.h"

#include <atomic>
#include <thread>

namespace {
std::atomic<std::uint64_t> g_ticks{0};
IQLXZeltaVineProgressMeter* g_meter = nullptr;
std::thread::id g_meterThread;   // the meter is told on the thread that installed it only
} // namespace

IQLXZeltaVineProgressMeter::~IQLXZeltaVineProgressMeter()
{
    if (g_meter == this) g_meter = nullptr;
}

void IQLXZeltaVineProgressMeter::tickDiff(std::uint32_t n)
{
    // fetch_add returns the count before the addition, so n is added again to get the new total.
    const std::uint64_t total = g_ticks.fetch_add(n, std::memory_order_relaxed) + n;
    if (g_meter && std::this_thread::get_id() == g_meterThread) g_meter->onTick(n, total);
}

std::uint64_t IQLXZeltaVineProgressMeter::ticks() { return g_ticks; }
void IQLXZeltaVineProgressMeter::resetTicks() { g_ticks = 0; }
void IQLXZeltaVineProgressMeter::install(IQLXZeltaVineProgressMeter* meter)
{
    g_meter = meter;
    g_meterThread = std::this_thread::get_id();
}
IQLXZeltaVineProgressMeter* IQLXZeltaVineProgressMeter::installed() { return g_meter; }

#include "platform/repository/IQLXZeltaVineProgressMeter.h"

namespace {
std::uint64_t g_ticks = 0;
IQLXZeltaVineProgressMeter* g_meter = nullptr;
} // namespace

IQLXZeltaVineProgressMeter::~IQLXZeltaVineProgressMeter()
{
    if (g_meter == this) g_meter = nullptr;
}

void IQLXZeltaVineProgressMeter::tickDiff(std::uint32_t n)
{
    g_ticks += n;
    if (g_meter) g_meter->onTick(n, g_ticks);
}

std::uint64_t IQLXZeltaVineProgressMeter::ticks() { return g_ticks; }
void IQLXZeltaVineProgressMeter::resetTicks() { g_ticks = 0; }
void IQLXZeltaVineProgressMeter::install(IQLXZeltaVineProgressMeter* meter) { g_meter = meter; }
IQLXZeltaVineProgressMeter* IQLXZeltaVineProgressMeter::installed() { return g_meter; }

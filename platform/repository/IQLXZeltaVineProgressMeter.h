#pragma once
// Progress of a comparison: callers tick it as they walk; an installed meter shows it.
#include <cstdint>

class IQLXZeltaVineProgressMeter {
public:
    virtual ~IQLXZeltaVineProgressMeter();
    // Adds n to the ticks (from any thread) and tells the installed meter (on its own thread).
    static void tickDiff(std::uint32_t n);
    static std::uint64_t ticks();
    static void resetTicks();
    // The meter told about ticks (null: none); the caller keeps ownership.
    static void install(IQLXZeltaVineProgressMeter* meter);
    static IQLXZeltaVineProgressMeter* installed();

protected:
    virtual void onTick(std::uint32_t n, std::uint64_t total) = 0;
};

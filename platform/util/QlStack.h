#pragma once
// Deep recursions (a comparison follows references from element to element, so its depth grows
// with the model) continue on a fresh, large stack when the current one runs low.
#include <cstddef>
#include <cstdint>
#include <functional>

// Whether less than `reserve` bytes of the calling thread's stack remain.
bool qlStackRunningLow(std::size_t reserve = std::size_t(2) << 20);

// The lowest usable address of the calling thread's own stack (0 when unknown): as qlStackRunningLow
// takes it, once per thread (the main thread's from its top and size limit), and as the thread
// library reports it.
std::uintptr_t qlThreadStackLimit();
std::uintptr_t qlThreadStackLimitReported();

// Runs work on this thread on a fresh stack of `size` bytes, then returns to the current one; an
// exception thrown by work is rethrown here. Falls back to running work here when no stack can be
// mapped.
void qlRunOnFreshStack(const std::function<void()>& work, std::size_t size = std::size_t(1) << 30);

// Runs work here, or on a fresh stack when this one runs low.
template <class F> void qlRunWithStackRoom(F&& work)
{
    if (qlStackRunningLow())
        qlRunOnFreshStack(std::function<void()>(std::forward<F>(work)));
    else
        work();
}

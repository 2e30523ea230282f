/*
 * Sets 4 MiB aside for the moment memory runs out: the handler frees it once and returns, which
 * makes operator new try again, and throws when no reserve is left.
 */
#include "platform/util/QlMemory.h"

#include <cstdio>
#include <cstdlib>
#include <new>

namespace {
constexpr std::size_t kReserveBytes = 4u << 20;
void*& reserve()
{
    static void* block = nullptr;
    return block;
}
} // namespace

void handle_program_memory_depletion()
{
    if (void* block = reserve()) {
        reserve() = nullptr;
        std::free(block);
        std::fputs("Out of memory: the memory reserve was released.\n", stderr);
        return;
    }
    throw std::bad_alloc();
}

void qlInstallMemoryDepletionHandler()
{
    if (!reserve()) reserve() = std::malloc(kReserveBytes);
    std::set_new_handler(&handle_program_memory_depletion);
}

#pragma once
// The one hash of a pointer in the program's own tables: the final mix of a 64-bit hash, so
// that aligned pointers (low bits always zero) spread over every bit a table uses.
#include <cstdint>

inline std::uint64_t qlPointerHash(const void* pointer)
{
    std::uint64_t h = std::uint64_t(reinterpret_cast<std::uintptr_t>(pointer));
    h ^= h >> 33;
    h *= 0xff51afd7ed558ccdULL;
    h ^= h >> 33;
    return h;
}

#pragma once
// The hash of a name in the matching's own tables: short names (most are under 32 bytes)
// hashed inline, eight bytes at a time, with a final mix so that the low bits a power-of-two
// table uses depend on every byte.
#include <cstdint>
#include <cstring>
#include <string_view>

[[gnu::always_inline]] inline std::uint64_t zvNameHash(std::string_view name)
{
    constexpr std::uint64_t Multiplier = 0x9E3779B97F4A7C15ull;
    const char* p = name.data();
    std::size_t n = name.size();
    std::uint64_t h = std::uint64_t(n) * Multiplier;
    for (; n >= 8; p += 8, n -= 8) {
        std::uint64_t word;
        std::memcpy(&word, p, 8);
        h = (h ^ word) * Multiplier;
        h ^= h >> 29;
    }
    if (n) {
        std::uint64_t word = 0;
        for (std::size_t i = 0; i < n; ++i) word |= std::uint64_t(static_cast<unsigned char>(p[i])) << (8 * i);
        h = (h ^ word) * Multiplier;
        h ^= h >> 29;
    }
    h ^= h >> 32;
    h *= 0xD6E8FEB86659FD93ull;
    h ^= h >> 32;
    return h;
}

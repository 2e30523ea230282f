#pragma once
// Deterministic hashing and random streams for the model generator.
#include <cstdint>

namespace genhash {

// A bijective 64-bit finaliser: distinct inputs give distinct outputs.
constexpr std::uint64_t mix(std::uint64_t x)
{
    x += 0x9e3779b97f4a7c15ULL;
    x = (x ^ (x >> 30)) * 0xbf58476d1ce4e5b9ULL;
    x = (x ^ (x >> 27)) * 0x94d049bb133111ebULL;
    return x ^ (x >> 31);
}

constexpr std::uint64_t hash(std::uint64_t seed, std::uint64_t key, std::uint64_t salt)
{
    return mix(mix(seed * 0x2545f4914f6cdd1dULL + salt) ^ key);
}

// Uniform in [0, 1).
constexpr double unit(std::uint64_t h) { return double(h >> 11) * (1.0 / 9007199254740992.0); }

// A seeded stream of numbers.
class Rng {
public:
    explicit Rng(std::uint64_t seed) : m_state(seed) {}
    std::uint64_t next() { return mix(m_state++); }
    double uniform() { return unit(next()); }
    // In [lo, hi].
    int between(int lo, int hi) { return lo + int(next() % std::uint64_t(hi - lo + 1)); }
    bool chance(double p) { return uniform() < p; }

private:
    std::uint64_t m_state;
};

} // namespace genhash

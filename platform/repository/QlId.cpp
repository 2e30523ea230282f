#include "platform/repository/QlId.h"

#include <bit>
#include <cstring>
#include <random>
#include <type_traits>

namespace {
// One per thread: merges make elements on several threads.
std::mt19937_64& generator()
{
    thread_local std::mt19937_64 gen{[] {
        std::random_device rd;
        return (std::uint64_t(rd()) << 32) ^ rd();
    }()};
    return gen;
}

// Eight hex digits, the first at the lowest byte of x, as one number; false when a byte is no
// digit of 0-9, a-f or A-F. Every byte is tested and converted at once.
[[gnu::always_inline]] inline bool hexDigits8(std::uint64_t x, std::uint32_t& out)
{
    constexpr std::uint64_t ones = 0x0101010101010101ull;
    constexpr std::uint64_t high = ones * 0x80;
    if (x & high) return false;
    // Below 0x80 each byte's sum stays in the byte: its top bit says whether it passed a bound.
    const std::uint64_t digit = (x + ones * (0x80 - '0')) & ~(x + ones * (0x80 - '9' - 1)) & high;
    const std::uint64_t lower = x | ones * 0x20;
    const std::uint64_t letter = (lower + ones * (0x80 - 'a')) & ~(lower + ones * (0x80 - 'f' - 1)) & high;
    if ((digit | letter) != high) return false;
    std::uint64_t v = (x & ones * 0x0F) + (letter >> 7) * 9;
    v = ((v & 0x00FF00FF00FF00FFull) << 4) | ((v >> 8) & 0x00FF00FF00FF00FFull);
    v = ((v & 0x0000FFFF0000FFFFull) << 8) | ((v >> 16) & 0x0000FFFF0000FFFFull);
    out = std::uint32_t(((v & 0xFFFFFFFFull) << 16) | (v >> 32));
    return true;
}

// N (4 or 8) bytes at p, the first at the lowest byte.
template <std::size_t N> std::uint64_t loadBytes(const char* p)
{
    std::conditional_t<N == 8, std::uint64_t, std::uint32_t> v;
    std::memcpy(&v, p, N);
    if constexpr (std::endian::native == std::endian::big) {
        if constexpr (N == 8)
            v = __builtin_bswap64(v);
        else
            v = __builtin_bswap32(v);
    }
    return v;
}
} // namespace

void QlId::setNewUUID()
{
    auto& gen = generator();
    m_hi = (gen() & ~0xF000ull) | 0x4000ull;
    m_lo = (gen() & ~(0xC000ull << 48)) | (0x8000ull << 48);
}

QlId QlId::newUUID()
{
    QlId id;
    id.setNewUUID();
    return id;
}

std::string QlId::getGuidStr() const
{
    static const char digits[] = "0123456789abcdef";
    std::string out(36, '-');
    int pos = 0;
    auto put = [&](std::uint64_t word) {
        for (int shift = 60; shift >= 0; shift -= 4) {
            if (pos == 8 || pos == 13 || pos == 18 || pos == 23) ++pos;
            out[pos++] = digits[(word >> shift) & 0xF];
        }
    };
    put(m_hi);
    put(m_lo);
    return out;
}

std::string QlId::getQlIdStr() const { return "GUID " + getGuidStr(); }

std::optional<QlId> QlId::fromString(std::string_view text)
{
    if (text.size() == 38 && text.front() == '{' && text.back() == '}')
        text = text.substr(1, 36);
    if (text.size() != 36) return std::nullopt;
    if (text[8] != '-' || text[13] != '-' || text[18] != '-' || text[23] != '-') return std::nullopt;
    // The "8-4-4-4-12" digits in four groups of eight.
    const char* p = text.data();
    std::uint32_t g[4];
    if (!hexDigits8(loadBytes<8>(p), g[0]) || !hexDigits8(loadBytes<4>(p + 9) | loadBytes<4>(p + 14) << 32, g[1]) ||
        !hexDigits8(loadBytes<4>(p + 19) | loadBytes<4>(p + 24) << 32, g[2]) || !hexDigits8(loadBytes<8>(p + 28), g[3]))
        return std::nullopt;
    return QlId(std::uint64_t(g[0]) << 32 | g[1], std::uint64_t(g[2]) << 32 | g[3]);
}

std::size_t QlId::getHashKey() const
{
    std::uint64_t h = m_hi ^ (m_lo * 0x9E3779B97F4A7C15ull);
    h ^= h >> 29;
    return std::size_t(h);
}

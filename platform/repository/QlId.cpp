#include "platform/repository/QlId.h"

#include <array>
#include <random>

namespace {
std::mt19937_64& generator()
{
    static std::mt19937_64 gen{[] {
        std::random_device rd;
        return (std::uint64_t(rd()) << 32) ^ rd();
    }()};
    return gen;
}

// Hex digit values by character; -1 for every other character.
constexpr auto HexValues = [] {
    std::array<signed char, 256> table{};
    table.fill(-1);
    for (int c = '0'; c <= '9'; ++c) table[std::size_t(c)] = static_cast<signed char>(c - '0');
    for (int c = 'a'; c <= 'f'; ++c) table[std::size_t(c)] = static_cast<signed char>(c - 'a' + 10);
    for (int c = 'A'; c <= 'F'; ++c) table[std::size_t(c)] = static_cast<signed char>(c - 'A' + 10);
    return table;
}();

// Where the 32 digits of the "8-4-4-4-12" form stand.
constexpr auto DigitPositions = [] {
    std::array<unsigned char, 32> at{};
    for (std::size_t i = 0, pos = 0; i < at.size(); ++i, ++pos) {
        if (pos == 8 || pos == 13 || pos == 18 || pos == 23) ++pos;
        at[i] = static_cast<unsigned char>(pos);
    }
    return at;
}();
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
    std::uint64_t words[2] = {0, 0};
    int bad = 0;
    for (std::size_t i = 0; i < DigitPositions.size(); ++i) {
        const int v = HexValues[static_cast<unsigned char>(text[DigitPositions[i]])];
        bad |= v;
        words[i / 16] = (words[i / 16] << 4) | std::uint64_t(v & 0xF);
    }
    if (bad < 0) return std::nullopt;
    return QlId(words[0], words[1]);
}

std::size_t QlId::getHashKey() const
{
    std::uint64_t h = m_hi ^ (m_lo * 0x9E3779B97F4A7C15ull);
    h ^= h >> 29;
    return std::size_t(h);
}

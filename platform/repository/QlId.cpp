#include "platform/repository/QlId.h"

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

int hexValue(char c)
{
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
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
    std::uint64_t words[2] = {0, 0};
    int nibble = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (i == 8 || i == 13 || i == 18 || i == 23) {
            if (text[i] != '-') return std::nullopt;
            continue;
        }
        int v = hexValue(text[i]);
        if (v < 0) return std::nullopt;
        words[nibble / 16] = (words[nibble / 16] << 4) | std::uint64_t(v);
        ++nibble;
    }
    return QlId(words[0], words[1]);
}

std::size_t QlId::getHashKey() const
{
    std::uint64_t h = m_hi ^ (m_lo * 0x9E3779B97F4A7C15ull);
    h ^= h >> 29;
    return std::size_t(h);
}

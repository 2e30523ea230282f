/*
 * Turns the words of a command line into a map of names to text and checks them in two stages. The
 * constructor checks only the shape of the pairs; numbers are parsed when asked for, and unknown
 * names are found only when a command calls allowOnly.
 */
#include "bench/BenchArgs.h"

#include <charconv>

BenchArgs::BenchArgs(int argc, char** argv, int first)
{
    for (int i = first; i < argc; i += 2) {
        std::string_view word = argv[i];
        if (word.size() < 3 || word.substr(0, 2) != "--") throw std::invalid_argument("unexpected argument '" + std::string(word) + "'");
        if (i + 1 >= argc) throw std::invalid_argument("option " + std::string(word) + " needs a value");
        std::string name(word.substr(2));
        // The next word is taken as the value whatever it looks like: "--seed --wide" stores
        // "--wide" under seed.
        if (!m_values.emplace(name, argv[i + 1]).second) throw std::invalid_argument("option " + std::string(word) + " given twice");
    }
}

std::string BenchArgs::text(std::string_view name, std::string fallback) const
{
    auto it = m_values.find(std::string(name));
    return it == m_values.end() ? fallback : it->second;
}

std::uint64_t BenchArgs::number(std::string_view name, std::uint64_t fallback) const
{
    auto it = m_values.find(std::string(name));
    if (it == m_values.end()) return fallback;
    const std::string& v = it->second;
    std::uint64_t out = 0;
    // For an unsigned target from_chars takes no minus sign, so "-1" fails. "12x" stops at the x
    // and fails the end check, and a value too big for 64 bits sets ec.
    auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), out);
    if (ec != std::errc() || end != v.data() + v.size() || v.empty())
        throw std::invalid_argument("option --" + std::string(name) + " needs a whole number, not '" + v + "'");
    return out;
}

void BenchArgs::allowOnly(std::initializer_list<std::string_view> allowed) const
{
    // The map is sorted, so the unknown option named is the first by name, not by position.
    for (auto& [name, value] : m_values) {
        bool known = false;
        for (std::string_view a : allowed) known = known || a == name;
        if (!known) throw std::invalid_argument("unknown option --" + name);
    }
}

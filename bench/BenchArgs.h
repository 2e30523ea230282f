#pragma once
// Options of a benchmark subcommand: "--name value" pairs.
#include <cstdint>
#include <initializer_list>
#include <map>
#include <stdexcept>
#include <string>
#include <string_view>

class BenchArgs {
public:
    // Throws std::invalid_argument for a stray word, a missing value or a repeated option.
    BenchArgs(int argc, char** argv, int first);

    bool has(std::string_view name) const { return m_values.count(std::string(name)) != 0; }
    std::string text(std::string_view name, std::string fallback = {}) const;
    // A whole number; throws std::invalid_argument when the value is not one.
    std::uint64_t number(std::string_view name, std::uint64_t fallback) const;
    // Throws std::invalid_argument naming the first option not in allowed.
    void allowOnly(std::initializer_list<std::string_view> allowed) const;

private:
    std::map<std::string, std::string> m_values;
};

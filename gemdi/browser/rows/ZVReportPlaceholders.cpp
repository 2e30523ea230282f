/*
 * Values sit in a plain list whose names include their leading "$". set() searches it to refuse a
 * second value, and expand() walks it at each dollar sign, so a line's values must be filled in
 * before its text is expanded.
 */
#include "gemdi/browser/rows/ZVReportPlaceholders.h"

void ZVReportPlaceholders::set(std::string_view name, std::string value)
{
    if (!has(name)) m_values.emplace_back(name, std::move(value));
}

bool ZVReportPlaceholders::has(std::string_view name) const
{
    for (const auto& [key, value] : m_values)
        if (key == name) return true;
    return false;
}

std::string ZVReportPlaceholders::expand(std::string_view text) const
{
    std::string out;
    out.reserve(text.size() + 32);
    std::size_t i = 0;
    while (i < text.size()) {
        const std::size_t dollar = text.find('$', i);
        if (dollar == std::string_view::npos) {
            out.append(text.substr(i));
            break;
        }
        out.append(text.substr(i, dollar - i));
        const std::string_view rest = text.substr(dollar);
        const std::pair<std::string_view, std::string>* best = nullptr;
        // With values for "$file" and "$filename1", the text "$filename1" matches both; the
        // 10-character name wins, and the scan resumes 10 characters after the dollar.
        for (const auto& entry : m_values)
            if (rest.starts_with(entry.first) && (!best || entry.first.size() > best->first.size())) best = &entry;
        if (best) {
            out.append(best->second);
            i = dollar + best->first.size();
        } else {
            out.push_back('$');
            i = dollar + 1;
        }
    }
    return out;
}

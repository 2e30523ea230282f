#pragma once
// The placeholder values of one report line, replaced in one pass over the template: at each "$"
// the longest placeholder name that has a value wins ("$filename1" before "$filename"), and a
// value put in is never searched again. A "$" word without a value stays as it is.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class ZVReportPlaceholders {
public:
    // Sets name's value unless it has one already (the first filler wins).
    void set(std::string_view name, std::string value);
    bool has(std::string_view name) const;
    std::string expand(std::string_view text) const;

private:
    std::vector<std::pair<std::string_view, std::string>> m_values;   // names are literals
};

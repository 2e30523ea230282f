#pragma once
// Every seam the program fills at assembly, in one list: its name, whether it is filled now, and
// whether it may stay empty (the reason stands in the list). The check names the empty ones.
#include <string>
#include <vector>

struct SZVSeam {
    const char* name;
    bool (*filled)();
    // Why the seam may stay empty; null when the assembled program must fill it.
    const char* mayStayEmpty = nullptr;
};

namespace ZVSeams {
const std::vector<SZVSeam>& all();
// The seams that are empty and must not be.
std::vector<std::string> emptyOnes();
// Writes the empty ones to the trace log, one line each; answers them.
std::vector<std::string> traceEmptyOnes();
} // namespace ZVSeams

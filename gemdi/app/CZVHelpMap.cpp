/*
 * Reads the help map into a table from id to the rest of its line, and answers a topic's help
 * context from it. Load empties the table and passes the file to Read, which parses line by line;
 * the context is split out of the stored entry only when asked for.
 */
#include "gemdi/app/CZVHelpMap.h"

#include <cctype>
#include <fstream>
#include <sstream>

#include "platform/util/QlPaths.h"
#include "platform/util/QlStrings.h"

namespace {

// Takes an unsigned char because std::isalnum is undefined for negative values other than EOF.
bool isIdChar(unsigned char c) { return std::isalnum(c) || c == '_'; }

// The first identifier of word (what precedes the first separator).
std::string_view firstToken(std::string_view word)
{
    std::size_t end = 0;
    while (end < word.size() && isIdChar(static_cast<unsigned char>(word[end]))) ++end;
    return word.substr(0, end);
}

} // namespace

bool CZVHelpMap::Load(const std::string& folder)
{
    // Cleared before the checks, so a failed load leaves no entries of an earlier folder.
    m_entries.clear();
    if (folder.empty()) return false;
    std::ifstream in(folder + qlPathSeparator() + "help.map", std::ios::binary);
    if (!in) return false;
    Read(in);
    return true;
}

// Adds to the entries already there; only Load clears first.
void CZVHelpMap::Read(std::istream& in)
{
    std::string line;
    while (std::getline(in, line)) {
        std::string_view rest(line);
        std::size_t start = 0;
        while (start < rest.size() && std::isspace(static_cast<unsigned char>(rest[start]))) ++start;
        rest.remove_prefix(start);
        if (rest.empty()) continue;
        std::size_t wordEnd = 0;
        while (wordEnd < rest.size() && !std::isspace(static_cast<unsigned char>(rest[wordEnd]))) ++wordEnd;
        // The id ends at the first character that is no letter, digit or underscore: "28015:x"
        // gives "28015", while ":28015" gives an empty id and the line is skipped.
        const std::string_view id = qlTrim(firstToken(rest.substr(0, std::min(wordEnd, kMaxWord))));
        // Removes the whole word, not just the part up to kMaxWord, so the tail of an overlong
        // word cannot end up in the entry.
        rest.remove_prefix(wordEnd);
        // The cut comes before the trim, so blanks after the id count towards kMaxEntry: three of
        // them leave 252 characters.
        const std::string_view entry = qlTrim(rest.substr(0, kMaxEntry));
        if (!id.empty()) m_entries[std::string(id)] = std::string(entry);
    }
}

std::string CZVHelpMap::Entry(std::string_view id) const
{
    auto it = m_entries.find(std::string(id));
    return it == m_entries.end() ? std::string() : it->second;
}

// "WebWorks UserGuide" gives "UserGuide". An unknown topic or an entry of one token leaves context
// empty and gets the default.
std::string CZVHelpMap::ContextOf(std::string_view topic) const
{
    std::istringstream entry(Entry(topic));
    std::string window;
    std::string context;
    entry >> window >> context;
    return context.empty() ? kDefaultContext : context;
}

#pragma once
// Command lines of external tools as argument lists: splitting a configured command into words,
// filling placeholders inside the words, and the one-line text shown to the user.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace ZVToolCommand {

// Words separated by blanks or tabs. A double quote starts or ends a quoted stretch, in which
// blanks belong to the word; the quotes themselves are dropped, and "" makes an empty word.
// A backslash before a double quote stands for the quote; any other backslash is kept.
std::vector<std::string> splitWords(std::string_view command);

// Each placeholder (first: the text to find, starting with '$'; second: its value) found in
// text, scanning left to right; the values are inserted as they stand and never searched
// again. At one position the first placeholder of the list that matches wins.
using Placeholders = std::vector<std::pair<std::string_view, std::string_view>>;
std::string substitute(std::string_view text, const Placeholders& placeholders);

// path in double quotes when it contains a blank, else unchanged.
std::string quoteIfHasSpace(std::string_view path);

// The words joined by blanks, each passed through quoteIfHasSpace (for messages and logs only).
std::string displayText(const std::vector<std::string>& words);

} // namespace ZVToolCommand

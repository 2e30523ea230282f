/*
 * Turns a configured tool command into argument words and turns words back into one readable line.
 * splitWords cuts the command in a single left-to-right scan, and substitute copies a text while
 * swapping in placeholder values. Filling placeholders after splitting keeps a value with blanks
 * inside its one word. No state is kept between calls.
 */
#include "gemdi/engine/text/ZVToolCommand.h"

namespace ZVToolCommand {

std::vector<std::string> splitWords(std::string_view command)
{
    std::vector<std::string> words;
    std::string word;
    bool inWord = false;   // a word has started (it may still be empty: "")
    bool quoted = false;
    for (std::size_t i = 0; i < command.size(); ++i) {
        const char c = command[i];
        // Tested before the plain quote, so a\"b yields a"b and opens no quoted stretch.
        if (c == '\\' && i + 1 < command.size() && command[i + 1] == '"') {
            word.push_back('"');
            inWord = true;
            ++i;
        } else if (c == '"') {
            quoted = !quoted;
            inWord = true;
        } else if (!quoted && (c == ' ' || c == '\t')) {
            if (inWord) words.push_back(std::move(word));
            // A moved-from string has an unspecified value; clearing makes it a usable empty word
            // again.
            word.clear();
            inWord = false;
        } else {
            word.push_back(c);
            inWord = true;
        }
    }
    // An unclosed quote is accepted: the rest of the command becomes the last word.
    if (inWord) words.push_back(std::move(word));
    return words;
}

std::string substitute(std::string_view text, const Placeholders& placeholders)
{
    std::string out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        if (text[i] == '$') {
            bool replaced = false;
            for (const auto& [name, value] : placeholders) {
                // substr shortens itself at the end of text, so a cut-off name simply fails to
                // match.
                if (!name.empty() && text.substr(i, name.size()) == name) {
                    out.append(value);
                    i += name.size();
                    replaced = true;
                    break;
                }
            }
            if (replaced) continue;
        }
        out.push_back(text[i++]);
    }
    return out;
}

std::string quoteIfHasSpace(std::string_view path)
{
    if (path.find(' ') == std::string_view::npos) return std::string(path);
    std::string quoted;
    quoted.reserve(path.size() + 2);
    quoted.push_back('"');
    quoted.append(path);
    quoted.push_back('"');
    return quoted;
}

std::string displayText(const std::vector<std::string>& words)
{
    std::string text;
    for (const std::string& word : words) {
        if (!text.empty()) text.push_back(' ');
        text += quoteIfHasSpace(word);
    }
    return text;
}

} // namespace ZVToolCommand

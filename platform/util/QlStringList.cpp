/*
 * Splits text into string lists, searches them and joins them again. Empty items are dropped in
 * splitting, so joining need not restore the original text.
 */
#include "platform/util/QlStringList.h"

#include "platform/util/QlStrings.h"

namespace {
QlStringList split(std::string_view text, std::string_view separators, bool trim)
{
    QlStringList items;
    std::size_t pos = 0;
    while (pos <= text.size()) {
        // Each character of separators splits on its own; with none given, the whole text is one
        // item.
        std::size_t end = separators.empty() ? std::string_view::npos : text.find_first_of(separators, pos);
        if (end == std::string_view::npos) end = text.size();
        std::string_view item = text.substr(pos, end - pos);
        if (trim) item = qlTrim(item);
        // Tested after trimming: "a, ,b" split at ',' gives two items when trimmed, but three
        // otherwise, the middle one a blank.
        if (!item.empty()) items.emplace_back(item);
        pos = end + 1;
    }
    return items;
}
} // namespace

QlStringList qlConvertStringToStringList(std::string_view text, std::string_view separators)
{
    return split(text, separators, true);
}

QlStringList qlConvertStringToStringListWithoutTrim(std::string_view text, std::string_view separators)
{
    return split(text, separators, false);
}

QlStringList::size_type qlFindInStringList(const QlStringList& list, std::string_view item)
{
    for (QlStringList::size_type i = 0; i < list.size(); ++i)
        if (list[i] == item) return i;
    // The largest size_type value stands for "not found"; compare with it before indexing.
    return QlStringList::size_type(-1);
}

std::string qlConvertStringListToString(const QlStringList& list, std::string_view separator)
{
    std::string out;
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (i) out.append(separator);
        out.append(list[i]);
    }
    return out;
}

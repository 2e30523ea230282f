/*
 * Checks relative paths part by part and builds new file names from unit names, comparing them in
 * lower case so that names differing only in case do not collide on file systems that ignore it.
 */
#include "platform/repository/UnitFileNames.h"

#include "platform/repository/MetaClass.h"
#include "platform/repository/UnitFormat.h"

namespace UnitFileNames {

bool isSafeRelativePath(std::string_view path, std::string* why)
{
    auto no = [&](const char* reason) {
        if (why) *why = reason;
        return false;
    };
    if (path.empty()) return no("empty; expected a file name");
    if (path.size() > 1024) return no("longer than 1024 bytes; expected a shorter name");
    if (path.front() == '/') return no("an absolute path; expected a path relative to the project folder");
    // unsigned matters: as negative chars, bytes from 0x80 up, as in UTF-8 text, would count as
    // below 0x20 and be refused.
    for (unsigned char c : path) {
        if (c < 0x20 || c == 0x7F) return no("holds a control byte; expected printable text");
        if (c == '\\') return no("holds a backslash; expected '/' between folders");
    }
    std::size_t start = 0;
    // The <= lets a trailing slash be caught: for "a/" start becomes 2, equal to the size, and the
    // empty last part is refused.
    while (start <= path.size()) {
        std::size_t slash = path.find('/', start);
        std::string_view part = path.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start);
        if (part.empty()) return no("has an empty folder name; expected names between the '/'");
        if (part == "." || part == "..") return no("leaves or names the folder itself; expected a path without '.' and '..'");
        if (slash == std::string_view::npos) break;
        start = slash + 1;
    }
    return true;
}

std::string lowerCase(std::string_view text)
{
    std::string out(text);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
    return out;
}

std::string joinPath(const std::string& dir, const std::string& file)
{
    if (dir.empty() || (!file.empty() && file.front() == '/')) return file;
    return dir + "/" + file;
}

std::string makeUnique(std::string_view unitName, const MetaClass& mc, std::unordered_set<std::string>& used)
{
    std::string base;
    for (char c : unitName) {
        bool keep = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
        base += keep ? c : '_';
        if (base.size() >= 64) break;
    }
    // A name with no usable character would be only underscores, so the metaclass name stands in.
    if (base.empty() || base.find_first_not_of('_') == std::string::npos) base = std::string(mc.userName());
    std::string ext(UnitFormat::unitExtension(mc));
    std::string candidate = base + ext;
    // With my_class.zvcls in used, "My Class" first gives My_Class.zvcls, which is taken, then
    // My_Class_2.zvcls. Entries of used must be in lower case, or this lookup misses them.
    for (int n = 2; used.count(lowerCase(candidate)); ++n) candidate = base + "_" + std::to_string(n) + ext;
    used.insert(lowerCase(candidate));
    return candidate;
}

} // namespace UnitFileNames

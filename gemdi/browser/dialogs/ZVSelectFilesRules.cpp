/*
 * Decides, from path strings alone, whether two or three chosen files may be compared and where a
 * file dialog should open. The entry check works on extensions and answers a message id, while the
 * browse rules also ask the file system what exists.
 */
#include "gemdi/browser/dialogs/ZVSelectFilesRules.h"

#include <filesystem>

#include "platform/gui/IProjectManager.h"
#include "platform/util/QlPaths.h"

namespace ZVSelectFilesRules {

namespace {
std::string extensionOf(const std::string& path)
{
    std::string dir, file, ext;
    ParseToDirFileNameAndExtension(path, dir, file, ext);
    return ext;
}

std::string trimmed(const std::string& text)
{
    // Blank text has to leave here, before the length is worked out. For "  a b " first is 2 and
    // the last non-blank is 4, so 3 characters are kept.
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}
} // namespace

unsigned checkEntries(const std::string& left, const std::string& right, const std::string& base, bool threeWay)
{
    if (left.empty() || right.empty() || (threeWay && base.empty())) return 42047;
    const std::string l = extensionOf(left), r = extensionOf(right), b = threeWay ? extensionOf(base) : std::string();
    // Comparing left with right and left with base is enough, since equality of both pairs makes
    // all three equal. Different extensions are refused only when left and right are both unit
    // extensions or, in a three-way comparison, the base's is one.
    const bool differ = l != r || (threeWay && l != b);
    if (!differ) return 0;
    using IProjectManager::IsQuillaneUnitExtension;
    const bool bothUnits = IsQuillaneUnitExtension(l) && IsQuillaneUnitExtension(r);
    if (bothUnits || (threeWay && IsQuillaneUnitExtension(b))) return 42048;
    return 0;
}

SBrowseStart browseStart(const std::string& fieldText, const std::string& rememberedFolder)
{
    std::string path = trimmed(fieldText);
    if (path.empty()) path = rememberedFolder;
    SBrowseStart start;
    std::error_code ec;
    // A typed path that doesn't exist gives an empty start; the remembered folder stands in only
    // for a blank field. The error_code overloads report failures without throwing.
    if (path.empty() || !std::filesystem::exists(path, ec)) return start;
    if (std::filesystem::is_directory(path, ec)) start.folder = path;
    else start.file = path;
    return start;
}

std::string folderPart(const std::string& path)
{
    const auto slash = path.find_last_of('/');
    // "/a/b.c" gives "/a/"; a name without a slash gives an empty folder.
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

} // namespace ZVSelectFilesRules

/*
 * Adds up file sizes only as far as a caller's limit, so that a large model needn't be measured to
 * its end. A total at or above the limit is reported as the limit itself by namedIn, which hands
 * each argument just the part still unused.
 */
#include "platform/repository/ModelFileBytes.h"

#include <algorithm>
#include <filesystem>

#include "platform/repository/UnitFormat.h"
#include "platform/util/QlFolderBytes.h"

namespace fs = std::filesystem;

namespace ModelFileBytes {

std::uint64_t of(const std::string& file, bool withDescendants, std::uint64_t enough)
{
    const std::uint64_t own = QlFolderBytes::fileBytes(file);
    if (own >= enough) return enough;
    if (!withDescendants) return own;
    fs::path folder = fs::path(file).parent_path();
    // A bare file name has an empty parent path, which means the current directory.
    if (folder.empty()) folder = ".";
    return std::max(own, QlFolderBytes::count(folder.string(), enough));
}

std::uint64_t namedIn(char** argv, std::uint64_t enough)
{
    std::uint64_t bytes = 0;
    for (char** arg = argv && *argv ? argv + 1 : argv; arg && *arg && bytes < enough; ++arg) {
        const std::string text = *arg;
        if (text.empty() || text.front() == '-') continue;
        const bool project = fs::path(text).extension() == UnitFormat::projectExtension();
        bytes += of(text, project, enough - bytes);
    }
    return std::min(bytes, enough);
}

} // namespace ModelFileBytes

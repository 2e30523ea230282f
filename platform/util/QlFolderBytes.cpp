/*
 * Sums file sizes in a recursive walk that gives up early, so a caller learns whether a threshold
 * is reached, not the exact total of a big folder.
 */
#include "platform/util/QlFolderBytes.h"

#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace QlFolderBytes {

std::uint64_t count(const std::string& folder, std::uint64_t enough)
{
    std::error_code ec;
    fs::recursive_directory_iterator it(folder, fs::directory_options::skip_permission_denied, ec);
    std::uint64_t bytes = 0;
    std::uint64_t entries = 0;
    for (; !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
        if (++entries > kMaxEntries) return enough;
        // Each entry gets its own error code: a failure stored in ec would end the whole walk,
        // while here it only skips one file.
        std::error_code fileEc;
        if (!it->is_regular_file(fileEc) || fileEc) continue;
        const std::uintmax_t size = it->file_size(fileEc);
        if (fileEc) continue;
        bytes += size;
        if (bytes >= enough) return enough;
    }
    return bytes;
}

std::uint64_t fileBytes(const std::string& file)
{
    std::error_code ec;
    if (!fs::is_regular_file(file, ec) || ec) return 0;
    const std::uintmax_t size = fs::file_size(file, ec);
    return ec ? 0 : size;
}

} // namespace QlFolderBytes

/*
 * Gives the process one uniquely named folder, made on first request, and deletes expired ones. A
 * single static string holds its path: path() fills it, the sweep skips the folder it names, and
 * removeCurrent() empties it. A failed creation leaves it empty.
 */
#include "gemdi/app/CZVRunFolder.h"

#include "platform/util/QlTempDir.h"

#include <filesystem>
#include <stdlib.h>
#include <vector>

namespace fs = std::filesystem;

namespace {
std::string& current()
{
    static std::string folder;
    return folder;
}
} // namespace

const std::string& CZVRunFolder::path()
{
    std::string& folder = current();
    if (!folder.empty()) return folder;
    const std::string temp = qlGetTempDir();
    if (temp.empty()) return folder;
    std::string pattern = temp + "/" + kPrefix + "XXXXXX";
    // mkdtemp overwrites the X's in place, so it needs a writable, terminated copy; after a
    // failure the next call tries again.
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    if (::mkdtemp(buffer.data())) folder.assign(buffer.data());
    return folder;
}

void CZVRunFolder::removeOld(const std::string& parent, std::chrono::system_clock::duration maxAge)
{
    std::error_code ec;
    fs::directory_iterator it(parent, ec);
    if (ec) return;
    // By default a folder written 169 hours ago goes, one written 167 hours ago stays.
    const auto cutoff = fs::file_time_type::clock::now() - maxAge;
    const fs::path mine = current().empty() ? fs::path() : fs::path(current());
    // Deletion waits for the scan to end, so the iterator never walks a directory being changed
    // here.
    std::vector<fs::path> old;
    for (; it != fs::directory_iterator(); it.increment(ec)) {
        if (ec) break;
        const fs::directory_entry& entry = *it;
        if (!entry.path().filename().string().starts_with(kPrefix)) continue;
        std::error_code statusError;
        if (!fs::is_directory(entry.symlink_status(statusError)) || statusError) continue;
        if (!mine.empty() && fs::equivalent(entry.path(), mine, statusError)) continue;
        const auto written = entry.last_write_time(statusError);
        if (!statusError && written < cutoff) old.push_back(entry.path());
    }
    for (const fs::path& folder : old) fs::remove_all(folder, ec);
}

void CZVRunFolder::removeOld()
{
    const std::string temp = qlGetTempDir();
    if (!temp.empty()) removeOld(temp);
}

void CZVRunFolder::removeCurrent()
{
    std::string& folder = current();
    if (folder.empty()) return;
    std::error_code ec;
    fs::remove_all(folder, ec);
    // References returned earlier by path() refer to this string and become empty too.
    folder.clear();
}

#include "platform/util/QlFiles.h"

#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

bool qlFileExist(const std::string& path)
{
    std::error_code ec;
    return !path.empty() && fs::exists(path, ec);
}

bool qlFileExistsAndNonEmpty(const std::string& path)
{
    std::error_code ec;
    if (path.empty() || !fs::is_regular_file(path, ec)) return false;
    auto size = fs::file_size(path, ec);
    return !ec && size > 0;
}

bool qlDeleteFile(const std::string& path)
{
    std::error_code ec;
    return !path.empty() && !fs::is_directory(fs::symlink_status(path, ec)) && fs::remove(path, ec);
}

bool qlFileRename(const std::string& from, const std::string& to, std::string* error)
{
    std::error_code ec;
    fs::rename(from, to, ec);
    if (ec == std::errc::cross_device_link) {
        ec.clear();
        if (fs::copy_file(from, to, fs::copy_options::overwrite_existing, ec)) fs::remove(from, ec);
    }
    if (ec && error) *error = "Cannot rename " + from + " to " + to + ": " + ec.message();
    return !ec;
}

bool qlCheckDirectoryAndCreate(const std::string& folder, std::string& error, int)
{
    error.clear();
    if (folder.empty()) {
        error = "No folder given";
        return false;
    }
    std::error_code ec;
    if (fs::is_directory(folder, ec)) return true;
    fs::create_directories(folder, ec);
    if (ec || !fs::is_directory(folder, ec)) {
        error = "Cannot create the folder " + folder + (ec ? ": " + ec.message() : std::string());
        return false;
    }
    return true;
}

/*
 * Gives the fuzz targets a scratch directory, helpers to write files there and list them, and a
 * check that aborts the run. All folders lie under one root named after the process id, so
 * parallel processes keep apart. The root is made on first use and removed at normal exit.
 */
#include "tests/fuzz/FuzzSupport.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <unistd.h>

namespace fs = std::filesystem;

namespace FuzzSupport {

const std::string& folder(const char* name)
{
    static const fs::path root = [] {
        std::error_code ec;
        fs::path base = fs::is_directory("/dev/shm", ec) && ::access("/dev/shm", W_OK) == 0 ? fs::path("/dev/shm")
                                                                                            : fs::temp_directory_path();
        fs::path dir = base / ("zv-fuzz-" + std::to_string(::getpid()));
        fs::create_directories(dir);
        // std::atexit takes a plain function pointer, so the lambda cannot capture the root. It
        // builds both possible paths again and ignores errors for the one that was not used.
        std::atexit([] {
            std::error_code ignored;
            fs::remove_all(fs::path("/dev/shm") / ("zv-fuzz-" + std::to_string(::getpid())), ignored);
            fs::remove_all(fs::temp_directory_path() / ("zv-fuzz-" + std::to_string(::getpid())), ignored);
        });
        return dir;
    }();
    // Map nodes do not move, so a returned reference stays valid while further folders are added.
    static std::map<std::string, std::string> paths;
    std::string& path = paths[name];
    if (path.empty()) path = (root / name).string();
    std::error_code ec;
    fs::create_directories(path, ec);
    return path;
}

const std::string& freshFolder(const char* name)
{
    const std::string& path = folder(name);
    std::error_code ec;
    fs::remove_all(path, ec);
    fs::create_directories(path, ec);
    return path;
}

void writeFile(const std::string& path, std::string_view text)
{
    fs::path p(path);
    if (p.has_parent_path()) fs::create_directories(p.parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(text.data(), std::streamsize(text.size()));
}

std::string folderListing(const std::string& folder)
{
    // Sorted by relative path, which makes listings comparable as strings whatever order the
    // directory is read in.
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        if (!entry.is_regular_file()) continue;
        std::ifstream in(entry.path(), std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        files[entry.path().lexically_relative(folder).string()] = text.str();
    }
    std::string out;
    for (const auto& [name, text] : files) out += "=== " + name + "\n" + text;
    return out;
}

void check(bool ok, std::string_view what, std::string_view detail)
{
    if (ok) return;
    std::fprintf(stderr, "fuzz check failed: %.*s\n%.*s\n", int(what.size()), what.data(), int(detail.size()),
                 detail.data());
    // abort runs no atexit handlers, so the scratch folder remains after a failed check.
    std::abort();
}

} // namespace FuzzSupport

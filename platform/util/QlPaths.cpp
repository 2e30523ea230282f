/*
 * Answers where the program and its resources live and takes path text apart, all on Linux-style
 * paths. The folder and name of the executable both come from one reading of /proc/self/exe, and
 * the installation root falls back on that folder when QLROOT gives nothing. Nothing is cached:
 * each call reads the environment or the link again, so a changed variable takes effect at the
 * next call. Failures come back as empty strings.
 */
#include "platform/util/QlPaths.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <vector>

namespace {

// An unset variable and one set to nothing both give an empty string, so callers fall back the
// same way for either.
std::string envText(const char* name)
{
    const char* v = std::getenv(name);
    return v ? std::string(v) : std::string();
}

// Stops at one character so that the root folder "/" survives.
std::string withoutTrailingSeparators(std::string path)
{
    while (path.size() > 1 && path.back() == qlPathSeparator()) path.pop_back();
    return path;
}

std::string executablePath()
{
    std::vector<char> buf(4096);
    ssize_t n = ::readlink("/proc/self/exe", buf.data(), buf.size());
    // readlink adds no terminator and cuts a long target silently, so a completely filled buffer
    // counts as unknown rather than as a shortened path.
    if (n <= 0 || std::size_t(n) >= buf.size()) return {};
    return std::string(buf.data(), std::size_t(n));
}

bool isNameChar(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

bool isFolder(const std::string& path)
{
    // The error code overload keeps is_directory from throwing; a path that cannot be examined
    // counts as no folder.
    std::error_code ec;
    return !path.empty() && std::filesystem::is_directory(path, ec);
}

// The installed share folder beside bin/, else the source tree's resources for an executable of the
// build folder; empty when neither is there.
std::string installedRoot()
{
    const std::string exeFolder = getExecutableFolder();
    if (exeFolder.empty()) return {};
    // Normalising works on the text alone: /usr/bin/../share/zeltavine becomes
    // /usr/share/zeltavine.
    const std::string installed =
        std::filesystem::path(exeFolder + "/../share/zeltavine").lexically_normal().string();
    if (isFolder(installed)) return withoutTrailingSeparators(installed);
#if defined(QL_BUILD_TREE) && defined(QL_SOURCE_ROOT)
    const std::string build = QL_BUILD_TREE;
    // The added slash keeps a sibling out: with the build folder /b/out, /b/out/bin matches but
    // /b/out2 does not.
    if (exeFolder == build || exeFolder.rfind(build + "/", 0) == 0)
        if (isFolder(QL_SOURCE_ROOT)) return QL_SOURCE_ROOT;
#endif
    return {};
}

} // namespace

std::string qlGetRoot()
{
    std::string root = withoutTrailingSeparators(envText("QLROOT"));
    return root.empty() ? installedRoot() : root;
}

std::string qlGetHelpRoot() { return withoutTrailingSeparators(envText("QLHELPROOT")); }

std::string getExecutableFolder()
{
    std::string path = executablePath();
    std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) return {};
    return slash == 0 ? std::string("/") : path.substr(0, slash);
}

std::string getExecutableName()
{
    std::string path = executablePath();
    std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string qlGetUserHome()
{
    std::string home = envText("HOME");
    if (!home.empty()) return home;
    if (const passwd* pw = ::getpwuid(::geteuid()); pw && pw->pw_dir) return pw->pw_dir;
    return {};
}

std::string expandLogicalPath(std::string_view path)
{
    std::string out;
    out.reserve(path.size());
    std::size_t i = 0;
    if (path.size() >= 2 && path[0] == '~' && path[1] == '/') {
        out = qlGetUserHome();
        // Only the '~' is skipped; the '/' after it is copied by the loop.
        i = 1;
    }
    while (i < path.size()) {
        char c = path[i];
        if (c != '$' || i + 1 >= path.size()) {
            out += c;
            ++i;
            continue;
        }
        bool braced = path[i + 1] == '{';
        std::size_t start = i + (braced ? 2 : 1);
        std::size_t end = start;
        while (end < path.size() && isNameChar(path[end])) ++end;
        // With no name after the '$', or no closing brace, only the '$' is copied and the scan
        // goes on behind it, so the rest comes out as ordinary text.
        if (end == start || (braced && (end >= path.size() || path[end] != '}'))) {
            out += c;
            ++i;
            continue;
        }
        std::string name(path.substr(start, end - start));
        std::size_t after = end + (braced ? 1 : 0);
        if (const char* v = std::getenv(name.c_str())) {
            // The value goes straight to the output and is not scanned again, so a '$' inside it
            // stays. With A=/opt, "${A}/x" has its name at 2 to 3, resumes at 4 and gives
            // "/opt/x".
            out += v;
        } else {
            out.append(path.substr(i, after - i));
        }
        i = after;
    }
    return out;
}

void ParseToDirFileNameAndExtension(std::string_view path, std::string& dir, std::string& file,
                                    std::string& extension)
{
    std::size_t slash = path.rfind(qlPathSeparator());
    if (slash == std::string_view::npos) {
        dir.clear();
        file = path;
    } else {
        dir = slash == 0 ? std::string(1, qlPathSeparator()) : std::string(path.substr(0, slash));
        file = path.substr(slash + 1);
    }
    std::size_t dot = file.rfind('.');
    // "a.tar.gz" gives "gz", while ".profile" and "name." both give an empty extension.
    extension = (dot == std::string::npos || dot == 0) ? std::string() : file.substr(dot + 1);
}

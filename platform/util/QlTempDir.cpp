/*
 * Keeps one owner-only folder per user and creates uniquely named files in it. qlMakeTempFile asks
 * qlGetTempDir, which checks the remembered folder again at each call and finds or makes another
 * when it no longer passes. The remembered path and the tests' parent folder are function-local
 * statics shared by all calls.
 */
#include "platform/util/QlTempDir.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

namespace {

std::string& tempRootOverride()
{
    static std::string root;
    return root;
}

std::string& cachedTempDir()
{
    static std::string dir;
    return dir;
}

std::string tempParent()
{
    if (!tempRootOverride().empty()) return tempRootOverride();
    const char* env = std::getenv("TMPDIR");
    // A relative TMPDIR is passed over, so the folder does not depend on the current directory.
    if (env && *env == '/') return env;
    return "/tmp";
}

// A real folder (not a link) owned by us with no rights for others; open rights are taken away.
bool makePrivate(const std::string& path)
{
    // The checks and mode changes below go through this one descriptor, so they concern the same
    // folder even if the path is renamed meanwhile.
    int fd = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) return false;
    struct stat st {};
    bool ok = ::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == ::geteuid();
    if (ok && (st.st_mode & 077) != 0) ok = ::fchmod(fd, st.st_mode & 0700) == 0;
    // Owner rights can be lacking too: a folder of mode 0500 becomes 0700.
    if (ok && (st.st_mode & 0700) != 0700) ok = ::fchmod(fd, 0700) == 0;
    ::close(fd);
    return ok;
}

std::string makeTempDir()
{
    std::string parent = tempParent();
    while (parent.size() > 1 && parent.back() == '/') parent.pop_back();
    std::string base = parent + "/quillane-" + std::to_string(::geteuid());
    if (::mkdir(base.c_str(), 0700) == 0 || errno == EEXIST) {
        if (makePrivate(base)) return base;
    }
    // Someone else's (or a link): a fresh folder of our own for this process.
    std::string tmpl = base + "-XXXXXX";
    // mkdtemp writes the letters it chose over the X's in tmpl itself.
    if (::mkdtemp(tmpl.data()) && makePrivate(tmpl)) return tmpl;
    return {};
}

} // namespace

std::string qlGetTempDir()
{
    std::string& dir = cachedTempDir();
    if (!dir.empty() && makePrivate(dir)) return dir;
    dir = makeTempDir();
    return dir;
}

std::string qlMakeTempFile(std::string_view prefix, std::string_view suffix)
{
    std::string dir = qlGetTempDir();
    if (dir.empty()) return {};
    std::string name = dir + "/";
    for (char c : prefix) name += (c == '/' || c == '\0') ? '_' : c;
    name += "XXXXXX";
    // A replaced character stays one character, so suffix.size() still tells mkostemps where the
    // X's end.
    for (char c : suffix) name += (c == '/' || c == '\0') ? '_' : c;
    int fd = ::mkostemps(name.data(), int(suffix.size()), O_CLOEXEC);
    if (fd < 0) return {};
    ::close(fd);
    return name;
}

void qlSetTempRootForTests(std::string parent)
{
    tempRootOverride() = std::move(parent);
    // Without this the next qlGetTempDir could go on answering the folder under the former parent.
    cachedTempDir().clear();
}

/*
 * Reads and writes typed settings as text in an ini file. Typed writes format their value and pass
 * it to WriteProfileString; reads fetch the text with readOwn and then parse it, and a missing or
 * malformed value ends in the caller's default or in a false answer. Both directions reach the ini
 * file through file(), which works out the path from the folder and profile name at that moment.
 * The folder override and the installed process service are shared by all instances.
 */
#include "platform/util/IAppProfileService.h"

#include <charconv>
#include <cstdio>
#include <cstdlib>

#include "platform/util/IAppProfileInterface.h"
#include "platform/util/QlIniFile.h"
#include "platform/util/QlPaths.h"
#include "platform/util/QlStrings.h"

namespace {

constexpr const char* kFamilyProfileName = "quillane";
constexpr const char* kProfileSuffix = ".ini";

// A static inside a function is built at first use, so code running during static initialization
// can call this too.
std::string& profileFolderOverride()
{
    static std::string folder;
    return folder;
}

IAppProfileService*& processService()
{
    static IAppProfileService* service = nullptr;
    return service;
}

// A profile name usable as one file name.
std::string fileSafe(std::string_view name)
{
    // The name must stay one path component: "a/b" becomes "a_b", while a blank name, "." and ".."
    // become "default".
    std::string out(qlTrim(name));
    for (char& c : out)
        if (c == '/' || c == '\0') c = '_';
    if (out.empty() || out == "." || out == "..") out = "default";
    return out;
}

template <class T>
bool parseNumber(std::string_view text, T& out)
{
    text = qlTrim(text);
    if (text.empty()) return false;
    // from_chars takes a minus sign but no plus sign, so a leading plus is removed here.
    if (text.front() == '+') text.remove_prefix(1);
    T value{};
    auto res = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be the number: "12px" fails, and out keeps its old value.
    if (res.ec != std::errc() || res.ptr != text.data() + text.size()) return false;
    out = value;
    return true;
}

// Reads exactly count numbers separated by commas. The last one takes the rest of the text, so a
// fifth number makes a read of four fail. Numbers before the failing one are already in out by
// then.
bool parseInts(std::string_view text, int* out, std::size_t count)
{
    for (std::size_t i = 0; i < count; ++i) {
        std::size_t comma = i + 1 < count ? text.find(',') : text.size();
        if (comma == std::string_view::npos) return false;
        if (!parseNumber(text.substr(0, comma), out[i])) return false;
        // Keeps the start within the text after the last number, as substr throws beyond the end.
        text = text.substr(std::min(text.size(), comma + 1));
    }
    return true;
}

} // namespace

IAppProfileService::IAppProfileService(bool family) : m_family(family), m_file(std::make_unique<QlIniFile>()) {}

IAppProfileService::~IAppProfileService()
{
    // An installed service that goes away uninstalls itself, so ProcessService falls back to the
    // built-in one instead of a dangling pointer. The pointer is not owned.
    if (processService() == this) processService() = nullptr;
}

void IAppProfileService::SetProcessService(IAppProfileService* service) { processService() = service; }

IAppProfileService& IAppProfileService::ProcessService()
{
    if (processService()) return *processService();
    static IAppProfileService builtIn(false);
    return builtIn;
}

void IAppProfileService::SetProfileFolder(std::string folder) { profileFolderOverride() = std::move(folder); }

std::string IAppProfileService::GetProfileFolder()
{
    if (!profileFolderOverride().empty()) return profileFolderOverride();
    const char* xdg = std::getenv("XDG_CONFIG_HOME");
    // A relative XDG_CONFIG_HOME is ignored and the home folder is used.
    if (xdg && *xdg == '/') return std::string(xdg) + "/quillane";
    const char* home = std::getenv("HOME");
    if (home && *home) return std::string(home) + "/.config/quillane";
    return qlGetUserHome() + "/.config/quillane";
}

std::string IAppProfileService::GetProfileName() const
{
    // The family name wins over any name set; after it come the name set and then the executable's
    // name.
    if (m_family) return kFamilyProfileName;
    if (!m_name.empty()) return m_name;
    std::string exe = getExecutableName();
    return exe.empty() ? std::string("default") : exe;
}

// An empty name clears the one set, which brings back the executable's name.
void IAppProfileService::SetProfileName(std::string_view name) { m_name = name.empty() ? std::string() : fileSafe(name); }

void IAppProfileService::InitProfileName(std::string_view profileName, std::string_view executableName)
{
    if (m_family) return;
    // A profile name of blanks counts as missing.
    SetProfileName(!qlTrim(profileName).empty() ? profileName : executableName);
}

std::string IAppProfileService::GetProfilePath() const
{
    // The name is made file-safe again here, because the executable's name, or one from an
    // override of GetProfileName, has not been through SetProfileName.
    return GetProfileFolder() + "/" + fileSafe(GetProfileName()) + kProfileSuffix;
}

QlIniFile& IAppProfileService::file() const
{
    // Set at every access, so a changed folder or profile name takes effect with the next read or
    // write.
    m_file->setPath(GetProfilePath());
    return *m_file;
}

bool IAppProfileService::readOwn(std::string_view section, std::string_view key, std::string& out)
{
    const std::string* v = file().find(section, key);
    if (!v) return false;
    // Copied, so callers hold no pointer into the ini file's own data.
    out = *v;
    return true;
}

bool IAppProfileService::WriteProfileString(std::string_view section, std::string_view key, const char* value)
{
    if (!value) return file().write(section, key, nullptr);
    std::string v(value);
    return file().write(section, key, &v);
}

bool IAppProfileService::WriteProfileString(std::string_view section, std::string_view key, const std::string& value)
{
    return WriteProfileString(section, key, value.c_str());
}

bool IAppProfileService::GetProfileValue(std::string_view section, std::string_view key, double& out, double def)
{
    std::string text;
    // A value that does not parse is treated like a missing key. "abc" for a number gives def and
    // false.
    if (readOwn(section, key, text) && parseNumber(text, out)) return true;
    out = def;
    return false;
}

bool IAppProfileService::GetProfileValue(std::string_view section, std::string_view key, int& out, int def)
{
    std::string text;
    if (readOwn(section, key, text) && parseNumber(text, out)) return true;
    out = def;
    return false;
}

bool IAppProfileService::GetProfileValue(std::string_view section, std::string_view key, std::string& out,
                                         std::string_view def)
{
    // A key with an empty value counts as present, so def is not used for it.
    if (readOwn(section, key, out)) return true;
    out = def;
    return false;
}

std::string IAppProfileService::GetProfileString(std::string_view section, std::string_view key, std::string_view def)
{
    std::string out;
    if (!readOwn(section, key, out)) out = def;
    return out;
}

bool IAppProfileService::WriteProfileInt(std::string_view section, std::string_view key, int value)
{
    return WriteProfileString(section, key, std::to_string(value));
}

int IAppProfileService::GetProfileInt(std::string_view section, std::string_view key, int def)
{
    int v = def;
    // The qualified name bypasses virtual dispatch: a subclass that overrides GetProfileValue does
    // not change what this returns. GetProfileDouble does the same.
    IAppProfileService::GetProfileValue(section, key, v, def);
    return v;
}

bool IAppProfileService::WriteProfileDouble(std::string_view section, std::string_view key, double value)
{
    char buf[64];
    // Without a precision to_chars writes the shortest text that reads back as the same double,
    // such as "0.1", independent of the locale. 64 bytes are ample for that.
    auto res = std::to_chars(buf, buf + sizeof buf, value);
    return WriteProfileString(section, key, std::string(buf, res.ptr));
}

double IAppProfileService::GetProfileDouble(std::string_view section, std::string_view key, double def)
{
    double v = def;
    IAppProfileService::GetProfileValue(section, key, v, def);
    return v;
}

bool IAppProfileService::WriteProfileBinary(std::string_view section, std::string_view key,
                                            const std::vector<std::uint8_t>& bytes)
{
    // Two digits for each byte, high half first: the bytes 10 and 255 become "0AFF".
    static const char digits[] = "0123456789ABCDEF";
    std::string text;
    text.reserve(bytes.size() * 2);
    for (std::uint8_t b : bytes) {
        text += digits[b >> 4];
        text += digits[b & 0xF];
    }
    return WriteProfileString(section, key, text);
}

bool IAppProfileService::GetProfileBinary(std::string_view section, std::string_view key,
                                          std::vector<std::uint8_t>& out)
{
    std::string text;
    if (!readOwn(section, key, text)) return false;
    std::string_view t = qlTrim(text);
    if (t.size() % 2 != 0) return false;
    // Decoded into a local vector, so out stays untouched when a later pair is bad.
    std::vector<std::uint8_t> bytes;
    bytes.reserve(t.size() / 2);
    for (std::size_t i = 0; i < t.size(); i += 2) {
        unsigned v = 0;
        auto res = std::from_chars(t.data() + i, t.data() + i + 2, v, 16);
        // Both characters must be hex digits. For "1G" from_chars succeeds but stops after the 1,
        // which the pointer check catches.
        if (res.ec != std::errc() || res.ptr != t.data() + i + 2) return false;
        bytes.push_back(std::uint8_t(v));
    }
    out = std::move(bytes);
    return true;
}

bool IAppProfileService::WriteProfileBool(std::string_view section, std::string_view key, bool value)
{
    return WriteProfileString(section, key, value ? "TRUE" : "FALSE");
}

bool IAppProfileService::GetProfileBool(std::string_view section, std::string_view key, bool def)
{
    std::string text;
    bool v = def;
    // String2Bool leaves v alone when the text does not convert, so def survives both a missing
    // key and an unreadable value.
    if (readOwn(section, key, text)) IAppProfileInterface::String2Bool(text, v);
    return v;
}

bool IAppProfileService::WriteProfileColor(std::string_view section, std::string_view key, std::uint32_t color)
{
    return WriteProfileString(section, key, IAppProfileInterface::Color2String(color));
}

std::uint32_t IAppProfileService::GetProfileColor(std::string_view section, std::string_view key, std::uint32_t def)
{
    std::string text;
    // Starts as def, which String2Color replaces only on success.
    std::uint32_t v = def;
    if (readOwn(section, key, text)) IAppProfileInterface::String2Color(text, v);
    return v;
}

bool IAppProfileService::WriteProfileRect(std::string_view section, std::string_view key, const QlRect& r)
{
    return WriteProfileString(section, key,
                              std::to_string(r.left) + "," + std::to_string(r.top) + "," +
                                  std::to_string(r.right) + "," + std::to_string(r.bottom));
}

bool IAppProfileService::GetProfileRect(std::string_view section, std::string_view key, QlRect& out)
{
    std::string text;
    int v[4];
    // Parsed into v first, as parseInts may fail after filling some numbers; out changes only when
    // all four are read.
    if (!readOwn(section, key, text) || !parseInts(text, v, 4)) return false;
    out = QlRect{v[0], v[1], v[2], v[3]};
    return true;
}

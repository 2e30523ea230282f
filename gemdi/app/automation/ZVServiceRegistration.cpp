/*
 * Puts two files into the user's D-Bus data folder and takes them away again: a service file that
 * names the running executable, and the interface XML. Each file is compared first and rewritten
 * only when its content differs, so repeated registration is cheap, and a moved program corrects
 * its path the next time it registers. Failures travel up as false with a sentence in error, which
 * RunRegistration reports and RegisterAgain drops.
 */
#include "gemdi/app/automation/ZVServiceRegistration.h"

#include "gemdi/app/automation/ZVAutomationInterfaces.h"
#include "platform/util/QlNotify.h"
#include "platform/util/QlPaths.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

namespace {
std::string env(const char* name)
{
    const char* value = std::getenv(name);
    return value ? value : "";
}

// Compares the whole file byte by byte. A file that cannot be opened counts as different, so it
// gets written.
bool sameContent(const std::string& path, const std::string& text)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream content;
    content << in.rdbuf();
    return content.str() == text;
}

// Writes text to path through a file beside it, so that a reader never sees half a file.
bool writeIfDifferent(const std::string& path, const std::string& text, std::string& error)
{
    if (sameContent(path, text)) return true;
    std::error_code ec;
    fs::create_directories(fs::path(path).parent_path(), ec);
    if (ec) {
        error = "Cannot create " + fs::path(path).parent_path().string() + ": " + ec.message();
        return false;
    }
    // The temporary file lies in the target's folder, so the rename stays within one file system
    // and replaces the old file in one step.
    const std::string temp = path + ".new";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out << text;
        // Closing flushes the buffer, so a full disk shows in the test below and not after the
        // rename.
        out.close();
        if (!out) {
            error = "Cannot write " + temp + ": " + std::strerror(errno);
            fs::remove(temp, ec);
            return false;
        }
    }
    fs::rename(temp, path, ec);
    if (ec) {
        error = "Cannot write " + path + ": " + ec.message();
        // The message is built before this cleanup, because remove overwrites ec.
        fs::remove(temp, ec);
        return false;
    }
    return true;
}

bool removeFile(const std::string& path, std::string& error)
{
    std::error_code ec;
    // A missing file shows in the return value and not in ec, which is why only ec is tested.
    fs::remove(path, ec);
    if (ec) error = "Cannot remove " + path + ": " + ec.message();
    return !ec;
}
} // namespace

namespace ZVServiceRegistration {

std::string BusDataFolder()
{
    std::string data = env("XDG_DATA_HOME");
    if (data.empty()) data = qlGetUserHome() + "/.local/share";
    return data + "/dbus-1";
}

std::string ServiceFilePath()
{
    return BusDataFolder() + "/services/" + ZVAutomationInterfaces::kBusName + ".service";
}

std::string InterfaceFilePath()
{
    return BusDataFolder() + "/interfaces/" + ZVAutomationInterfaces::kBusName + ".xml";
}

std::string ServiceFileText(const std::string& executable)
{
    std::string quoted = "\"";
    // A backslash goes before each character that is special inside double quotes: /opt/a$b
    // becomes "/opt/a\$b".
    for (char c : executable) {
        if (c == '"' || c == '\\' || c == '$' || c == '`') quoted += '\\';
        quoted += c;
    }
    quoted += '"';
    return std::string("[D-BUS Service]\nName=") + ZVAutomationInterfaces::kBusName + "\nExec=" + quoted + "\n";
}

bool Register(std::string& error)
{
    const std::string exe = getExecutableFolder() + qlPathSeparator() + getExecutableName();
    // The second file is tried only after the first succeeded, so error holds the reason of the
    // one that failed.
    return writeIfDifferent(ServiceFilePath(), ServiceFileText(exe), error) &&
           writeIfDifferent(InterfaceFilePath(), ZVAutomationInterfaces::Xml(), error);
}

bool Unregister(std::string& error)
{
    // The result is kept in a variable so that the second file is removed even when the first
    // removal fails.
    const bool service = removeFile(ServiceFilePath(), error);
    return removeFile(InterfaceFilePath(), error) && service;
}

int RunRegistration(bool unregister)
{
    std::string error;
    if (unregister ? Unregister(error) : Register(error)) return 0;
    std::fprintf(stderr, "zeltavine: %s\n", error.c_str());
    // A registration run shows no window: the message is not waited for.
    SilenceMessageObject quiet(1);
    notifyUser(unregister ? "Can't unregister zeltavine.tlb" : "Failed to register zeltaVine library", 2);
    return 1;
}

void RegisterAgain()
{
    std::string ignored;
    Register(ignored);
}

} // namespace ZVServiceRegistration

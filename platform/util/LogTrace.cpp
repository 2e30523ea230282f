/*
 * Writes text to two separate logs. The silent log is one stream kept open from startSilentLog to
 * endLog, and write2Log does nothing outside that span. LogTrace instead opens its file for each
 * entry and appends.
 */
#include "platform/util/LogTrace.h"

#include <fstream>
#include <memory>

#include "platform/util/QlTempDir.h"

namespace {

std::unique_ptr<std::ofstream>& silentLog()
{
    static std::unique_ptr<std::ofstream> log;
    return log;
}

std::string& traceFile()
{
    static std::string file;
    return file;
}

} // namespace

std::string& logName()
{
    static std::string name;
    return name;
}

int startSilentLog(const std::string& fileName)
{
    // The running log ends first, so a failed start leaves none open.
    endLog();
    if (fileName.empty()) return 0;
    auto log = std::make_unique<std::ofstream>(fileName, std::ios::out | std::ios::trunc | std::ios::binary);
    if (!*log) return 0;
    silentLog() = std::move(log);
    return 1;
}

void write2Log(std::string_view text)
{
    if (auto& log = silentLog()) *log << text;
}

void endLog() { silentLog().reset(); }

void LogTrace::Log(std::string_view source, int line, std::string_view text)
{
    std::string file = File();
    if (file.empty()) return;
    // Closed again on return, so each entry is flushed before the caller goes on.
    std::ofstream out(file, std::ios::app | std::ios::binary);
    out << source << '(' << line << "): " << text << '\n';
}

void LogTrace::SetFile(std::string fileName) { traceFile() = std::move(fileName); }

std::string LogTrace::File()
{
    if (!traceFile().empty()) return traceFile();
    std::string dir = qlGetTempDir();
    return dir.empty() ? std::string() : dir + "/QlTrace.log";
}

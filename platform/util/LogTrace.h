#pragma once
// Log files: the current log file name, the silent log the batch run writes, and the trace log.
#include <string>
#include <string_view>

// The current log file name (empty: none); messages answered silently are appended to it.
std::string& logName();

// The silent log: one file open at a time, replaced when opened. startSilentLog answers non-zero on success.
int startSilentLog(const std::string& fileName);
void write2Log(std::string_view text);
void endLog();

class LogTrace {
public:
    // Appends "source(line): text" to the trace file.
    static void Log(std::string_view source, int line, std::string_view text);
    // The trace file; empty (the default) means <temp dir>/QlTrace.log.
    static void SetFile(std::string fileName);
    static std::string File();
};

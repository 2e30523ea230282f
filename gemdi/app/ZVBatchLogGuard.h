#pragma once
// Writes the batch invocation log when start-up ends: the command, the compared files, the result
// and the messages answered silently during the run. Outside batch mode it does nothing.
#include <cstddef>
#include <string>

class CZeltaVineParams;

class ZVBatchLogGuard {
public:
    // In batch mode the log name becomes the notification file (when given) and messages are silenced.
    ZVBatchLogGuard(const CZeltaVineParams& params, const int* exitCode);
    ~ZVBatchLogGuard();
    ZVBatchLogGuard(const ZVBatchLogGuard&) = delete;
    ZVBatchLogGuard& operator=(const ZVBatchLogGuard&) = delete;

    // The log's text for the exit code; errors are the silenced messages (empty: no errors section).
    static std::string BuildText(const CZeltaVineParams& params, int exitCode, const std::string& errors);
    // General::ZeltaVineLogFile, else "ZeltaVine.log" in the private temporary folder.
    static std::string LogFileName();
    // The line that says a project was compared without its nested units (empty otherwise).
    static std::string ProjectNote(const CZeltaVineParams& params);

private:
    std::string CollectErrors() const;

    const CZeltaVineParams& m_params;
    const int* m_exitCode;
    std::string m_logName;
    std::size_t m_firstMessage = 0;   // messages collected before the run are not this run's
};

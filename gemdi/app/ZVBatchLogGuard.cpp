/*
 * Brackets a run: the constructor redirects the process-wide log name and silences messages to the
 * user, and the destructor turns the outcome into a log text, writes it and repeats the result in
 * short on standard error. The exit code is read through a pointer at destruction, so the run may
 * set it at any time before the guard goes out of scope. The parameters are kept by reference, so
 * they and the exit code must outlive the guard.
 */
#include "gemdi/app/ZVBatchLogGuard.h"

#include "gemdi/app/CZeltaVineParams.h"
#include "gemdi/app/ZVExitCodes.h"
#include "platform/repository/IPN.h"
#include "platform/repository/UnitFormat.h"
#include "platform/util/LogTrace.h"
#include "platform/util/QlEnvVar.h"
#include "platform/util/QlNotify.h"
#include "platform/util/QlPaths.h"
#include "platform/util/QlStrings.h"
#include "platform/util/QlTempDir.h"

#include <cstdio>
#include <filesystem>

namespace {

// "Left:    " + path, and "(" + display name + ")" when one is set.
void addSide(std::string& text, const char* label, const std::string& path, const std::string& displayName)
{
    std::string padded(label);
    // Nine columns line the paths up: "Left:" gets four blanks, "Right:" three.
    padded.resize(9, ' ');
    text += padded + path;
    if (!displayName.empty()) text += "(" + displayName + ")";
    text += '\n';
}

// A code without a text of its own counts as failure: 3 reads as failed in both modes, and 4 is
// told apart only for a merge.
const char* resultText(bool compare, int exitCode)
{
    if (compare) {
        if (exitCode == ZVEXIT_OK) return "Comparison Result: Units have no difference";
        if (exitCode == ZVEXIT_DIFFERENT) return "Comparison Result: Units are different";
        return "Comparison Result: Failed due to errors";
    }
    if (exitCode == ZVEXIT_OK) return "Merging Result: Units are merged automatically";
    if (exitCode == ZVEXIT_DIFFERENT)
        return "Merging Result: Units cannot be merged automatically (There are conflicting differences)";
    if (exitCode == ZVEXIT_NOT_SAVED) return "Merging Result: Failed due to errors (the merge result could not be written)";
    return "Merging Result: Failed due to errors";
}

} // namespace

// The initialisers take the log name and the message count before the body changes anything. With
// 3 messages already collected, m_firstMessage is 3 and this run's messages start at index 3.
ZVBatchLogGuard::ZVBatchLogGuard(const CZeltaVineParams& params, const int* exitCode)
    : m_params(params), m_exitCode(exitCode), m_logName(logName()), m_firstMessage(qlCollectedMessages().size())
{
    if (!params.IsCompareOrMerge()) return;
    if (!params.m_notiFile.empty()) logName() = params.m_notiFile;
    silenceTheNotifyUser();
}

ZVBatchLogGuard::~ZVBatchLogGuard()
{
    if (m_params.IsCompareOrMerge()) {
        // Without an exit code pointer the run is reported as different or not merged, not as a
        // success.
        const int code = m_exitCode ? *m_exitCode : ZVEXIT_DIFFERENT;
        const std::string errors = CollectErrors();
        const std::string file = LogFileName();
        const bool logged = startSilentLog(file);
        // A log that cannot be started does not lose the result: it still goes to standard error,
        // just without the line naming the file.
        if (logged) {
            write2Log(BuildText(m_params, code, errors));
            endLog();
        }
        // Where a user looks: the result and the errors on standard error too.
        std::string said = ProjectNote(m_params);
        said += resultText(m_params.m_compare, code);
        said += '\n';
        if (!errors.empty()) said += errors + '\n';
        if (logged) said += "The batch log is " + file + "\n";
        std::fputs(said.c_str(), stderr);
        std::fflush(stderr);
    }
    // Runs outside batch mode too, where it puts back the name found at construction.
    logName() = m_logName;
}

std::string ZVBatchLogGuard::CollectErrors() const
{
    // With a notification file the messages went there.
    if (!m_params.m_notiFile.empty()) return {};
    const std::vector<std::string>& messages = qlCollectedMessages();
    std::string errors;
    for (std::size_t i = m_firstMessage; i < messages.size(); ++i) {
        if (!errors.empty()) errors += '\n';
        errors += messages[i];
    }
    return errors;
}

std::string ZVBatchLogGuard::ProjectNote(const CZeltaVineParams& params)
{
    // Judged by the left path alone, ignoring the case of its extension.
    if (params.m_withDescendants || !qlEqualsNoCase(std::filesystem::path(params.m_leftPath).extension().string(),
                                                    UnitFormat::projectExtension()))
        return {};
    return "Only the project units were compared: -recursive compares the units they list too.\n";
}

std::string ZVBatchLogGuard::LogFileName()
{
    std::string name;
    qlGetEnvVar(IPN::General, "ZeltaVineLogFile", name);
    // A setting of blanks only counts as not set and falls through to the temporary folder.
    name = std::string(qlTrim(name));
    if (name.empty()) {
        const std::string temp = qlGetTempDir();
        if (temp.empty()) return {};
        name = temp + qlPathSeparator() + "ZeltaVine.log";
    }
    return expandLogicalPath(name);
}

std::string ZVBatchLogGuard::BuildText(const CZeltaVineParams& params, int exitCode, const std::string& errors)
{
    std::string text = "ZeltaVine Invocation:\n";
    if (params.m_compare)
        text += "Command: COMPARE\n";
    else if (params.m_merge)
        text += "Command: MERGE\n";
    addSide(text, "Left:", params.m_leftPath, params.m_leftFName);
    addSide(text, "Right:", params.m_rightPath, params.m_rightFName);
    if (!params.m_basePath.empty()) addSide(text, "Base:", params.m_basePath, params.m_baseFName);
    if (!params.m_outPath.empty()) addSide(text, "Out:", params.m_outPath, {});
    text += params.m_withDescendants ? "With Descendants\n" : "Without Descendants\n";
    text += ProjectNote(params);
    text += '\n';
    text += resultText(params.m_compare, exitCode);
    if (!errors.empty()) text += "\n\nZeltaVine Errors:\n" + errors + "\n\n";
    text += "\nZeltaVine Exit Code: " + std::to_string(exitCode) + "\n";
    return text;
}

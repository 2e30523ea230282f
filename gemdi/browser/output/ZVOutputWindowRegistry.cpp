/*
 * Holds one process-wide state: the registered windows, a log file slot per kind and the mirroring
 * flag. A window's append arrives with its raw text, goes to the peers of its kind and then once
 * to the kind's log. The flag is off meanwhile, so the peers' own Append calls go no further. At
 * start-up the command line's files are emptied before they are attached, because attaching opens
 * them for appending. Nothing here takes a lock, so callers must stay on one thread.
 */
#include "gemdi/browser/output/ZVOutputWindowRegistry.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <set>

#include "gemdi/browser/output/CZVOutputWindowCore.h"
#include "platform/util/QlNotify.h"

namespace {

struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

struct LogFile {
    std::string path;
    File file;
    // Limits the notices to one per attached file; attaching a file again resets it.
    bool writeFailureTold = false;
};

struct State {
    std::vector<CZVOutputWindowCore*> windows;
    LogFile logs[ZVOutputKinds::Count];
    std::set<std::string> emptied;
    bool mirroring = true;
};

State& state()
{
    // Built on first use, so a window can register however early it is constructed.
    static State s;
    return s;
}

LogFile* logOf(enumZVOutpuWindow kind)
{
    // The kind's numeric value is the slot in logs; a value out of range gives null, which callers
    // must check.
    const int i = int(kind);
    return i >= 0 && i < ZVOutputKinds::Count ? &state().logs[i] : nullptr;
}

std::string reasonOf(int err) { return err ? std::strerror(err) : "unknown error"; }

void tell(const std::string& what, const std::string& path, int err)
{
    notifyUser(what + " " + path + ": " + reasonOf(err), 2);
}

void writeLog(LogFile& log, const std::string& text)
{
    if (!log.file) return;
    // Cleared so that an old error is not reported as the reason; if it stays 0, the notice says
    // "unknown error".
    errno = 0;
    // The flush hands each text to the system at once, so the log is current even if the process
    // ends abruptly.
    const bool ok = std::fwrite(text.data(), 1, text.size(), log.file.get()) == text.size() &&
                    std::fflush(log.file.get()) == 0;
    if (ok || log.writeFailureTold) return;
    log.writeFailureTold = true;
    tell("Failed to write log file", log.path, errno);
}

} // namespace

ZVOutputMirrorGuard::ZVOutputMirrorGuard() { state().mirroring = false; }
// Sets true rather than the earlier value, so guards must not nest: the end of an inner one would
// switch mirroring on for the rest of the outer scope.
ZVOutputMirrorGuard::~ZVOutputMirrorGuard() { state().mirroring = true; }

void ZVOutputWindowRegistry::Add(CZVOutputWindowCore* window)
{
    auto& windows = state().windows;
    if (std::find(windows.begin(), windows.end(), window) == windows.end()) windows.push_back(window);
}

void ZVOutputWindowRegistry::Remove(CZVOutputWindowCore* window)
{
    auto& windows = state().windows;
    windows.erase(std::remove(windows.begin(), windows.end(), window), windows.end());
}

const std::vector<CZVOutputWindowCore*>& ZVOutputWindowRegistry::Windows() { return state().windows; }

IZVDockOutputWindow* ZVOutputWindowRegistry::GetOutputWindow(enumZVOutpuWindow kind)
{
    for (CZVOutputWindowCore* window : state().windows)
        if (window->GetKind() == kind) return window;
    return nullptr;
}

void ZVOutputWindowRegistry::ShowOutputWindow(enumZVOutpuWindow kind)
{
    for (CZVOutputWindowCore* window : state().windows)
        if (window->GetKind() == kind) return window->ShowInBar();
}

bool ZVOutputWindowRegistry::IsMirroring() { return state().mirroring; }

void ZVOutputWindowRegistry::ShowWindow(IZVDockOutputWindow* shown)
{
    // The pointer is only compared, not followed, so a window that is not registered does nothing.
    for (CZVOutputWindowCore* window : state().windows)
        if (window == shown) return window->ShowInBar();
}

void ZVOutputWindowRegistry::MirrorAppend(CZVOutputWindowCore* from, const std::string& text, std::uint32_t colour)
{
    if (!state().mirroring) return;
    ZVOutputMirrorGuard guard;
    // A copy: a window may go while its peers are written.
    const std::vector<CZVOutputWindowCore*> windows = state().windows;
    for (CZVOutputWindowCore* window : windows)
        if (window != from && window->GetKind() == from->GetKind()) window->Append(text, colour);
    // Written once per text, whatever the number of windows, because the peers' appends do not
    // come back here while the guard lives.
    if (LogFile* log = logOf(from->GetKind())) writeLog(*log, text);
}

void ZVOutputWindowRegistry::MirrorClear(CZVOutputWindowCore* from)
{
    if (!state().mirroring) return;
    ZVOutputMirrorGuard guard;
    const std::vector<CZVOutputWindowCore*> windows = state().windows;
    for (CZVOutputWindowCore* window : windows)
        if (window != from && window->GetKind() == from->GetKind()) window->Clear();
}

bool ZVOutputWindowRegistry::SetLogFile(enumZVOutpuWindow kind, const std::string& path, std::string* error)
{
    LogFile* log = logOf(kind);
    if (!log) return false;
    // Detaches the log: the old file is closed by its deleter when the empty LogFile replaces it.
    if (path.empty()) {
        *log = LogFile{};
        return true;
    }
    errno = 0;
    // Opened into a local first, so that a failure leaves the current log file attached and
    // untouched.
    File file(std::fopen(path.c_str(), "ab"));
    if (!file) {
        // Saved before the calls below, which may change errno.
        const int err = errno;
        if (error) *error = reasonOf(err);
        tell("Failed to create log file", path, err);
        return false;
    }
    log->path = path;
    log->file = std::move(file);
    log->writeFailureTold = false;
    return true;
}

std::string ZVOutputWindowRegistry::GetLogFile(enumZVOutpuWindow kind)
{
    const LogFile* log = logOf(kind);
    return log ? log->path : std::string();
}

bool ZVOutputWindowRegistry::EmptyOnceForThisRun(const std::string& path)
{
    // The path is recorded before the file is opened, so a failed attempt is not repeated. Paths
    // are compared as text: two spellings of one file count as two.
    if (path.empty() || !state().emptied.insert(path).second) return true;
    // Emptied, not removed: a file that cannot be written is reported when it is attached.
    File file(std::fopen(path.c_str(), "r+b"));
    // "r+b" does not create a file, so a missing one ends here and is not created.
    if (!file) return true;
    file.reset();
    File truncated(std::fopen(path.c_str(), "wb"));
    return bool(truncated);
}

void ZVOutputWindowRegistry::AttachCommandLineFiles(const std::string& diffReport, const std::string& mergeReport,
                                                    const std::string& mergeLog)
{
    const std::pair<const std::string*, enumZVOutpuWindow> files[] = {
        {&diffReport, enumZVOutpuWindow::DiffReport},
        {&mergeReport, enumZVOutpuWindow::MergeReport},
        {&mergeLog, enumZVOutpuWindow::MergeActivityLog},
    };
    for (const auto& [path, kind] : files) {
        if (path->empty()) continue;
        // Must come before attaching. When two kinds name the same path, the second pass finds it
        // recorded and keeps what the first log has written.
        EmptyOnceForThisRun(*path);
        // Going through the window lets it show a failed open in its own text; without one the
        // slot is set directly, ready for windows made later.
        if (IZVDockOutputWindow* window = GetOutputWindow(kind))
            window->SetLogFile(*path);
        else
            SetLogFile(kind, *path);
    }
}

void ZVOutputWindowRegistry::ResetForTests()
{
    // The windows stay registered, since they remove themselves when destroyed.
    State& s = state();
    for (LogFile& log : s.logs) log = LogFile{};
    s.emptied.clear();
    s.mirroring = true;
}

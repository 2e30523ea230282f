#pragma once
// Every output window of the process, the mirroring of texts between the windows of a kind, and
// the kinds' log files. A log file is opened once for the run and flushed after each text; texts
// are written as given, with LF line ends.
#include <cstdint>
#include <string>
#include <vector>

#include "gemdi/browser/IZeltaVineEnvInterface.h"

class CZVOutputWindowCore;
class IZVDockOutputWindow;

class ZVOutputWindowRegistry {
public:
    ZVOutputWindowRegistry() = delete;

    // Windows add themselves when constructed and leave when destroyed.
    static void Add(CZVOutputWindowCore* window);
    static void Remove(CZVOutputWindowCore* window);
    static const std::vector<CZVOutputWindowCore*>& Windows();

    // The first window of the kind (the main bar's, made before any floating copy); null when none.
    static IZVDockOutputWindow* GetOutputWindow(enumZVOutpuWindow kind);
    // Brings the kind's first window to the front of its bar and shows the bar.
    static void ShowOutputWindow(enumZVOutpuWindow kind);
    // The same for a given window (one of the registry's).
    static void ShowWindow(IZVDockOutputWindow* window);

    // Off while a mirroring step runs.
    static bool IsMirroring();
    // Appends to every other window of from's kind, then to the kind's log file.
    static void MirrorAppend(CZVOutputWindowCore* from, const std::string& text, std::uint32_t colour);
    static void MirrorClear(CZVOutputWindowCore* from);

    // Sets the kind's log file (opened, created when missing, contents kept); an empty path
    // removes it. False with the reason in error when the file cannot be opened; the failure is
    // also told through notifyUser, so that a batch run's log lists it.
    static bool SetLogFile(enumZVOutpuWindow kind, const std::string& path, std::string* error = nullptr);
    static std::string GetLogFile(enumZVOutpuWindow kind);
    // Empties the file unless this run emptied it already (start-up, before attaching it).
    static bool EmptyOnceForThisRun(const std::string& path);
    // Start-up: the command line's difference-report, merge-report and merge-log files go to the
    // windows of kinds 0, 2 and 1, each file emptied once for this run.
    static void AttachCommandLineFiles(const std::string& diffReport, const std::string& mergeReport,
                                       const std::string& mergeLog);

    // Closes the log files and forgets the emptied files (tests).
    static void ResetForTests();
};

// Switches mirroring off for its scope.
class ZVOutputMirrorGuard {
public:
    ZVOutputMirrorGuard();
    ~ZVOutputMirrorGuard();
    ZVOutputMirrorGuard(const ZVOutputMirrorGuard&) = delete;
    ZVOutputMirrorGuard& operator=(const ZVOutputMirrorGuard&) = delete;
};

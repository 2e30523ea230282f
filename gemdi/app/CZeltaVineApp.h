#pragma once
// The application object: decides the run mode from the command line, starts the family's
// libraries in their order, opens the comparison the command line names and hands over to the
// message loop; owns the deferred view update, File > Compare, the recent files, About and the
// process exit code.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "gemdi/app/CZVAppProfileService.h"
#include "gemdi/browser/IZVPreferencesDialog.h"
#include "gemdi/browser/IZVSelectFilesDialog.h"
#include "platform/fx/CWinApp.h"

class CBrowserDoc;
class CView;
class CZVMainFrame;
class CZeltaVineParams;
class QTranslator;

class CZeltaVineApp : public CWinApp, public CZVAppProfileService {
public:
    CZeltaVineApp();
    ~CZeltaVineApp() override;

    // The framework's application object when it is this program's; null otherwise.
    static CZeltaVineApp* Instance();

    // What layers above the application install at start-up (the executable sets them).
    struct StartupHooks {
        void (*registerControlHosting)() = nullptr;       // before the graphic editor starts
        void (*createContextMenuOrganizer)() = nullptr;   // lives until the process ends
    };
    static void SetStartupHooks(const StartupHooks& hooks);
    static const StartupHooks& GetStartupHooks();

    bool InitInstance() override;
    int ExitInstance() override;
    bool OnIdle(long count) override;
    bool PreTranslateMessage(QObject* target, QEvent* event) override;

    // The start-up record while InitInstance runs, null otherwise.
    CZeltaVineParams* GetCurrentCommandLine() const { return m_currentCommandLine; }
    void SetCurrentCommandLine(CZeltaVineParams* params) { m_currentCommandLine = params; }

    // The first request wins until idle time performs it.
    void RequestViewsUpdate(CView* sender, std::intptr_t hint, CObject* hintObject);
    bool IsViewsUpdatePending() const { return m_viewsUpdatePending; }

    void SetExitCode(int code) { m_exitCode = code; }
    int GetExitCode() const { return m_exitCode; }
    // The program's own start: a finished batch run ends the process at once, leaving its models
    // to the system instead of freeing them one by one (seconds on a big model). Its results,
    // reports and logs are written by then.
    void SetBatchEndsProcess(bool on) { m_batchEndsProcess = on; }
    std::optional<int> ExitCodeWithoutTeardown() override;

    CBrowserDoc* OpenComparisonFromCommandLine(CZeltaVineParams& params);
    // The automation root on the session bus; the revoke runs once every document agreed to close
    // (and at the latest when the application exits).
    static void RegisterApplicationObject();
    static void RevokeApplicationObject();
    // The exit code of a batch run: the recorded failure to start a text-merge program while the
    // comparison opened, or else the batch compare or merge run on the document.
    static int BatchExitCode(CBrowserDoc* doc, CZeltaVineParams& params, int toolError);
    // Asks every open document about its unsaved merge (open: them); false at the first refusal.
    // They are closed only by ReplaceDocuments, once a new comparison has loaded.
    bool MayReplaceAllDocuments(std::vector<CDocument*>& open);
    // A comparison opened besides open replaces them; without one, they stay and stay current.
    void ReplaceDocuments(const std::vector<CDocument*>& open);
    // A non-empty path becomes absolute; unchanged when that fails.
    static void MakeFullPath(std::string& path);
    void MaximizeActiveChild();

    // File > Compare, recent files, Help > About.
    void OnFileOpen();
    bool OnOpenRecentFile(unsigned id) override;
    void OnAppAbout();
    // The report generator on the open comparison: html, doc, csv and rtf (28001-28004).
    void OnReportHtml();
    void OnReportDoc();
    void OnReportCsv();
    void OnReportRtf();
    // Help for an id (F1, the help commands, the dialogs' Help buttons).
    void WinHelp(unsigned helpId);
    void WinHelpInternal(unsigned helpId) { WinHelp(helpId); }
    // Help for the active window; the command-line options' help topic.
    void OnHelp();
    void OnCliOptionsHelp();
    void SetSelectFilesDialogFactory(ZVSelectFilesDialogFactory factory) { m_selectFiles = std::move(factory); }
    bool HasSelectFilesDialogFactory() const { return bool(m_selectFiles); }
    // View > Preferences...: the dialog, then the open comparison's display settings are refreshed.
    void OnPreferences();
    // Runs the installed Preferences dialog over parent; false when none is installed.
    bool RunPreferencesDialog(QWidget* parent);
    void SetPreferencesDialogFactory(ZVPreferencesDialogFactory factory) { m_preferences = std::move(factory); }
    bool HasPreferencesDialogFactory() const { return bool(m_preferences); }

    // The verbs, options and exit codes, for -help.
    static const char* UsageText();
    // Forgets the once-per-process RefreshLevel read (tests).
    void ResetIdleSettingForTests() { m_refreshLevelRead = false; }

private:
    // The steps of InitInstance after the command line is parsed; false ends the process.
    bool StartWithCommandLine(CZeltaVineParams& params);
    // Its steps, in their order. RunServiceTask: true when the run was one (bus registration,
    // build number).
    bool RunServiceTask(const CZeltaVineParams& params);
    void FindInstallationAndHelp(bool batch);
    void ConnectToBus(bool batch);
    void AddComparisonTemplate(bool batch);
    CZVMainFrame* CreateMainFrame(const CZeltaVineParams& params, bool batch);
    bool OpenComparisonAndRun(CZeltaVineParams& params, bool batch, CZVMainFrame& frame);
    void FinishBatchRun(CZeltaVineParams& params, CBrowserDoc* doc, int toolError, CZVMainFrame& frame);
    void ShowCommandLineHelp(CZVMainFrame& frame);
    void ShowInteractiveStart(const CZeltaVineParams& params, CZVMainFrame& frame);
    bool WriteBuildNumber(const std::string& file);
    void LoadTranslations();

    std::unique_ptr<QTranslator> m_translator;
    bool m_viewsUpdatePending = false;
    CView* m_updateSender = nullptr;
    std::intptr_t m_updateHint = 0;
    CObject* m_updateHintObject = nullptr;
    bool m_comModuleStarted = false;
    CZeltaVineParams* m_currentCommandLine = nullptr;
    int m_exitCode = 0;
    bool m_batchEndsProcess = false;
    bool m_batchFinished = false;
    bool m_refreshLevelRead = false;
    bool m_refreshOn = true;
    ZVSelectFilesDialogFactory m_selectFiles;
    ZVPreferencesDialogFactory m_preferences;
};

extern CZeltaVineApp theApp;

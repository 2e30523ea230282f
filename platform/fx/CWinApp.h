#pragma once
// The application object: one per process (AfxGetApp). FxWinMain runs it around the QApplication
// loop: InitInstance (false: ExitInstance at once), Run (the loop with idle processing), and
// ExitInstance, whose result is the process exit code. It keeps the document templates and the
// recent-file list, and is the last target of every command's routing.
#include <QObject>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/fx/CCmdTarget.h"

class QEvent;
class CDocTemplate;
class CDocument;
class CFrameWnd;
class CRecentFileList;
class CFxMessagePresenter;
class CFxAppHook;

class CWinApp : public CCmdTarget {
public:
    // The newest application object is AfxGetApp(); destroying it brings back the one before.
    explicit CWinApp(const char* appName = nullptr);
    ~CWinApp() override;

    virtual bool InitInstance();
    // The default answers the code the message loop ended with.
    virtual int ExitInstance();
    // Called with 0, 1, 2, ... while it answers true once the event queue is empty; a new message
    // starts it again from 0. The default updates the main frame's bound commands at 0 and
    // answers count < 1.
    virtual bool OnIdle(long count);
    // Sees every event of the application while the loop runs; true consumes it.
    virtual bool PreTranslateMessage(QObject* target, QEvent* event);
    // The message loop until PostQuitMessage; answers ExitInstance().
    virtual int Run();
    // Asked once InitInstance has succeeded: a code when all the run's work is done and written,
    // and the process may end with it at once, without the loop and without freeing what it
    // holds. The default answers none.
    virtual std::optional<int> ExitCodeWithoutTeardown() { return std::nullopt; }

    // Ends the message loop with the code (a quit asked for before Run ends Run at once).
    void PostQuitMessage(int code = 0);
    // Idle processing starts again from count 0 (the framework does it for every message).
    void WakeIdle();
    bool IsRunning() const { return m_running; }

    // The command line as given, argument 0 included.
    void SetArguments(int argc, const char* const argv[]);
    const std::vector<std::string>& GetArguments() const { return m_arguments; }

    // Takes ownership.
    void AddDocTemplate(CDocTemplate* docTemplate);
    std::vector<CDocTemplate*> GetDocTemplates() const;
    // A document open on that path is activated and answered; else the first template opens it.
    virtual CDocument* OpenDocumentFile(const char* path);
    bool SaveAllModified();
    void CloseAllDocuments(bool endSession);

    // The recent-file list with maxMRU entries (profile section "Recent File List", keys File1...);
    // 0: none.
    void LoadStdProfileSettings(unsigned maxMRU = 4);
    virtual void AddToRecentFileList(const std::string& path);
    CRecentFileList* GetRecentFileList() const { return m_pRecentFileList.get(); }

    // Installs the Qt message presenter of the utility library's messages.
    void InstallMessagePresenter();

    // Framework commands: File > New, recent files 1-16, Exit.
    virtual void OnFileNew();
    // A file that no longer exists, or that fails to open (after the document's own messages), is
    // reported by name and removed. Answers true (handled).
    virtual bool OnOpenRecentFile(unsigned id);
    virtual void OnAppExit();
    // The recent files in the menu at the item of ID_FILE_MRU_FILE1.
    void OnUpdateRecentFileMenu(CCmdUI* ui);

    std::string m_pszAppName;
    CFrameWnd* m_pMainWnd = nullptr;

private:
    friend class CFxAppHook;
    void RunIdle();

    CWinApp* m_previous;   // the application object made before this one, if still there (tests)
    std::vector<std::string> m_arguments;
    std::vector<std::unique_ptr<CDocTemplate>> m_templates;
    std::unique_ptr<CRecentFileList> m_pRecentFileList;
    std::unique_ptr<CFxMessagePresenter> m_presenter;
    std::unique_ptr<CFxAppHook> m_hook;
    long m_idleCount = 0;
    bool m_running = false;
    bool m_quitPending = false;
    int m_quitCode = 0;
};

CWinApp* AfxGetApp();
CFrameWnd* AfxGetMainWnd();

// The framework's main routine for the application object: makes the QApplication (given only
// argument 0, so Qt reads none of the program's options), with platformIfUnset as QT_QPA_PLATFORM
// when that is not set; installs the message presenter; InitInstance, then Run or ExitInstance;
// destroys the main window. Answers the exit code.
int FxWinMain(int argc, char** argv, const char* platformIfUnset = nullptr);
// Deletes the windows that DestroyWindow left to the event loop (tests, shut-down).
void FxFlushDestroyedWindows();

/*
 * Drives the application's life from start-up through the event loop to teardown, and routes the
 * framework's file commands to templates and the recent-file list. A hook object stands in for the
 * application on the Qt side: it filters events, receives the posted quit and owns the
 * zero-interval timer behind idle processing. Input events wake that timer, and RunIdle stops it
 * once OnIdle has no more to do. FxWinMain fixes the order: the application object must exist
 * before it, and windows and documents are destroyed before the QApplication it made.
 */
#include "platform/fx/CWinApp.h"

#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <cstdio>
#include <cstdlib>

#include "platform/fx/CCmdUI.h"
#include "platform/fx/CDocTemplate.h"
#include "platform/fx/CDocument.h"
#include "platform/fx/CFrameWnd.h"
#include "platform/fx/CFxMessagePresenter.h"
#include "platform/fx/CMDIChildWnd.h"
#include "platform/fx/CMDIFrameWnd.h"
#include "platform/fx/CRecentFileList.h"
#include "platform/fx/FxTexts.h"
#include "platform/util/QlFiles.h"
#include "platform/util/QlNotify.h"
#include "platform/util/QlStrings.h"

namespace {

CWinApp*& theApplication()
{
    // A function-local static is set up on first use, so an application object with static storage
    // can register itself whatever the initialisation order.
    static CWinApp* app = nullptr;
    return app;
}

QEvent::Type quitEventType()
{
    static const QEvent::Type type = static_cast<QEvent::Type>(QEvent::registerEventType());
    return type;
}

struct QuitEvent : QEvent {
    explicit QuitEvent(int c) : QEvent(quitEventType()), code(c) {}
    int code;
};

// Events after which idle processing starts again (the "messages" of the loop).
bool isIdleMessage(QEvent::Type type)
{
    switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::Wheel:
    case QEvent::Shortcut:
    case QEvent::Close:
    case QEvent::WindowActivate: return true;
    default: return false;
    }
}

} // namespace

// The application's QObject side: idle timer, quit event, application-wide event filter.
class CFxAppHook : public QObject {
public:
    explicit CFxAppHook(CWinApp& app) : m_app(app)
    {
        // A zero interval fires whenever the loop has worked through its pending events, which
        // makes the timeout an idle signal.
        m_idle.setInterval(0);
        QObject::connect(&m_idle, &QTimer::timeout, this, [this] { m_app.RunIdle(); });
    }

    bool event(QEvent* e) override
    {
        if (e->type() != quitEventType()) return QObject::event(e);
        // Recorded even when the loop is not running, for example when a modal box during
        // InitInstance delivers the quit; Run then skips its loop.
        m_app.m_quitPending = true;
        m_app.m_quitCode = static_cast<QuitEvent*>(e)->code;
        if (m_app.m_running) QCoreApplication::exit(m_app.m_quitCode);
        return true;
    }

    bool eventFilter(QObject* target, QEvent* e) override
    {
        // Wakes idle processing before the translation, so an event that PreTranslateMessage
        // consumes still leads to a command update.
        if (isIdleMessage(e->type())) m_app.WakeIdle();
        return m_app.PreTranslateMessage(target, e);
    }

    QTimer m_idle;

private:
    CWinApp& m_app;
};

CWinApp* AfxGetApp() { return theApplication(); }

CFrameWnd* AfxGetMainWnd()
{
    CWinApp* app = AfxGetApp();
    return app ? app->m_pMainWnd : nullptr;
}

CWinApp::CWinApp(const char* appName)
    : m_pszAppName(appName ? appName : ""), m_previous(theApplication()), m_hook(std::make_unique<CFxAppHook>(*this))
{
    // The initialiser list has already saved the former object in m_previous, so the pointer can
    // be replaced here.
    theApplication() = this;
    MapCommand(ID_FILE_NEW, [this] { OnFileNew(); });
    MapCommandRangeEx(ID_FILE_MRU_FILE1, ID_FILE_MRU_FILE16, [this](unsigned id) { return OnOpenRecentFile(id); });
    // The first id alone needs an update handler, because UpdateMenu rebuilds the whole block of
    // recent files from that item.
    MapUpdate(ID_FILE_MRU_FILE1, [this](CCmdUI* ui) { OnUpdateRecentFileMenu(ui); });
    MapCommand(ID_APP_EXIT, [this] { OnAppExit(); });
}

CWinApp::~CWinApp()
{
    // Widgets can be destroyed only while a Qt application exists, hence the check.
    if (m_pMainWnd && QCoreApplication::instance()) delete m_pMainWnd;
    m_pMainWnd = nullptr;
    m_templates.clear();
    // Unregisters the presenter before its owner frees it, and leaves a presenter installed by
    // someone else in place.
    if (m_presenter && qlGetMessagePresenter() == m_presenter.get()) qlSetMessagePresenter(nullptr);
    if (theApplication() == this) theApplication() = m_previous;
}

bool CWinApp::InitInstance() { return true; }

int CWinApp::ExitInstance() { return m_quitCode; }

bool CWinApp::OnIdle(long count)
{
    // Each wake gives two passes: count 0 updates the commands and answers true, count 1 does
    // nothing and answers false, which stops the timer.
    if (count <= 0)
        if (auto* frame = dynamic_cast<CMDIFrameWnd*>(m_pMainWnd)) frame->OnIdleUpdateCmdUI();
    return count < 1;
}

bool CWinApp::PreTranslateMessage(QObject*, QEvent*) { return false; }

int CWinApp::Run()
{
    if (!m_quitPending) {
        m_running = true;
        // Closing the last window must not end the loop by itself; PostQuitMessage does that.
        QGuiApplication::setQuitOnLastWindowClosed(false);
        qApp->installEventFilter(m_hook.get());
        // Has to follow m_running = true, since WakeIdle starts the timer only while the loop
        // runs.
        WakeIdle();
        m_quitCode = QCoreApplication::exec();
        qApp->removeEventFilter(m_hook.get());
        m_hook->m_idle.stop();
        m_running = false;
    }
    // Cleared so that a later Run enters its loop again.
    m_quitPending = false;
    return ExitInstance();
}

void CWinApp::PostQuitMessage(int code)
{
    // Posted rather than sent, so events already queued at the same priority are handled before
    // the quit. Qt takes ownership of the event.
    QCoreApplication::postEvent(m_hook.get(), new QuitEvent(code));
}

void CWinApp::WakeIdle()
{
    m_idleCount = 0;
    if (m_running && !m_hook->m_idle.isActive()) m_hook->m_idle.start();
}

// The count is passed and then raised, so OnIdle sees 0, 1, 2 and so on. While a modal or popup
// widget is open OnIdle is not called at all. Stopping the timer matters because a zero-interval
// timer left running would keep the processor busy.
void CWinApp::RunIdle()
{
    // A modal box runs its own loop; idle processing waits for the next message after it.
    if (QApplication::activeModalWidget() || QApplication::activePopupWidget() || !OnIdle(m_idleCount++)) {
        m_hook->m_idle.stop();
        m_idleCount = 0;
    }
}

void CWinApp::SetArguments(int argc, const char* const argv[])
{
    m_arguments.clear();
    for (int i = 0; i < argc; ++i) m_arguments.emplace_back(argv[i] ? argv[i] : "");
}

void CWinApp::AddDocTemplate(CDocTemplate* docTemplate)
{
    if (docTemplate) m_templates.emplace_back(docTemplate);
}

// Answers a copy of the pointers, so callers can loop over it even if templates are added
// meanwhile; ownership stays with the application.
std::vector<CDocTemplate*> CWinApp::GetDocTemplates() const
{
    std::vector<CDocTemplate*> templates;
    for (const auto& t : m_templates) templates.push_back(t.get());
    return templates;
}

// A null path skips the search and goes straight to the first template, which is how OnFileNew
// asks for a new document. The search compares path text exactly, across all templates.
CDocument* CWinApp::OpenDocumentFile(const char* path)
{
    if (m_templates.empty()) return nullptr;
    if (path) {
        for (CDocTemplate* t : GetDocTemplates())
            for (CDocument* document : t->GetDocuments()) {
                if (document->GetPathName() != path) continue;
                // Activates the first frame whose widget is not hidden. The document is answered
                // even when no such frame is found.
                for (CFrameWnd* frame : document->GetFrames())
                    if (QWidget* w = frame->GetWidget(); w && !w->isHidden()) {
                        frame->ActivateFrame();
                        break;
                    }
                return document;
            }
    }
    return m_templates.front()->OpenDocumentFile(path);
}

bool CWinApp::SaveAllModified()
{
    for (CDocTemplate* t : GetDocTemplates())
        if (!t->SaveAllModified()) return false;
    return true;
}

void CWinApp::CloseAllDocuments(bool endSession)
{
    for (CDocTemplate* t : GetDocTemplates()) t->CloseAllDocuments(endSession);
}

void CWinApp::LoadStdProfileSettings(unsigned maxMRU)
{
    m_pRecentFileList.reset();
    if (maxMRU == 0) return;
    // The cap matches the 16 command ids mapped in the constructor: a request for 20 gives a list
    // of 16.
    m_pRecentFileList = std::make_unique<CRecentFileList>(ID_FILE_MRU_FILE1, "Recent File List", "File",
                                                          maxMRU > 16 ? 16 : maxMRU);
    m_pRecentFileList->ReadList();
}

void CWinApp::AddToRecentFileList(const std::string& path)
{
    if (m_pRecentFileList) m_pRecentFileList->Add(path);
}

void CWinApp::InstallMessagePresenter()
{
    if (!m_presenter) m_presenter = std::make_unique<CFxMessagePresenter>(QString::fromStdString(m_pszAppName));
    qlSetMessagePresenter(m_presenter.get());
}

void CWinApp::OnFileNew()
{
    if (!m_templates.empty()) m_templates.front()->OpenDocumentFile(nullptr);
}

bool CWinApp::OnOpenRecentFile(unsigned id)
{
    if (!m_pRecentFileList) return true;
    std::size_t index = id - ID_FILE_MRU_FILE1;
    if (index >= m_pRecentFileList->GetCount()) return true;
    // A copy, because opening the file or removing the entry can change the vector a reference
    // would point into.
    std::string path = (*m_pRecentFileList)[index];
    if (!qlFileExist(path)) {
        notifyUser(qlReplaceAll(FxText::RecentFileMissing, "%s", path));
        m_pRecentFileList->Remove(index);
        return true;
    }
    if (!OpenDocumentFile(path.c_str())) {
        notifyUser(qlReplaceAll(FxText::RecentFileNotOpened, "%s", path));
        // The open may have changed the list; drop the entry wherever it is now.
        const std::vector<std::string>& paths = m_pRecentFileList->GetPaths();
        for (std::size_t i = 0; i < paths.size(); ++i)
            if (paths[i] == path) {
                m_pRecentFileList->Remove(i);
                break;
            }
    }
    return true;
}

void CWinApp::OnAppExit()
{
    // Posted, so the close runs from the event loop after the current command has returned.
    if (m_pMainWnd) m_pMainWnd->PostMessage(WM_CLOSE);
}

void CWinApp::OnUpdateRecentFileMenu(CCmdUI* ui)
{
    if (!m_pRecentFileList) {
        ui->Enable(false);
        return;
    }
    m_pRecentFileList->UpdateMenu(ui);
}

void FxFlushDestroyedWindows()
{
    // Deferred deletions normally wait for an event loop; naming their type here carries them out
    // at once, even with no loop running.
    if (QCoreApplication::instance()) QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

int FxWinMain(int argc, char** argv, const char* platformIfUnset)
{
    CWinApp* app = AfxGetApp();
    if (!app) return 1;
    app->SetArguments(argc, argv);
    // Must precede the QApplication, which reads this variable while it is constructed.
    if (platformIfUnset && !std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", platformIfUnset, 1);

    static char programName[] = "zeltavine";
    // Static because QApplication keeps references to the argument count and array for as long as
    // it lives.
    static char* qtArgv[] = {argc > 0 && argv[0] ? argv[0] : programName, nullptr};
    static int qtArgc = 1;
    std::unique_ptr<QApplication> qtApp;
    if (!QCoreApplication::instance()) qtApp = std::make_unique<QApplication>(qtArgc, qtArgv);
    if (!app->m_pszAppName.empty()) QCoreApplication::setApplicationName(QString::fromStdString(app->m_pszAppName));
    app->InstallMessagePresenter();

    const bool started = app->InitInstance();
    if (started)
        if (const std::optional<int> done = app->ExitCodeWithoutTeardown()) {
            // _Exit runs no destructors or exit handlers and need not flush the C streams, so
            // buffered output is written first.
            std::fflush(nullptr);
            std::_Exit(*done);
        }
    int code = started ? app->Run() : app->ExitInstance();

    // Windows and documents go while the QApplication is there, not with the static objects.
    FxFlushDestroyedWindows();
    delete app->m_pMainWnd;
    app->m_pMainWnd = nullptr;
    for (CDocTemplate* t : app->GetDocTemplates()) t->DestroyAllDocuments();
    // A second flush, for deletions that destroying the main window and the documents has
    // deferred.
    FxFlushDestroyedWindows();
    // The application object can outlive the QApplication, which goes when this function returns,
    // so the presenter is uninstalled now.
    qlSetMessagePresenter(nullptr);
    return code;
}

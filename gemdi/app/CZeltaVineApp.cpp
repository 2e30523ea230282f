#include "gemdi/app/CZeltaVineApp.h"
#include "gemdi/app/ZVBatchLogGuard.h"
#include "gemdi/app/ZVBatchWindowStyle.h"
#include "gemdi/app/ZVExitCodes.h"
#include "gemdi/app/ZVFactoryDefinitions.h"
#include "gemdi/app/CDummyGUIManager.h"

#include "gemdi/app/CBrowserDoc.h"
#include "gemdi/app/CSplashWnd.h"
#include "gemdi/app/CZVHelp.h"
#include "gemdi/app/CZVReportGenerator.h"
#include "gemdi/app/CZVRunFolder.h"
#include "gemdi/app/CZeltaVineParams.h"
#include "gemdi/app/CZeltaVineResultSave2Quillane.h"
#include "gemdi/app/ZVPlatformStandIns.h"
#include "gemdi/app/automation/ZVAutomationHooks.h"
#include "gemdi/browser/CDBChildFrame.h"
#include "gemdi/browser/CDBrowserView.h"
#include "gemdi/browser/CZVMainFrame.h"
#include "gemdi/browser/ZVAttributeMergeLog.h"
#include "gemdi/browser/output/ZVOutputWindowRegistry.h"
#include "gemdi/browser/frame/ConcreteUndoer.h"
#include "gemdi/browser/rows/CZVReportWriter.h"
#include "gemdi/engine/manager/CZVCurrentManagerGuard.h"
#include "gemdi/engine/manager/CZeltaVineGUIManager.h"
#include "gemdi/engine/manager/ZVStrings.h"
#include "gemdi/engine/text/CZVTextMergeTool.h"
#include "gemdi/res/ZVMenus.h"
#include "gemdi/res/ZVProgramIcon.h"
#include "platform/fx/CCmdUI.h"
#include "platform/fx/CDocTemplate.h"
#include "platform/fx/CMenu.h"
#include "platform/fx/CDocument.h"
#include "platform/fx/CMDIChildWnd.h"
#include "platform/gui/CAboutDlg.h"
#include "platform/gui/CFeaturesViewDockableFrame.h"
#include "platform/gui/CMainDialogView.h"
#include "platform/gui/IMultiDocTemplateExt.h"
#include "platform/repository/IPN.h"
#include "platform/util/IToolMode.h"
#include "platform/util/QlEnvVar.h"
#include "platform/util/QlMemory.h"
#include "platform/util/QlNotify.h"
#include "platform/util/QlPaths.h"
#include "platform/util/QlStrings.h"
#include "platform/util/QlVersion.h"

#include <QApplication>
#include <QKeyEvent>
#include <QTranslator>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>

CZeltaVineApp theApp;

namespace {

// Resource ids of the main frame and of the comparison documents.
constexpr unsigned kMainFrameResource = ZVMenus::MainFrame;
constexpr unsigned kDocumentResource = ZVMenus::ComparisonDocument;
constexpr unsigned kEditorControlFlags = 0x2100;
constexpr unsigned kAboutContext = 1;
constexpr int kExitNotOpened = ZVEXIT_NOT_OPENED;
constexpr int kExitDifferent = ZVEXIT_DIFFERENT;

CZeltaVineApp::StartupHooks& hooks()
{
    static CZeltaVineApp::StartupHooks h;
    return h;
}

// Clears the application's current command line on every way out of start-up.
class CurrentCommandLineScope {
public:
    CurrentCommandLineScope(CZeltaVineApp& app, CZeltaVineParams& params) : m_app(app)
    {
        m_app.SetCurrentCommandLine(&params);
    }
    ~CurrentCommandLineScope() { m_app.SetCurrentCommandLine(nullptr); }
    CurrentCommandLineScope(const CurrentCommandLineScope&) = delete;
    CurrentCommandLineScope& operator=(const CurrentCommandLineScope&) = delete;

private:
    CZeltaVineApp& m_app;
};

std::string baseName(const std::string& path)
{
    const auto slash = path.rfind(qlPathSeparator());
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The features template: its views dock in the main window, with none of the frames' extras;
// published for the features view.
CDocTemplate* makeFeaturesTemplate()
{
    auto* features = new IMultiDocTemplateExt(kDocumentResource, CBrowserDoc::GetThisClass(), CMDIChildWnd::GetThisClass(),
                                              CMainDialogView::GetThisClass(), CFeaturesViewDockableFrame::GetThisClass(),
                                              nullptr, kDocumentResource, 0);
    features->EnableContextMenu(false, true);
    features->EnableRightDoubleClick(false, true);
    features->EnableCaptionButton(false, true);
    CMainDialogView::m_spFeaturesTemplate = features;
    return features;
}

// The open documents of every template, in template order.
std::vector<CDocument*> allDocuments(const CWinApp& app)
{
    std::vector<CDocument*> documents;
    for (CDocTemplate* t : app.GetDocTemplates())
        for (CDocument* doc : t->GetDocuments()) documents.push_back(doc);
    return documents;
}

std::string startDirectory()
{
    std::error_code ec;
    const std::filesystem::path dir = std::filesystem::current_path(ec);
    return ec ? std::string() : dir.string();
}

} // namespace

CZeltaVineApp::CZeltaVineApp() : CWinApp("ZeltaVine")
{
    MapCommand(ZVCmd::FileOpen, &CZeltaVineApp::OnFileOpen);
    MapCommand(ZVCmd::AppAbout, &CZeltaVineApp::OnAppAbout);
    MapCommand(ID_ZV_PREFERENCES, &CZeltaVineApp::OnPreferences);
    MapCommand(ID_HELP_FINDER, [this] { WinHelp(0); });
    MapCommand(ID_DEFAULT_HELP, [this] { WinHelp(0); });
    MapCommand(ID_HELP, &CZeltaVineApp::OnHelp);
    MapCommand(ID_CONTEXT_HELP, &CZeltaVineApp::OnHelp);
    MapCommand(ZVCmd::CliOptionsHelp, &CZeltaVineApp::OnCliOptionsHelp);
    MapCommand(ZVCmd::ReportHtml, &CZeltaVineApp::OnReportHtml);
    MapCommand(ZVCmd::ReportDoc, &CZeltaVineApp::OnReportDoc);
    MapCommand(ZVCmd::ReportCsv, &CZeltaVineApp::OnReportCsv);
    MapCommand(ZVCmd::ReportRtf, &CZeltaVineApp::OnReportRtf);
    MapUpdateRange(ZVCmd::ReportHtml, ZVCmd::ReportRtf,
                   [](CCmdUI* ui) { ui->Enable(CZeltaVineManager::getGlobal() != nullptr); });
}
CZeltaVineApp::~CZeltaVineApp() = default;

CZeltaVineApp* CZeltaVineApp::Instance() { return dynamic_cast<CZeltaVineApp*>(AfxGetApp()); }

void CZeltaVineApp::SetStartupHooks(const StartupHooks& h) { hooks() = h; }
const CZeltaVineApp::StartupHooks& CZeltaVineApp::GetStartupHooks() { return hooks(); }

const char* CZeltaVineApp::UsageText()
{
    return "usage: zeltavine [mode] [options] LEFT RIGHT\n"
           "       compare|xcompare|merge|xmerge [options] LEFT RIGHT   (started through a link of that name)\n"
           "modes:\n"
           "  -xcompare              compare interactively (the default)\n"
           "  -xmerge                compare interactively and start merging at once\n"
           "  -compare               batch: compare, write the reports, exit\n"
           "  -merge                 batch: merge automatically, save, exit\n"
           "options:\n"
           "  -base FILE             the common ancestor: a base-aware (three-way) comparison\n"
           "  -out FILE              where the merge result is saved (all or nothing; a unit's\n"
           "                         file may have no extension)\n"
           "  -fname NAME            display name of the next side (base, left, right)\n"
           "  -AliasLeft NAME, -AliasRight NAME, -AliasBase NAME   side captions\n"
           "  -recursive             compare with the nested units (without it a project compares\n"
           "                         only its project unit)\n"
           "  -AllowEmptyUnits       an empty or missing file is an empty side\n"
           "  -AbortIfEqual [N]      merge: end with N (0) without merging when the models are equal\n"
           "  -AutoMergeLeft, -AutoMergeRight   take that side where both changed; where a diagram\n"
           "                         or a statechart is decided as a whole, the other side's\n"
           "                         changes inside it are not merged\n"
           "  -ViewUndecided         xmerge: show the undecided differences\n"
           "  -DiffReport FILE, -MergeReport FILE, -MergeLog FILE   output-window log files\n"
           "  -Attr2Ignore NAME      an attribute left out of the comparison (repeatable)\n"
           "  -UName NAME            the merged file's name: the unit's title, file name and kind\n"
           "  -profiles FILE         profiles to load into compared units\n"
           "  -BuildNo FILE          write the build number into FILE and exit\n"
           "  -RegServer, -UnregServer   register or unregister the automation server and exit\n"
           "  -Key=Value             override a setting for this run (for example -ReportHeader=...)\n"
           "  -help                  this text\n"
           "exit codes:\n"
           "  0  batch compare: no difference; batch merge: merged and saved\n"
           "  1  batch compare: differences; batch merge: not merged automatically\n"
           "  3  batch: the comparison could not be opened\n"
           "  4  batch merge: merged, but the result could not be written\n"
           "  N  -AbortIfEqual N: the models are equal\n";
}

bool CZeltaVineApp::InitInstance()
{
    // The family's libraries, in their order.
    qlInstallMemoryDepletionHandler();
    if (hooks().registerControlHosting) hooks().registerControlHosting();
    InitProfileName("ZeltaVine", "zeltavine");
    IAppProfileService::SetProcessService(this);
    ZVFactoryDefinitions::install();
    ZVPlatformStandIns::collectErrorReportInfo();
    IToolMode::setMultiLanguage(true);
    LoadTranslations();
    thisApplicationIsZeltaVine = true;
    ZVPlatformStandIns::initRichEdit();
    ZVPlatformStandIns::initOle();
    ZVPlatformStandIns::initGraphicEditorLibrary();
    ZVPlatformStandIns::initGraphicEditor();
    ZVPlatformStandIns::registerFormatWindowClass();
    ConcreteUndoer::Instance();
    CDummyGUIManager::Instance();
    m_comModuleStarted = true;
    ZVPlatformStandIns::enableControlContainer();
    ZVPlatformStandIns::initEditorControl(kEditorControlFlags);

    // The command line; the record is current until start-up ends, whichever way.
    CZeltaVineParams params;
    CurrentCommandLineScope current(*this, params);
    const std::vector<std::string>& args = GetArguments();
    if (!args.empty() && CZeltaVineParams::IsModeWord(baseName(args[0]))) params.ParseModeWord(baseName(args[0]));
    if (hooks().createContextMenuOrganizer) hooks().createContextMenuOrganizer();
    std::vector<const char*> argv;
    for (const std::string& a : args) argv.push_back(a.c_str());
    params.ParseCommandLine(int(argv.size()), argv.data());
    for (const std::string& flag : params.m_unknownFlags)
        std::fprintf(stderr, "zeltavine: unknown option -%s\n", flag.c_str());
    params.MakePathsAbsolute(startDirectory());
    CZVRunFolder::removeOld();
    return StartWithCommandLine(params);
}

// The start-up after the command line is parsed, in its order: a service task ends the run; else
// the installation and help, the bus, the comparison template and the main frame come up, the
// command line's comparison is opened and the run goes on as batch, command-line help or
// interactive start.
bool CZeltaVineApp::StartWithCommandLine(CZeltaVineParams& params)
{
    if (RunServiceTask(params)) return false;
    // A batch run shows no message; what it would have shown is collected. A help start shows
    // no window either, so no box may wait for an answer there.
    const bool batch = params.IsCompareOrMerge();
    ZVBatchLogGuard batchLog(params, &m_exitCode);
    std::optional<SilenceMessageObject> silence;
    if (params.m_help) silence.emplace(1);

    FindInstallationAndHelp(batch);
    ConnectToBus(batch);
    AddComparisonTemplate(batch);
    CZVMainFrame* frame = CreateMainFrame(params, batch);
    if (!frame) return false;
    return OpenComparisonAndRun(params, batch, *frame);
}

// Registration with the bus, or the build number into a file: the run does that alone.
bool CZeltaVineApp::RunServiceTask(const CZeltaVineParams& params)
{
    if (params.m_regServer || params.m_unregServer) {
        if (auto reg = ZVAutomationHooks::get().registerServer) m_exitCode = reg(!params.m_regServer);
        return true;
    }
    if (!params.m_buildNoFile.empty()) {
        silenceTheNotifyUser();
        if (!WriteBuildNumber(params.m_buildNoFile)) m_exitCode = 1;
        return true;
    }
    return false;
}

// The installation root (the start folder's "Share" when none is set), then help (a batch run
// shows no window and asks for no help: no help map).
void CZeltaVineApp::FindInstallationAndHelp(bool batch)
{
    if (qlGetRoot().empty()) {
        const std::string root = startDirectory() + qlPathSeparator() + "Share";
        ::setenv("QLROOT", root.c_str(), 1);
        notifyUser("Using alternative QLRoot", 2);
    }
    CZVHelp::Instance().Init(!batch);
}

// Registered again on every start (failures ignored); the application object on the bus, except
// in a batch run that ends the process in start-up and so never serves a call.
void CZeltaVineApp::ConnectToBus(bool batch)
{
    if (auto again = ZVAutomationHooks::get().registerAgain) again();
    if (!batch || !m_batchEndsProcess) RegisterApplicationObject();
}

// Recent files (none in a batch run) and the comparison document's template.
void CZeltaVineApp::AddComparisonTemplate(bool batch)
{
    LoadStdProfileSettings(batch ? 0 : 4);
    auto* docTemplate = new CMultiDocTemplate(kDocumentResource, CBrowserDoc::GetThisClass(),
                                              CDBChildFrame::GetThisClass(), CDBrowserView::GetThisClass());
    docTemplate->SetMenu(CZVMainFrame::MakeMenu(kDocumentResource));
    AddDocTemplate(docTemplate);
    AddDocTemplate(makeFeaturesTemplate());
}

// The main frame, with the splash screen of an interactive start; null when it cannot be made.
CZVMainFrame* CZeltaVineApp::CreateMainFrame(const CZeltaVineParams& params, bool batch)
{
    CSplashWnd::EnableSplashScreen(!batch && !params.m_help);
    // A batch run's frame is never shown: no toolbars, no status bar, no program icon (a process
    // that ends with its run keeps the style of hidden windows to the end).
    if (batch && m_batchEndsProcess) ZVBatchWindowStyle::install();
    // Every window without an icon of its own shows the program's (the diagram windows too).
    if (!batch) QApplication::setWindowIcon(ZVProgramIcon());
    auto* frame = new CZVMainFrame;
    frame->SetWithoutBars(batch);
    if (!frame->LoadFrame(kMainFrameResource)) {
        frame->DestroyWindow();
        return nullptr;
    }
    CSplashWnd::ShowSplashScreen(frame->GetWidget());
    m_pMainWnd = frame;
    IToolMode::setLang(0);
    ++IToolMode::initialized;
    return frame;
}

// The comparison of the command line, then the run as batch, command-line help or interactive
// start; a merge of equal models may end here. False when a batch run could not open it.
bool CZeltaVineApp::OpenComparisonAndRun(CZeltaVineParams& params, bool batch, CZVMainFrame& frame)
{
    CZVTextMergeTool::clearLastToolError();
    CBrowserDoc* doc = OpenComparisonFromCommandLine(params);
    const int toolError = CZVTextMergeTool::getLastToolError();
    if (batch && !doc) {
        m_exitCode = kExitNotOpened;
        return false;
    }
    if (params.m_abortIfEqual != 0 && (params.m_merge || params.m_xmerge) && doc && doc->HasNoDifferences()) {
        frame.ShowWindow(SW_HIDE);
        m_exitCode = int(params.m_abortIfEqual & 0xFFu);
        frame.PostMessage(WM_CLOSE);
        return true;
    }
    // The command line's log files, each emptied once for this run.
    ZVOutputWindowRegistry::AttachCommandLineFiles(params.m_diffReportFile, params.m_mergeReportFile,
                                                   params.m_mergeLogFile);
    if (batch) FinishBatchRun(params, doc, toolError, frame);
    else if (params.m_help) ShowCommandLineHelp(frame);
    else ShowInteractiveStart(params, frame);
    return true;
}

// The run's exit code from the comparison; the hidden frame closes.
void CZeltaVineApp::FinishBatchRun(CZeltaVineParams& params, CBrowserDoc* doc, int toolError, CZVMainFrame& frame)
{
    frame.ShowWindow(SW_HIDE);
    if (doc) m_exitCode = BatchExitCode(doc, params, toolError);
    m_batchFinished = true;
    frame.PostMessage(WM_CLOSE);
}

// The usage text on standard output and the options' help page; the hidden frame closes.
void CZeltaVineApp::ShowCommandLineHelp(CZVMainFrame& frame)
{
    std::fputs(UsageText(), stdout);
    std::fflush(stdout);
    frame.ShowWindow(SW_HIDE);
    frame.SendMessage(WM_COMMAND, ZVCmd::CliOptionsHelp);
    frame.PostMessage(WM_CLOSE);
}

// The frame shown; an interactive merge starts the merge (and shows the undecided differences
// when asked) and ends with "different" unless the user's work says otherwise.
void CZeltaVineApp::ShowInteractiveStart(const CZeltaVineParams& params, CZVMainFrame& frame)
{
    frame.ShowWindow(SW_SHOW);
    if (!params.m_xmerge) return;
    m_exitCode = kExitDifferent;
    CDBrowserView* view = CBrowserDoc::GetMainBrowserView(false);
    if (view && !params.m_viewUndecided) {
        view->PostMessage(WM_COMMAND, ZVCmd::StartMerge);
    } else if (params.m_viewUndecided) {
        SilenceMessageObject quiet(1);
        frame.SendMessage(WM_COMMAND, ZVCmd::StartMerge);
        frame.SendMessage(WM_COMMAND, ZVCmd::ViewUndecided);
    }
}

bool CZeltaVineApp::WriteBuildNumber(const std::string& file)
{
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    if (out) out << qlGetBuildNumber() << '\n';
    out.close();
    if (out) return true;
    const int err = errno;
    std::fprintf(stderr, "zeltavine: cannot write the build number to %s: %s\n", file.c_str(),
                 err ? std::strerror(err) : "write failed");
    return false;
}

void CZeltaVineApp::LoadTranslations()
{
    if (m_translator || !QCoreApplication::instance()) return;
    auto translator = std::make_unique<QTranslator>();
    const QString folder = QString::fromStdString(getExecutableFolder()) + "/../share/zeltavine/translations";
    const QString name = "zeltavine_" + QString::fromStdString(ToolLocaleName()).toLower();
    // Without a translation the executable's own texts stay.
    if (translator->load(name, folder) && QCoreApplication::installTranslator(translator.get()))
        m_translator = std::move(translator);
}

void CZeltaVineApp::RegisterApplicationObject()
{
    if (auto publish = ZVAutomationHooks::get().registerApplicationObject) publish();
}

void CZeltaVineApp::RevokeApplicationObject()
{
    if (auto revoke = ZVAutomationHooks::get().revokeApplicationObject) revoke();
}

int CZeltaVineApp::ExitInstance()
{
    RevokeApplicationObject();
    ZVPlatformStandIns::exitEditorControl();
    ZVPlatformStandIns::finitGraphicEditor();
    if (m_translator) QCoreApplication::removeTranslator(m_translator.get());
    m_translator.reset();
    m_comModuleStarted = false;
    CSplashWnd::HideSplashScreen();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    CZVHelp::Instance().Release();
    const int code = CWinApp::ExitInstance();
    IAppProfileService::SetProcessService(nullptr);
    return code != 0 ? code : m_exitCode;
}

std::optional<int> CZeltaVineApp::ExitCodeWithoutTeardown()
{
    if (!m_batchEndsProcess || !m_batchFinished) return std::nullopt;
    RevokeApplicationObject();
    // No recent-file entry names this run's parameter file: left behind, every later start would
    // look at its folder again (git's merge tool starts one run per file).
    CZVRunFolder::removeCurrent();
    return m_exitCode;
}

bool CZeltaVineApp::PreTranslateMessage(QObject* target, QEvent* event)
{
    if (CSplashWnd::PreTranslateAppMessage(target, event)) return true;
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_F1) {
        OnHelp();
        return true;
    }
    return CWinApp::PreTranslateMessage(target, event);
}

void CZeltaVineApp::RequestViewsUpdate(CView* sender, std::intptr_t hint, CObject* hintObject)
{
    if (m_viewsUpdatePending) return;
    m_updateSender = sender;
    m_updateHint = hint;
    m_updateHintObject = hintObject;
    m_viewsUpdatePending = true;
}

bool CZeltaVineApp::OnIdle(long count)
{
    if (!m_refreshLevelRead) {
        std::string level;
        qlGetEnvVar(IPN::General, ZVStr::RefreshLevel, level);
        m_refreshOn = !qlEqualsNoCase(qlTrim(level), "0");
        m_refreshLevelRead = true;
    }
    if (m_refreshOn && m_viewsUpdatePending) {
        m_viewsUpdatePending = false;
        if (dynamic_cast<CZVMainFrame*>(m_pMainWnd)) {
            const std::vector<CDocument*> documents = allDocuments(*this);
            auto* doc = documents.empty() ? nullptr : dynamic_cast<CBrowserDoc*>(documents.front());
            if (!doc || doc->IsUsedByAutomation()) return false;
            CZVCurrentManagerGuard current(&doc->GetManager());
            doc->UpdateAllViews(m_updateSender, m_updateHint, m_updateHintObject);
            return false;
        }
    }
    return CWinApp::OnIdle(count);
}

void CZeltaVineApp::MakeFullPath(std::string& path)
{
    if (path.empty()) return;
    std::error_code ec;
    const std::filesystem::path absolute = std::filesystem::absolute(path, ec);
    if (!ec) path = absolute.string();
}

void CZeltaVineApp::MaximizeActiveChild()
{
    if (auto* frame = dynamic_cast<CZVMainFrame*>(m_pMainWnd))
        if (CMDIChildWnd* child = frame->MDIGetActive()) frame->MDIMaximize(child);
}

int CZeltaVineApp::BatchExitCode(CBrowserDoc* doc, CZeltaVineParams& params, int toolError)
{
    // A text-merge program that could not start stops the batch compare or merge.
    if (toolError != 0) return toolError;
    return doc ? doc->RunBatch(params) : ZVEXIT_DIFFERENT;
}

CBrowserDoc* CZeltaVineApp::OpenComparisonFromCommandLine(CZeltaVineParams& params)
{
    for (std::string* path : {&params.m_leftPath, &params.m_rightPath, &params.m_basePath, &params.m_outPath})
        MakeFullPath(*path);
    if (params.m_leftPath.empty() || params.m_rightPath.empty()) return nullptr;
    if (!params.WriteParamFile()) return nullptr;
    CZeltaVineManager::setSuppressRenamePropagatedDiffsOverride(false);
    const char* path = params.GetParamFilePath().c_str();
    CDocTemplate* docTemplate = GetDocTemplates().empty() ? nullptr : GetDocTemplates().front();
    // A batch run shows no frame: it uses only the document's hidden browser view.
    auto* doc = dynamic_cast<CBrowserDoc*>(params.IsCompareOrMerge() && docTemplate
                                               ? docTemplate->OpenDocumentFileWithoutFrame(path)
                                               : OpenDocumentFile(path));
    MaximizeActiveChild();
    return doc;
}

bool CZeltaVineApp::MayReplaceAllDocuments(std::vector<CDocument*>& open)
{
    open = allDocuments(*this);
    for (CDocument* doc : open)
        if (!doc->SaveModified()) return false;
    return true;
}

void CZeltaVineApp::ReplaceDocuments(const std::vector<CDocument*>& open)
{
    CBrowserDoc* opened = nullptr;
    for (CDocument* doc : allDocuments(*this))
        if (std::find(open.begin(), open.end(), doc) == open.end()) opened = dynamic_cast<CBrowserDoc*>(doc);
    if (!opened) {
        for (CDocument* doc : open)
            if (auto* kept = dynamic_cast<CBrowserDoc*>(doc)) kept->ActivateManager();
        return;
    }
    for (CDocument* doc : open) doc->OnCloseDocument();
    opened->OnReplacedOthers();
    MaximizeActiveChild();
}

void CZeltaVineApp::OnFileOpen()
{
    if (auto* manager = dynamic_cast<CZeltaVineGUIManager*>(CZeltaVineManager::getGlobal());
        manager && manager->canSaveWithoutAsking())
        return;
    std::unique_ptr<IZVSelectFilesDialog> dialog = m_selectFiles ? m_selectFiles() : nullptr;
    SZVSelectedFiles files;
    if (!dialog || !dialog->DoModal(files)) return;
    std::vector<CDocument*> open;
    if (!MayReplaceAllDocuments(open)) return;
    CZeltaVineParams params;
    params.m_leftPath = files.left;
    params.m_rightPath = files.right;
    params.m_basePath = files.base;
    params.m_withDescendants = files.withDescendants;
    params.m_baseAware = files.baseAware;
    if (!params.WriteParamFile()) return;
    // Through the template: the parameter file's path is the open comparison's too, and the
    // framework would answer that one as already open.
    if (!GetDocTemplates().empty()) GetDocTemplates().front()->OpenDocumentFile(params.GetParamFilePath().c_str());
    ReplaceDocuments(open);
}

bool CZeltaVineApp::RunPreferencesDialog(QWidget* parent)
{
    std::unique_ptr<IZVPreferencesDialog> dialog = m_preferences ? m_preferences() : nullptr;
    if (!dialog) return false;
    dialog->DoModal(parent);
    return true;
}

void CZeltaVineApp::OnPreferences()
{
    if (!RunPreferencesDialog(m_pMainWnd ? m_pMainWnd->GetWidget() : nullptr)) return;
    if (CBrowserDoc* doc = GetCurrentBrowserDoc()) doc->RefreshBrowserDisplaySettings();
}

bool CZeltaVineApp::OnOpenRecentFile(unsigned id)
{
    std::vector<CDocument*> open;
    if (!MayReplaceAllDocuments(open)) return true;
    // A missing or unreadable entry is reported there and opens nothing; one that is open already
    // stays as it is.
    CWinApp::OnOpenRecentFile(id);
    ReplaceDocuments(open);
    return true;
}

void CZeltaVineApp::WinHelp(unsigned helpId)
{
    CZVHelp::Instance().WinHelp(helpId, dynamic_cast<CZVMainFrame*>(m_pMainWnd));
}

void CZeltaVineApp::OnHelp()
{
    QWidget* active = QApplication::activeModalWidget();
    if (!active) active = QApplication::focusWidget();
    if (!active) active = QApplication::activeWindow();
    WinHelp(CZVHelp::HelpIdOf(active, kMainFrameResource));
}

void CZeltaVineApp::OnCliOptionsHelp() { CZVHelp::Instance().ShowPage("Concurrent", "104491"); }

void CZeltaVineApp::OnReportHtml() { CZVReportGenerator::Launch(ZVCmd::ReportHtml); }
void CZeltaVineApp::OnReportDoc() { CZVReportGenerator::Launch(ZVCmd::ReportDoc); }
void CZeltaVineApp::OnReportCsv() { CZVReportGenerator::Launch(ZVCmd::ReportCsv); }
void CZeltaVineApp::OnReportRtf() { CZVReportGenerator::Launch(ZVCmd::ReportRtf); }

void CZeltaVineApp::OnAppAbout()
{
    CAboutDlg about(int(kAboutContext), m_pMainWnd ? m_pMainWnd->GetWidget() : nullptr);
    about.DoModal();
}

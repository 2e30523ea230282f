/*
 * Opens a comparison as a document and owns the manager that holds the compared models and their
 * tree. OnOpenDocument takes its parameters from the command line or a parameter file, loads the
 * models, builds the tree, adds the savers for the result and gives the process its hidden main
 * browser view. The global manager, the current document and the repository's document are
 * process-wide pointers that must all name the same document; ActivateManager sets them and the
 * destructor clears them or hands them on. Methods that read the tree or redraw rows later do so
 * under a CZVCurrentManagerGuard, since another document's manager may be the global one by then.
 */
#include "gemdi/app/CBrowserDoc.h"
#include "gemdi/app/CQlnModelRefresh.h"
#include "gemdi/app/CZeltaVineApp.h"
#include "gemdi/app/CZeltaVineParams.h"
#include "gemdi/app/ZVSettings.h"
#include "gemdi/app/ZVToolMetaClassNames.h"
#include "gemdi/app/CZeltaVineResultSave2Quillane.h"
#include "gemdi/app/CZeltaVineResultSaveRegular.h"
#include "gemdi/browser/CDBrowserView.h"
#include "gemdi/browser/IZeltaVineEnvInterface.h"
#include "gemdi/engine/manager/CZVCurrentManagerGuard.h"
#include "gemdi/engine/manager/CZVUndoGuard.h"
#include "gemdi/engine/manager/ZVManagerMode.h"
#include "gemdi/engine/manager/ZVProgressScope.h"
#include "gemdi/engine/manager/ZVSettingsAccess.h"
#include "gemdi/engine/manager/ZVStrings.h"
#include "gemdi/engine/tree/IZVTreeNode.h"
#include "gemdi/engine/tree/ZVTreeBuildPhases.h"
#include "gemdi/res/ZVStringTable.h"
#include "platform/fx/CDocTemplate.h"
#include "platform/fx/CFrameWnd.h"
#include "platform/fx/CWinApp.h"
#include "platform/repository/IDObject.h"
#include "platform/repository/IPN.h"
#include "platform/util/IAppProfileInterface.h"
#include "platform/util/QlNotify.h"
#include "platform/util/QlStrings.h"

#include <algorithm>
#include <filesystem>

namespace {

// String table ids.
constexpr unsigned kFileMissingOrEmpty = 42055;
// Shown when the two roots are of different classes and so cannot be compared.
constexpr unsigned kDifferentTypes = 42044;

CBrowserDoc* g_currentDocument = nullptr;

} // namespace

CBrowserDoc* GetCurrentBrowserDoc() { return g_currentDocument; }
void SetCurrentBrowserDoc(CBrowserDoc* document) { g_currentDocument = document; }

// Returns a reference to the one pointer shared by all documents, so assigning to the result sets
// it for the whole process.
CDBrowserView*& CBrowserDoc::mainBrowserView()
{
    static CDBrowserView* view = nullptr;
    return view;
}

// A document becomes the current one as soon as it exists, before anything is opened, so that code
// run during the open already finds its manager.
CBrowserDoc::CBrowserDoc() : m_manager(ZVManagerMode::Session)
{
    DBDocumentFacade::setDocument(this);
    m_manager.setHost(this);
    CZeltaVineManager::setGlobal(&m_manager);
    SetCurrentBrowserDoc(this);
    MapMergeCommands();
}

// Detaches the document from the process-wide pointers, but only from those that still name it:
// another document may have been activated in the meantime.
CBrowserDoc::~CBrowserDoc()
{
    // Dropped first, while the manager is still whole and still has its host.
    m_automationState.reset();
    {
        CZVUndoGuard undo;
        if (m_fromModeller) {
            // The overload with an error code does not throw when the folder cannot be changed,
            // which matters in a destructor.
            std::error_code ec;
            std::filesystem::current_path("..", ec);
        }
    }
    m_manager.setHost(nullptr);
    if (GetCurrentBrowserDoc() == this) SetCurrentBrowserDoc(nullptr);
    if (CZeltaVineManager::getGlobal() == &m_manager) {
        CZeltaVineManager::setGlobal(nullptr);
        // A document that goes while another stays open (a failed open) hands back to the active one.
        if (CFrameWnd* main = AfxGetMainWnd())
            if (auto* active = dynamic_cast<CBrowserDoc*>(main->GetActiveDocument()); active && active != this)
                active->ActivateManager();
    }
}

// The three pointers are set together; if one were left behind, the repository and the engine
// would work on different documents.
void CBrowserDoc::ActivateManager()
{
    CZeltaVineManager::setGlobal(&m_manager);
    SetCurrentBrowserDoc(this);
    DBDocumentFacade::setDocument(this);
}

// Makes this document whole again after other ones were closed: their destructors may have changed
// the global pointers, so these are set first, and the shared view and the file list are then
// restored.
void CBrowserDoc::OnReplacedOthers()
{
    ActivateManager();
    // The closed comparisons took the process's main browser view and the compared-units list along.
    IZVTreeNode* root = m_manager.getRoot();
    // A new view is needed only if none is left, and it can be made only with a tree to show and a
    // template to make the frame.
    if (!mainBrowserView() && root && GetDocTemplate()) {
        CDBrowserView* view = CreateHiddenBrowserView();
        mainBrowserView() = view;
        if (view) view->SetRootNode(root);
    }
    if (IZeltaVineEnvInterface* env = IZeltaVineEnvInterface::Instance()) env->SetComparedUnitsFileNames(m_comparedUnits);
}

// Each step relies on the ones before it, and the first that fails returns false, partly after
// telling the user why. The document then stays as far as it got, and its destructor hands the
// global pointers back.
bool CBrowserDoc::OnOpenDocument(const std::string& path)
{
    CZVUndoGuard undo;
    CZeltaVineApp* app = CZeltaVineApp::Instance();
    if (!app) return false;
    if (!CDocument::OnOpenDocument(path)) return false;
    // The constructor did this too, but another document may have been activated since.
    ActivateManager();

    // Parameters: the command line's at start-up, else the parameter file's.
    std::unique_ptr<CZeltaVineParams> ownParams;
    // Not owned here: params points either at the application's object or at ownParams, so
    // ownParams must live until the last use of params.
    CZeltaVineParams* params = app->GetCurrentCommandLine();
    if (params) {
        m_loadLeftFlat = params->m_cm1;
        m_loadRightFlat = params->m_cm2;
        m_originId = params->m_origId;
        m_fromModeller = params->m_fromModeller;
        m_manager.setMergeFileName(std::string(qlTrim(params->m_outPath)));
        m_manager.setServerMode(params->m_server);
        m_manager.setUsePseudoDocuments(params->m_usePseudoDocuments);
    } else {
        // In this case the flags copied in the other branch keep their values; only those read
        // through params further down come from the file.
        ownParams = std::make_unique<CZeltaVineParams>(path.c_str());
        if (!ownParams->ReadParamFile()) return false;
        params = ownParams.get();
    }
    m_withDescendants = params->m_withDescendants;

    if (!OpenComparison(*params)) return false;

    IDObject* left = m_manager.getLeftRoot();
    IDObject* right = m_manager.getRightRoot();
    // Checked only when both roots exist. With one side missing the open goes on, and createRoot
    // decides whether there is anything to show.
    if (left && right && left->getUsrClassName() != right->getUsrClassName()) {
        notifyUser(ZVStringTable::get(kDifferentTypes), 2);
        return false;
    }
    IZVTreeNode* root = m_manager.createRoot();
    if (!root) {
        notifyUser(ZVStringTable::format(kFileMissingOrEmpty, {"(" + params->m_leftPath + ", " + params->m_rightPath + ")"}),
                   2);
        return false;
    }
    // Before the tree is built, because BuildWholeTree picks the kind of statuses by
    // m_ignoreGraphDiffs.
    ZVSettings::Load(m_manager.getLeftProject());
    m_ignoreGraphDiffs = ZVSettings::GetIgnoreGraphDiffs();
    // A view shows the root's status next, which asks every node: the whole tree is built first,
    // on every core. A document without views (none of the program's) builds as it is asked.
    if (GetDocTemplate()) {
        // The result replaces root, so the title, the savers and the view below all work on the
        // built tree.
        root = BuildWholeTree(*params);
        if (!root) return false;
    }
    SetTitle(root->getLabel());
    // Merge back comes with its own saver, the primary one.
    m_batchRun = params->IsCompareOrMerge();
    if (params->m_mergeBack)
        m_manager.addResultSaver(
            std::make_unique<CZeltaVineResultSave2Quillane>(root, params->m_withDescendants, params->m_origId));
    auto fileSaver = std::make_unique<CZeltaVineResultSaveRegular>(
        root, m_manager.getMergeFileName(), params->m_server, params->m_usePseudoDocuments, m_batchRun);
    // The plain pointer is taken before the move; from then on the manager owns the saver, and
    // m_fileSaver is good only as long as the manager keeps it.
    m_fileSaver = fileSaver.get();
    m_manager.addResultSaver(std::move(fileSaver));
    // Frees the parameters read from a file, so params must not be used below this line.
    ownParams.reset();

    // Only the first document makes the view; a later one finds it set. A view that cannot be
    // created does not fail the open, but one that rejects the root does.
    if (!mainBrowserView() && GetDocTemplate()) {
        CDBrowserView* view = CreateHiddenBrowserView();
        mainBrowserView() = view;
        if (view && !view->SetRootNode(root)) return false;
    }

    ReadBrowserDisplaySettings(m_showMetaInfo, m_showStereotypes);
    m_diagramGraphicalInfo = ZVSettingsAccess::isGeneralSettingOn(ZVStr::EnableDiagramGraphicalInfo, false);
    return true;
}

// Builds under this document's manager and returns the root, or null, which makes the open fail.
IZVTreeNode* CBrowserDoc::BuildWholeTree(const CZeltaVineParams& params)
{
    CZVCurrentManagerGuard current(&m_manager);
    ZVProgressScope progress;   // the busy bar while it builds
    // The merge's statuses are made here too; a difference report asks its own as its walk opens
    // the rows (which adds the diagrams' graphical differences rows), and so does the browser.
    using ZVTreeBuildPhases::StatusesAhead;
    // A merge without a difference report gets its statuses in advance, with or without graphics
    // as the setting says. The same merge with a report file named, or a plain browser session,
    // stays at None.
    StatusesAhead statuses = StatusesAhead::None;
    if (params.IsCompareOrMerge() && params.m_diffReportFile.empty())
        statuses = m_ignoreGraphDiffs ? StatusesAhead::IgnoringGraphics : StatusesAhead::WithGraphics;
    return ZVTreeBuildPhases::buildWholeTree(m_manager, 0, statuses);
}

// Callers check GetDocTemplate first, as it is used here without a test. The frame is initialized
// with its visible flag false. If its active view is of another class, the frame is told to close
// by a posted message and the result is null.
CDBrowserView* CBrowserDoc::CreateHiddenBrowserView()
{
    CDocTemplate* docTemplate = GetDocTemplate();
    CFrameWnd* frame = docTemplate->CreateNewFrame(this, nullptr);
    if (!frame) return nullptr;
    docTemplate->InitialUpdateFrame(frame, this, false);
    auto* view = dynamic_cast<CDBrowserView*>(frame->GetActiveView());
    if (!view) frame->PostMessage(WM_CLOSE);
    return view;
}

// Writes to the caller's variables and not to the members, so that RefreshBrowserDisplaySettings
// can compare old and new. An unset property counts as off.
void CBrowserDoc::ReadBrowserDisplaySettings(std::uint32_t& showMetaInfo, std::uint32_t& showStereotypes)
{
    showMetaInfo = m_manager.getBoolProperty(IPN::ZeltaVine, "Suppressions", "ShowMetaInfoInBrowser", false);
    showStereotypes = m_manager.getBoolProperty(IPN::ZeltaVine, "Suppressions", "ShowStereotypeInBrowser", false);
}

// Redraws only if one of the two settings really changed. The hidden main view is skipped, as
// nobody sees its rows.
void CBrowserDoc::RefreshBrowserDisplaySettings()
{
    std::uint32_t showMetaInfo = 0, showStereotypes = 0;
    ReadBrowserDisplaySettings(showMetaInfo, showStereotypes);
    if (showMetaInfo == m_showMetaInfo && showStereotypes == m_showStereotypes) return;
    m_showMetaInfo = showMetaInfo;
    m_showStereotypes = showStereotypes;
    CZVCurrentManagerGuard current(&m_manager);
    for (CView* v : GetViews())
        if (auto* view = dynamic_cast<CDBrowserView*>(v); view && view != mainBrowserView()) view->RefreshRows();
}

void CBrowserDoc::SelectNodeInViews(IZVTreeNode* node)
{
    for (CView* v : GetViews())
        if (auto* view = dynamic_cast<CDBrowserView*>(v)) view->SelectNode(node);
}

// False also when there is no tree, so a failed open never passes for two equal models. Graphical
// differences count unless the document ignores them.
bool CBrowserDoc::HasNoDifferences()
{
    CZVCurrentManagerGuard current(&m_manager);
    IZVTreeNode* root = m_manager.getRoot();
    return root && root->isEqual(m_ignoreGraphDiffs);
}

// Changes the flag and stores it in the profile; open views are not refreshed here, so that is up
// to the caller.
void CBrowserDoc::ToggleIgnoreGraphDiffs()
{
    m_ignoreGraphDiffs = !m_ignoreGraphDiffs;
    IAppProfileInterface::Instance().WriteProfileString("Suppressions", "IgnoreGraphDiffs",
                                                        m_ignoreGraphDiffs ? "TRUE" : "FALSE");
}

// The view is shared by all documents and callers, so the flag is set anew on each call instead of
// trusting what the last one left. Null if there is no view.
CDBrowserView* CBrowserDoc::GetMainBrowserView(bool ignoreGraphDiffs)
{
    CDBrowserView* view = mainBrowserView();
    if (view) view->SetIgnoreGraphDiffs(ignoreGraphDiffs);
    return view;
}

void CBrowserDoc::refreshAllViews()
{
    // The views read the tree while they update, so this document's manager has to be the current
    // one throughout.
    CZVCurrentManagerGuard current(&m_manager);
    UpdateAllViews(nullptr, 0, nullptr);
}

void CBrowserDoc::requestModelRefresh(void* sender, std::uintptr_t hint, const std::vector<IDObject*>* objects,
                                      bool flag)
{
    // The sender is passed on as a plain number, so it serves as an identity and is not used as an
    // object here.
    CQlnModelRefresh::Instance().requestGraphicsRefresh(reinterpret_cast<std::uintptr_t>(sender), hint, objects, flag);
    // The repository's sender and objects are no framework objects: every view is updated.
    if (CZeltaVineApp* app = CZeltaVineApp::Instance()) app->RequestViewsUpdate(nullptr, std::intptr_t(hint), nullptr);
}

// Queues the objects alone; unlike requestModelRefresh it asks for no update of the views.
void CBrowserDoc::requestObjectsRefresh(const std::vector<IDObject*>* objects, bool flag)
{
    CQlnModelRefresh::Instance().request(2, 0, objects, flag);
}

void CBrowserDoc::flushModelRefresh() { CQlnModelRefresh::Instance().flush(this); }

// The name is delivered twice, in out and as the returned copy.
std::string CBrowserDoc::getMetaClassNameForCommand(std::string& out, int commandId)
{
    out = ZVToolMetaClassNames::forCommand(commandId);
    return out;
}

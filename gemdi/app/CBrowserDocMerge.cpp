// The comparison document's merge phase: Start merge and its notices, closing with an unsaved
// merge, and the batch run of a command-line compare or merge.
#include "gemdi/app/CBrowserDoc.h"
#include "gemdi/app/CZeltaVineResultSaveRegular.h"

#include "gemdi/app/CZeltaVineParams.h"
#include "gemdi/app/ZVExitCodes.h"
#include "gemdi/browser/CDBrowserView.h"
#include "gemdi/browser/rows/CDBrowserViewModel.h"
#include "gemdi/browser/rows/CZVReportWriter.h"
#include "gemdi/browser/rows/IBrNode.h"
#include "gemdi/browser/rows/ZVBrowserContext.h"
#include "gemdi/browser/rows/ZVTreeReports.h"
#include "gemdi/browser/IZeltaVineEnvInterface.h"
#include "gemdi/engine/manager/ZVProgressScope.h"
#include "gemdi/engine/compare/SZVModification.h"
#include "gemdi/engine/manager/CZVCurrentManagerGuard.h"
#include "gemdi/engine/manager/ZVManagerMode.h"
#include "gemdi/engine/manager/ZVStrings.h"
#include "gemdi/engine/text/CZVTextMergeTool.h"
#include "gemdi/engine/tree/IZVChildrenIterator.h"
#include "gemdi/engine/tree/IZVTreeNode.h"
#include "gemdi/nodes/IZVDiagramAbsDouble.h"
#include "gemdi/res/ZVStringTable.h"
#include "gemdi/res/ZVMenus.h"
#include "platform/fx/CCmdUI.h"
#include "platform/fx/CDocTemplate.h"
#include "platform/fx/CMenu.h"
#include "platform/fx/CFrameWnd.h"
#include "platform/repository/IPN.h"
#include "platform/util/HeapPrefaulter.h"
#include "platform/util/IAppProfileInterface.h"
#include "platform/util/IQlMessagePresenter.h"
#include "platform/util/QlEnvVar.h"
#include "platform/util/QlNotify.h"
#include "platform/util/QlStrings.h"

namespace {

// String table ids, read through ZVStringTable::get. kTrivialAndConflicting, kConflictingOnly and
// kDifferences go through formatCounts, which fills placeholders by position, so a changed text
// must keep its numbers in the order OnStartMerge passes them.
constexpr unsigned kAskAutoMerge = 28014;
constexpr unsigned kDontAskAgain = 43431;
constexpr unsigned kDontShowAgain = 28058;
constexpr unsigned kNoDifference = 28053;
constexpr unsigned kNoConflicts = 28054;
constexpr unsigned kTrivialAndConflicting = 28055;
constexpr unsigned kConflictingOnly = 28056;
constexpr unsigned kDifferences = 28057;
constexpr unsigned kAllResolved = 28002;
constexpr unsigned kGraphicalMergeDone = 28081;
constexpr unsigned kAskSaveMerge = 28084;
constexpr unsigned kTitle = 57344;
constexpr unsigned kSaveText = 48993;

// Report commands of the browser view.
constexpr unsigned kReportDifferences = 38939;
// Used in two ways: RunBatch sends it to the browser view, and MapMergeCommands maps it on the
// document for when no view took it.
constexpr unsigned kReportMergeDecisions = 28019;

// The text with each "%d" filled by the next number.
std::string formatCounts(unsigned id, std::initializer_list<int> numbers)
{
    // One pass over the pattern: "%d left, %d done" with {3, 5} gives "3 left, 5 done". Surplus
    // numbers are dropped and a "%d" without a number stays as text. "%%" is no escape: "%%d" with
    // {4} gives "%4".
    const std::string_view pattern = ZVStringTable::get(id);
    std::string text;
    auto n = numbers.begin();
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        if (pattern[i] == '%' && i + 1 < pattern.size() && pattern[i + 1] == 'd' && n != numbers.end()) {
            text += std::to_string(*n++);
            ++i;
        } else {
            text.push_back(pattern[i]);
        }
    }
    return text;
}

// Sends a command to the view's window (the view handles the reports it knows).
void sendCommand(CDBrowserView* view, unsigned command)
{
    // SendMessage returns after the command was handled, so RunBatch can rely on a report being
    // written before its next step.
    if (view) view->SendMessage(WM_COMMAND, command);
}

} // namespace

unsigned CBrowserDoc::AskAutoMergeTrivial()
{
    // A stored answer is trimmed and compared without regard to case, so " yes " counts as Yes.
    // Any other value, an empty one included, leads to the question.
    std::string stored;
    qlGetEnvVar(IPN::General, ZVStr::ResolveAutomaticallyWhenStartingMerge, stored);
    const std::string_view answer = qlTrim(stored);
    if (qlEqualsNoCase(answer, "Yes")) return QlOneTime::Yes;
    if (qlEqualsNoCase(answer, "No")) return QlOneTime::No;
    bool checked = false;
    const unsigned reply = OneTimeMessageBox(ZVStringTable::get(kTitle), ZVStringTable::get(kAskAutoMerge),
                                             ZVStringTable::get(kDontAskAgain),
                                             QlOneTime::Yes | QlOneTime::No | QlOneTime::Cancel,
                                             ZVStr::ResolveAutomaticallyWhenStartingMerge, QlMB::IconQuestion, 0,
                                             &checked);
    // Cancel is not stored even with the box ticked: it stops this one start of the merge and is
    // no answer for later ones.
    if (checked && (reply == QlOneTime::Yes || reply == QlOneTime::No))
        IAppProfileInterface::Instance().WriteProfileString(IPN::General, ZVStr::ResolveAutomaticallyWhenStartingMerge,
                                                            reply == QlOneTime::Yes ? "Yes" : "No");
    return reply;
}

void CBrowserDoc::ShowOneTimeNotice(std::string_view text, std::string_view key)
{
    OneTimeMessageBox(ZVStringTable::get(kTitle), text, ZVStringTable::get(kDontShowAgain), QlOneTime::OK, key,
                      QlMB::IconInformation);
}

// Walks the rows depth first and adds to both counters without resetting them, so the caller
// starts them at 0. An equal node ends its branch at once. A pair that differs merely through its
// children has kind None: it is not counted itself, but its children are visited. For example,
// such a root with one resolved one-sided child and one unresolved changed pair, itself without
// children, gives resolved 1 and unresolved 1.
void CBrowserDoc::CountDifferences(IBrNode* row, bool ignoreGraphDiffs, int& resolved, int& unresolved)
{
    IZVTreeNode* node = row ? row->getTreeNode() : nullptr;
    if (!node || node->isEqual(ignoreGraphDiffs)) return;
    if (node->refreshStatus(ignoreGraphDiffs).kind != enumZVDiffKind::None)
        ++(node->isResolvedRecursive() ? resolved : unresolved);
    // The inner differences of one-sided elements and of diagrams are not counted.
    if (!node->isPairNode() || dynamic_cast<IZVDiagramAbsDouble*>(node)) return;
    // The child rows are asked for after populate(), since a row that was not expanded yet may
    // have none.
    row->populate();
    for (const auto& child : row->getChildren()) CountDifferences(child.get(), ignoreGraphDiffs, resolved, unresolved);
}

// Settles first whether trivial differences are taken automatically, then sets the started flag,
// initialises the decisions, and finally logs, refreshes the view and tells the user. The question
// comes before any change of state, so Cancel leaves the comparison as it was.
void CBrowserDoc::OnStartMerge()
{
    ZVProgressScope progress;
    CZVCurrentManagerGuard current(&m_manager);
    IZVTreeNode* root = m_manager.getRoot();
    if (!root) return;
    bool automatic = false;
    // Without a base, automatic stays false and nothing is asked. With one, a batch merge must not
    // wait for a user, and a root without differences has nothing to ask about, so both go on as
    // if answered Yes.
    if (m_manager.isBaseAware()) {
        if (m_batchMergeRunning || root->isEqual(m_ignoreGraphDiffs)) {
            automatic = true;
        } else {
            const unsigned answer = AskAutoMergeTrivial();
            if (answer == QlOneTime::Cancel) return;
            automatic = answer == QlOneTime::Yes;
        }
    }
    // The update handlers and ShowFinishMergeMessage test this flag: from here on Start merge is
    // disabled and the save commands are enabled.
    m_manager.setStateFlags(ZVManagerFlag::MergeStarted);
    m_automaticDecisions = automatic;
    m_manager.initDecisions(*root, automatic, m_ignoreGraphDiffs);

    ZVTreeReports::LogStartMerge(root, m_ignoreGraphDiffs, automatic);
    CDBrowserView* view = GetMainBrowserView(m_ignoreGraphDiffs);
    // SetRootNode comes before the notice because the counts below are taken from the view's rows,
    // which must belong to this root with its fresh decisions.
    if (view && view->SetRootNode(root) && !m_batchMergeRunning) {
        std::string notice;
        if (root->isEqual(m_ignoreGraphDiffs)) {
            notice = ZVStringTable::get(kNoDifference);
            // Nothing is left to resolve, so the finish notice would only repeat this one; the
            // flag keeps ShowFinishMergeMessage quiet. The next branch sets it for the same
            // reason.
            m_finishNoticeShown = true;
        } else if (automatic && root->isResolved()) {
            notice = ZVStringTable::get(kNoConflicts);
            m_finishNoticeShown = true;
        } else {
            int resolved = 0, unresolved = 0;
            CountDifferences(view->Model().GetRootRow(), m_ignoreGraphDiffs, resolved, unresolved);
            // With 3 resolved and 2 unresolved, an automatic start passes {3, 2} to the text about
            // trivial and conflicting differences. With none resolved it uses the text for
            // conflicts alone. A start without automatic decisions tells just the unresolved
            // number.
            if (automatic)
                notice = resolved > 0 ? formatCounts(kTrivialAndConflicting, {resolved, unresolved})
                                      : formatCounts(kConflictingOnly, {0, unresolved});
            else
                notice = formatCounts(kDifferences, {unresolved});
        }
        // All start notices share this key, so one "don't show again" covers every variant of the
        // text.
        ShowOneTimeNotice(notice, "StartMergeMessage");
    }
    // The browser views learn of the merge through their update.
    UpdateAllViews(nullptr, 0, nullptr);
    // A started merge counts as unsaved even before the user decides anything, so closing the
    // document right away already asks.
    m_manager.setMergeModified(true);
}

void CBrowserDoc::ShowFinishMergeMessage(bool afterGraphicalMerge)
{
    // A batch run decides and saves after its merge phase: no notice during any of it.
    if (m_batchRun || m_batchMergeRunning || m_finishNoticeShown ||
        !m_manager.testStateFlags(ZVManagerFlag::MergeStarted))
        return;
    IZVTreeNode* root = m_manager.getRoot();
    if (!root || !root->isResolved()) return;
    // Set before the box opens, so a further call made while it is showing returns early instead
    // of opening a second one.
    m_finishNoticeShown = true;
    ShowOneTimeNotice(ZVStringTable::get(afterGraphicalMerge ? kGraphicalMergeDone : kAllResolved),
                      "FinishMergeMessage");
}

// The framework closes the document on true and keeps it open on false. A save that fails or is
// abandoned therefore keeps the document, and the merge decisions with it.
bool CBrowserDoc::SaveModified()
{
    // A batch run's outcome is its exit code: closing neither asks nor saves.
    if (m_batchRun || !m_manager.isMergeModified() || m_saveDeclined) return true;
    switch (notifyUserAndAsk(ZVStringTable::get(kAskSaveMerge), QlMB::YesNoCancel | QlMB::IconQuestion)) {
    case QlMB::IdCancel: return false;
    case QlMB::IdYes: return m_manager.saveMergeResult();
    // No is remembered, so a further close request does not ask again until OnNewDiffBrowser
    // clears the mark.
    default: m_saveDeclined = true; return true;
    }
}

void CBrowserDoc::OnNewDiffBrowser()
{
    m_saveDeclined = false;
    if (CDocTemplate* docTemplate = GetDocTemplate())
        if (CFrameWnd* frame = docTemplate->CreateNewFrame(this, nullptr))
            docTemplate->InitialUpdateFrame(frame, this, true);
}

namespace {
// A function-local static is constructed on first use, so owners can register their hooks during
// start-up whatever the initialisation order. Hooks that were not set stay null and are skipped on
// close.
CBrowserDoc::CloseCleanup& closeCleanup()
{
    static CBrowserDoc::CloseCleanup cleanup;
    return cleanup;
}
} // namespace

void CBrowserDoc::SetCloseCleanup(const CloseCleanup& cleanup) { closeCleanup() = cleanup; }
const CBrowserDoc::CloseCleanup& CBrowserDoc::GetCloseCleanup() { return closeCleanup(); }

// The main view and the compared-units list belong to the process, and both are dropped whichever
// document closes. That is why a document that replaced others has to take them over again in
// OnReplacedOthers.
void CBrowserDoc::OnCloseDocument()
{
    CDocument::OnCloseDocument();
    // The document may be gone: nothing of it is used below.
    mainBrowserView() = nullptr;
    IZeltaVineEnvInterface* env = IZeltaVineEnvInterface::Instance();
    if (!env) return;
    const CloseCleanup& cleanup = closeCleanup();
    if (cleanup.removeAllDiagramMarkers) cleanup.removeAllDiagramMarkers(*env);
    for (const enumZVOutpuWindow kind :
         {enumZVOutpuWindow::DiffReport, enumZVOutpuWindow::MergeActivityLog, enumZVOutpuWindow::MergeReport})
        if (IZVDockOutputWindow* window = env->GetOutputWindow(kind); window && cleanup.clearOutputWindow)
            cleanup.clearOutputWindow(*window);
    env->ClearComparedUnitsFileNames();
}

// Runs the requested steps in a fixed order: difference report, then compare, then merge. Compare
// returns its own exit code, so a run that asks for both compare and merge does not merge.
// ZVEXIT_DIFFERENT also stands for a run that could not get a root, a view or a built tree.
int CBrowserDoc::RunBatch(CZeltaVineParams& params)
{
    CZVCurrentManagerGuard current(&m_manager);
    // The walks below grow the whole tree and the merged model: the heap's pages are made ahead.
    HeapPrefaulter prefaulter;
    IZVTreeNode* root = m_manager.getRoot();
    // A batch run reports graphical differences.
    CDBrowserView* view = GetMainBrowserView(false);
    if (!root || !view) return ZVEXIT_DIFFERENT;
    // A report or a merge walks the whole tree: it was built as the comparison opened, on every
    // core, unless the tree has been made again since.
    if ((!params.m_diffReportFile.empty() || params.m_merge) && !m_manager.isWholeTreeBuilt()) {
        IZVTreeNode* built = BuildWholeTree(params);
        if (!built) return ZVEXIT_DIFFERENT;
        // Building may replace the root. The view is moved to the new one because the report
        // commands work through it, and the local pointer must follow because the lambdas below
        // capture it by reference.
        if (built != root) view->SetRootNode(built);
        root = built;
    }
    if (!params.m_diffReportFile.empty()) sendCommand(view, kReportDifferences);
    // The tree is compared as it is walked: a text-merge program that failed to start on the way
    // ends the run with the recorded failure, before anything is merged.
    if (params.m_compare) {
        const bool equal = root->isEqual(m_ignoreGraphDiffs);
        if (const int failure = CZVTextMergeTool::getLastToolError()) return failure;
        return equal ? ZVEXIT_OK : ZVEXIT_DIFFERENT;
    }
    if (!params.m_merge) return ZVEXIT_DIFFERENT;

    const bool sideGiven = params.m_autoMergeLeft || params.m_autoMergeRight;
    // Left wins when both sides are given. With neither, the value is TakeRight but has no effect:
    // decideAll is not called and takenWhole stays empty.
    const enumZVMergeSide side = params.m_autoMergeLeft ? enumZVMergeSide::TakeLeft : enumZVMergeSide::TakeRight;
    int code = ZVEXIT_DIFFERENT;
    // A result that could not be written is a failure of its own, not a conflict.
    auto savedCode = [this](bool saved) {
        if (saved) return ZVEXIT_OK;
        return m_fileSaver && m_fileSaver->WriteFailed() ? ZVEXIT_NOT_SAVED : ZVEXIT_DIFFERENT;
    };
    // Diagrams and statecharts taken whole: the log and the merge report name each one.
    std::vector<IZVTreeNode*> takenWhole;
    auto decideAll = [&] {
        root->decideRecursively(side, m_ignoreGraphDiffs, &takenWhole);
        for (IZVTreeNode* node : takenWhole)
            notifyUser(CZVReportWriter::Instance()->TakenWholeText(node, side == enumZVMergeSide::TakeLeft), 1);
    };
    auto reportDecisions = [&] {
        if (params.m_mergeReportFile.empty()) return;
        sendCommand(view, kReportMergeDecisions);
        for (IZVTreeNode* node : takenWhole)
            CZVReportWriter::Instance()->ReportTakenWhole(node, side == enumZVMergeSide::TakeLeft);
    };
    // Asking this can run the text-merge program, so its recorded failure is checked right after,
    // while no decision has been made and nothing is saved.
    const bool mergeable = root->isAutoMergeable(m_ignoreGraphDiffs);
    if (const int failure = CZVTextMergeTool::getLastToolError()) return failure;
    if (mergeable) {
        // While this is set, OnStartMerge takes trivial differences unasked and shows no notice.
        m_batchMergeRunning = true;
        OnStartMerge();
        if (sideGiven) decideAll();
        // Comes after decideAll, so that the report holds the final decisions and the elements
        // taken whole.
        reportDecisions();
        const bool saved = m_manager.saveMergeResult();
        m_batchMergeRunning = false;
        code = savedCode(saved);
    } else {
        // Conflicts remain and no side was given to settle them. Starting the merge is then
        // worthwhile only for a report or a log, so without either the run ends here.
        if (params.m_mergeReportFile.empty() && params.m_mergeLogFile.empty() && !sideGiven) return ZVEXIT_DIFFERENT;
        m_batchMergeRunning = true;
        OnStartMerge();
        m_batchMergeRunning = false;
        if (sideGiven) {
            decideAll();
            code = savedCode(m_manager.saveMergeResult());
        }
        // Without a given side nothing is saved: the report shows the decisions as the start of
        // the merge left them, and the code stays ZVEXIT_DIFFERENT.
        reportDecisions();
    }
    return code;
}

void CBrowserDoc::MapMergeCommands()
{
    MapCommand(ZVCmd::SaveMergeAs, [this] { m_manager.saveMergeResultToFile(); });
    MapUpdate(ZVCmd::SaveMergeAs, &CBrowserDoc::OnUpdateSaveMergeAs);
    MapCommand(ZVCmd::MergeBack, [this] { m_manager.saveMergeResult(); });
    MapUpdate(ZVCmd::MergeBack, &CBrowserDoc::OnUpdateMergeBack);
    // The same action as SaveMergeAs, so when OnUpdateSaveMergeAs gives the menu item this id, its
    // text and update handler change but not what it runs.
    MapCommand(ZVCmd::SaveMerge, [this] { m_manager.saveMergeResultToFile(); });
    MapUpdate(ZVCmd::SaveMerge, &CBrowserDoc::OnUpdateSaveMerge);
    MapCommand(ZVCmd::StartMerge, &CBrowserDoc::OnStartMerge);
    MapUpdate(ZVCmd::StartMerge, &CBrowserDoc::OnUpdateStartMerge);
    MapCommand(ZVCmd::NewDiffBrowser, &CBrowserDoc::OnNewDiffBrowser);
    // The decision report of the whole comparison when no view handled the command. Report
    // Differences > Selected is not taken here: from a diagram window the frame reports the selection.
    MapCommand(kReportMergeDecisions, [this] {
        ZVTreeReports::WriteMergeDecisionReport(m_manager.getRoot(), ZVBrowserContext::ignoreGraphDiffs());
    });
}

void CBrowserDoc::OnUpdateStartMerge(CCmdUI* ui)
{
    // Read once per process: a changed setting takes effect at the next start of the program.
    static const bool enableWithSuppressedRenames =
        qlGetEnvVarBool(IPN::General, "EnableMergeForSuppressRenameDiffs", false);
    // Enabled explicitly too: a toolbar button keeps what the last comparison's update left it.
    const bool blocked = m_manager.isSuppressRenamePropagatedDiffs() && !enableWithSuppressedRenames;
    ui->Enable(!m_manager.testStateFlags(ZVManagerFlag::MergeStarted) && !blocked);
}

void CBrowserDoc::OnUpdateSaveMerge(CCmdUI* ui) { ui->Enable(m_manager.testStateFlags(ZVManagerFlag::MergeStarted)); }

void CBrowserDoc::OnUpdateSaveMergeAs(CCmdUI* ui)
{
    if (ui->m_pMenu && m_manager.canSaveWithoutAsking()) {
        CMenu& menu = *ui->m_pMenu;
        // Once the merge has a file name, the item becomes a plain Save.
        if (!m_manager.getMergeFileName().empty()) {
            menu.SetItemId(ui->m_nIndex, ZVCmd::SaveMerge);
            menu.SetItemText(ui->m_nIndex, std::string(ZVStringTable::get(kSaveText)));
        }
        for (unsigned id : {ZVCmd::FileOpen, ZVCmd::FileMru1}) {
            const int at = menu.FindItem(id);
            if (at < 0) continue;
            menu.DeleteItem(at);
            // Deleting an item above this one moves it up by one. With this item at 5 and FileOpen
            // at 1, the index becomes 4; an item deleted at 7 leaves it alone.
            if (at < ui->m_nIndex) --ui->m_nIndex;
        }
        RemoveDoubleSeparators(menu);
        ui->m_nIndexMax = menu.GetMenuItemCount();
        if (ui->m_nIndex >= ui->m_nIndexMax) ui->m_nIndex = ui->m_nIndexMax - 1;
    }
    ui->Enable(m_manager.testStateFlags(ZVManagerFlag::MergeStarted));
}

// Outside a merge-back session the item is removed rather than greyed. Nothing may be enabled
// through ui after that, because its index then belongs to the item that moved up.
void CBrowserDoc::OnUpdateMergeBack(CCmdUI* ui)
{
    if (!ui->m_pMenu) return;
    if (m_manager.isMergeBackSession()) {
        ui->Enable(m_manager.testStateFlags(ZVManagerFlag::MergeStarted));
        return;
    }
    ui->m_pMenu->DeleteItem(ui->m_nIndex);
}

void CBrowserDoc::RemoveDoubleSeparators(CMenu& menu)
{
    // The index stays put after a deletion, because the next item has moved into its place. With
    // A, -, -, -, B, position 2 is deleted twice, leaving A, -, B. A single separator at the start
    // or end of the menu stays.
    for (int i = 1; i < menu.GetMenuItemCount();) {
        const CMenu::Item* item = menu.GetItem(i);
        const CMenu::Item* before = menu.GetItem(i - 1);
        if (item && before && item->separator && before->separator)
            menu.DeleteItem(i);
        else
            ++i;
    }
}

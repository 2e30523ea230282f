/*
 * Saves a merge result to a file. Save runs two steps in order: PrepareResult checks the tree, may
 * ask about undecided differences and fills the result, then SaveToTarget finds the path, writes
 * the unit and moves it to the requested name if needed. The members reset at the start of Save
 * record how far it got, which decides what is shown and logged on failure. The file chooser and
 * the cached "as is" setting are static and shared by all instances.
 */
#include "gemdi/app/CZeltaVineResultSaveRegular.h"

#include "gemdi/app/CBrowserDoc.h"
#include "gemdi/app/CQlnRepFormatVersion.h"
#include "gemdi/app/CZVMergeResultingUnit.h"
#include "gemdi/app/ZVExitCodes.h"
#include "gemdi/app/ZVInputModelPaths.h"
#include "gemdi/app/ZVUndecidedElements.h"
#include "gemdi/browser/IZeltaVineEnvInterface.h"
#include "gemdi/browser/rows/ZVTreeReports.h"
#include "gemdi/engine/tree/IZVTreeNode.h"
#include "gemdi/engine/compare/SZVModification.h"
#include "gemdi/engine/manager/CZeltaVineManager.h"
#include "gemdi/res/ZVStringTable.h"
#include "platform/fx/CWaitCursor.h"
#include "platform/repository/IPN.h"
#include "platform/repository/IProject.h"
#include "platform/repository/QlCast.h"
#include "platform/repository/UnitFormat.h"
#include "platform/util/CSignal2Exception.h"
#include "platform/util/QlEnvVar.h"
#include "platform/util/QlFiles.h"
#include "platform/util/IQlMessagePresenter.h"
#include "platform/util/QlNotify.h"

#include <QFileDialog>
#include <QString>

#include <filesystem>
#include <optional>

namespace {

constexpr unsigned kEmptyMerge = 28080;
constexpr unsigned kVerifying = 49768;
constexpr unsigned kViolation = 49769;
constexpr unsigned kCreatingMerge = 49770;
constexpr unsigned kDone = 49771;
constexpr unsigned kNotSaved = 29901;

void setStatusText(unsigned id)
{
    if (IZeltaVineEnvInterface* env = IZeltaVineEnvInterface::Instance()) env->SetStatusText(ZVStringTable::get(id));
}

// Three states: empty means the setting has not been read yet, otherwise it holds the value read.
std::optional<bool>& disableAsIs()
{
    static std::optional<bool> value;
    return value;
}

SZVTargetChoice chooseWithDialog(const std::string& dir, const std::string& file, const std::string& extension)
{
    // Qt's filter list: one "text (patterns)" per text and patterns pair of the filter text.
    const QString ext = QString::fromStdString(extension);
    const QStringList parts = QString::fromStdString(CZeltaVineResultSaveRegular::FilterText(extension)).split('|');
    QStringList filters;
    // The text ends in "||", so splitting leaves empty parts at the end, and the first empty one
    // stops the loop. For ".cat" this gives three filters, the first being "*.cat (*.cat)".
    for (qsizetype i = 0; i + 1 < parts.size() && !parts[i].isEmpty(); i += 2)
        filters << (parts[i] == parts[i + 1] ? parts[i] + " (" + parts[i] + ")" : parts[i]);
    QFileDialog dialog(nullptr, QString(), QString::fromStdString(dir));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilters(filters);
    // Qt expects the suffix without its dot.
    dialog.setDefaultSuffix(ext.startsWith('.') ? ext.mid(1) : ext);
    dialog.selectFile(QString::fromStdString(file));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    // The filter number counts from 1, and a filter not found (-1) becomes 0. ChooseTargetFile
    // picks the file format by this number.
    return {dialog.selectedFiles().front().toStdString(), int(filters.indexOf(dialog.selectedNameFilter())) + 1};
}

ZVTargetChooser& chooser()
{
    static ZVTargetChooser c = chooseWithDialog;
    return c;
}

} // namespace

CZeltaVineResultSaveRegular::CZeltaVineResultSaveRegular(IZVTreeNode* root, std::string outPath, bool serverMode,
                                                         bool pseudoDocuments, bool neverAsk)
    : CZeltaVineResultSave(root), m_outPath(std::move(outPath)), m_serverMode(serverMode),
      m_usePseudoDocuments(pseudoDocuments), m_neverAsk(neverAsk)
{
}

// A null chooser brings back the dialog, so chooser() can be called without a check.
void CZeltaVineResultSaveRegular::SetTargetChooser(ZVTargetChooser c) { chooser() = c ? std::move(c) : chooseWithDialog; }

void CZeltaVineResultSaveRegular::resetProcessCaches() { disableAsIs().reset(); }

// The order of the pairs is fixed: ChooseTargetFile takes filter 2 as format 8.1.3 and filter 3 as
// 8.1.1.
std::string CZeltaVineResultSaveRegular::FilterText(const std::string& e)
{
    return "*" + e + "|*" + e + "|Quillane 8.1.3 (*" + e + ")|*" + e + "|Quillane 8.1.1 (*" + e + ")|*" + e + "||";
}

bool CZeltaVineResultSaveRegular::Save()
{
    CQlnRepFormatVersion format;
    bool saved = false;
    // Cleared on each call, so an earlier save on the same object cannot affect how this one is
    // reported.
    m_prepared = m_cancelled = false;
    m_target.clear();
    m_writeFailed = false;
    QL_disableSE();
    try {
        [[maybe_unused]] CSignal2Exception guard;
        CZVMergeResultingUnit result;
        // SaveToTarget runs only after a successful preparation, so nobody is asked for a file
        // when the tree cannot be saved.
        saved = PrepareResult(result, !m_serverMode) && SaveToTarget(result);
    } catch (const std::exception& e) {
        if (m_root) m_root->resetApplied();
        notifyUser(e.what(), 1);
        saved = false;
        m_writeFailed = true;
    }
    // Placed after the try block so that a normal end and a caught std::exception both undo
    // QL_disableSE.
    QL_enableSE();
    if (saved) {
        if (IZeltaVineEnvInterface* env = IZeltaVineEnvInterface::Instance()) env->SetExitCode(ZVEXIT_OK);
    } else if (m_prepared) {
        // Not "Done.": the user learns that nothing was written, and the log keeps the failure.
        setStatusText(kNotSaved);
        // A dialog the user closed is not logged as a failed save.
        if (!m_cancelled) ZVTreeReports::LogSaveFailed(m_root, m_target.c_str());
    }
    return saved;
}

bool CZeltaVineResultSaveRegular::PrepareResult(CZVMergeResultingUnit& result, bool allowAsIs)
{
    if (!m_root) return false;
    IZVTreeNode* offender = nullptr;
    bool emptyMerge = false;
    {
        // The wait cursor while the program works, not over the undecided question.
        CWaitCursor wait;
        setStatusText(kVerifying);
        // A root that is neither a pair nor included would give a merge with nothing in it. It is
        // then reported as the offender itself, without searching the tree.
        emptyMerge = !m_root->isPairNode() && !m_root->isIncluded();
        offender = emptyMerge ? m_root : m_root->findInconsistency();
    }
    if (emptyMerge) notifyUser(ZVStringTable::format(kEmptyMerge, {m_root->getLabel()}), 2);
    if (offender) {
        if (CBrowserDoc* doc = GetCurrentBrowserDoc()) doc->SelectNodeInViews(offender);
        setStatusText(kViolation);
        return false;
    }
    // Told before any target is asked for: which differences are still undecided; only a No stops.
    if (!m_neverAsk) {
        CBrowserDoc* doc = GetCurrentBrowserDoc();
        // Without a current document graphic differences are not ignored.
        const ZVUndecidedElements undecided(m_root, doc && doc->GetIgnoreGraphDiffs());
        if (!undecided.empty() &&
            notifyUserAndAsk(undecided.Question(), QlMB::YesNo | QlMB::IconQuestion) == QlMB::IdNo) {
            setStatusText(kNotSaved);
            return false;
        }
    }
    CWaitCursor wait;
    // Read once per process; resetProcessCaches makes the next call read it again. After this line
    // the value is present, so it can be dereferenced below.
    if (!disableAsIs()) disableAsIs() = qlGetEnvVarBool(IPN::General, "DisableAsIsMergeSave", false);
    enumZVMergeSide side = enumZVMergeSide::None;
    // When the decisions all come down to one side, that input's element is used as it is. None,
    // which also stands when "as is" saving is not allowed, leads to a newly built unit.
    if (allowAsIs && !*disableAsIs()) side = m_root->checkDecisionsConsistent();
    if (side == enumZVMergeSide::TakeLeft) {
        result.SetAsIsUnit(m_root->getLeftElement());
    } else if (side == enumZVMergeSide::TakeRight) {
        result.SetAsIsUnit(m_root->getRightElement());
    } else {
        setStatusText(kCreatingMerge);
        result.Build(m_root);
    }
    setStatusText(kDone);
    m_prepared = result.HasUnit();
    return m_prepared;
}

bool CZeltaVineResultSaveRegular::SaveToTarget(CZVMergeResultingUnit& result)
{
    std::string path = m_outPath;
    if (path.empty()) {
        if (m_neverAsk) {
            // There is no path and asking is forbidden. m_cancelled stays false here, so Save logs
            // this as a failure.
            notifyUser("No output path for the merge result: give -out, target= or -mergeBack.", 1);
            return false;
        }
        ChooseTargetFile(path, result);
        // An empty path from the chooser means that the user gave up.
        m_cancelled = path.empty();
    }
    if (path.empty()) return false;
    // Kept before anything can fail, so that Save can name the target in the failure log.
    m_target = path;
    const std::filesystem::path target(path);
    SZVSavePaths paths{target.parent_path().string(), target.filename().string(), {}};
    const std::size_t dot = paths.file.rfind('.');
    // "/w/m.cat" is split into directory "/w", file "m.cat" and name "m". A dot at position 0
    // starts no extension, so ".cat" leaves the name empty, just like a file without a dot.
    if (dot != std::string::npos && dot > 0) paths.name = paths.file.substr(0, dot);
    const bool project = qlCast<IProject>(result.GetUnit()) != nullptr;
    // A unit goes to the very file named (a merge driver's file has no extension); a project
    // file needs its extension, for the units beside it are found through it.
    if (paths.name.empty() && !project) paths.name = paths.file;
    auto failed = [this](const std::string& why) {
        notifyUser(why, 1);
        m_writeFailed = true;
        return false;
    };
    if (paths.name.empty())
        return failed("Cannot write the merged project to " + path + ": a project file needs the extension " +
                      std::string(UnitFormat::projectExtension()) + ".");
    // A bare file name has no parent folder, so there is nothing to create.
    if (!paths.directory.empty()) {
        std::string error;
        if (!qlCheckDirectoryAndCreate(paths.directory, error)) return failed(error);
    }
    if (!result.SaveTo(paths, true)) {
        m_writeFailed = true;
        return false;
    }
    std::string saved = result.GetFullFileName();
    // SaveTo may end up with another full name than the one asked for, and a caller who gave a
    // path expects the file exactly there. A path chosen in the dialog leaves m_outPath empty, so
    // the name SaveTo used stands.
    if (!m_outPath.empty() && saved != m_outPath) {
        std::string error;
        if (!qlFileRename(saved, m_outPath, &error))
            return failed("Cannot move " + saved + " to " + m_outPath + ": " + error);
        saved = m_outPath;
    }
    // Logged after the move, so the entry names the file's final place.
    ZVTreeReports::LogSaveMerge(m_root, saved.c_str());
    return true;
}

void CZeltaVineResultSaveRegular::ChooseTargetFile(std::string& outPath, CZVMergeResultingUnit& result)
{
    std::string dir, file, extension;
    result.GetPathParts(dir, file, extension);
    // Never an input model's place: Enter in the dialog must not replace one.
    const ZVInputModelPaths inputs(CZeltaVineManager::getGlobal());
    const bool project = extension == UnitFormat::projectExtension();
    dir = inputs.FolderOutside(dir);
    SZVTargetChoice choice;
    // Repeats until a path raises no conflict, the user accepts the conflict, or the dialog is
    // cancelled.
    for (;;) {
        choice = chooser()(dir, file, extension);
        // outPath is left untouched, hence still empty, which SaveToTarget reads as cancelled.
        if (choice.path.empty()) return;
        const std::string question = inputs.ConflictQuestion(choice.path, project);
        if (question.empty() || notifyUserAndAsk(question, QlMB::YesNo | QlMB::IconWarning) == QlMB::IdYes) break;
        const std::filesystem::path declined(choice.path);
        // The next dialog starts from the declined choice, but its folder is again moved outside
        // the input models.
        dir = inputs.FolderOutside(declined.parent_path().string());
        file = declined.filename().string();
    }
    outPath = choice.path;
    // Chosen here because SaveToTarget calls SaveTo only after this method returns. Filters 0 and
    // 1 leave the format as it is.
    if (choice.filter == 2) CQlnRepFormatVersion::useFormat813();
    if (choice.filter == 3) CQlnRepFormatVersion::useFormat811();
}

/*
 * Connects the program's parts by filling the hooks, factories and handlers through which lower
 * layers call upper ones. The work is split by area into application, frame and document parts,
 * after the comparison parts. Most handlers are small lambdas or function addresses that look up
 * their target when called, so assembling shows no dialogs and writes no reports. The progress
 * handlers share one counter and one meter, kept here for the life of the process.
 */
#include "gemdi/program/ZVProgramAssembly.h"

#include "gemdi/app/CBrowserDoc.h"
#include "gemdi/app/CQlnModelRefresh.h"
#include "gemdi/app/CZVHelp.h"
#include "gemdi/app/CZeltaVineApp.h"
#include "gemdi/app/CZeltaVineResultSave2Quillane.h"
#include "gemdi/app/automation/ZVAutomationStartup.h"
#include "gemdi/browser/CZVMainFrame.h"
#include "gemdi/browser/IZeltaVineEnvInterface.h"
#include "gemdi/browser/ZVAttributeMergeLog.h"
#include "gemdi/browser/dialogs/COpenFilesDialog.h"
#include "gemdi/browser/dialogs/CZVOptionsDialog.h"
#include "gemdi/browser/frame/ZeltaVineProgressMeterEnterExit.h"
#include "gemdi/browser/output/IZVDockOutputWindow.h"
#include "gemdi/browser/rows/CZVReportWriter.h"
#include "gemdi/contextmenus/UCMOrganizer.h"
#include "gemdi/diagrams/startup/ZVDiagramStartup.h"
#include "gemdi/engine/manager/ZVProgressScope.h"
#include "gemdi/engine/tree/IZVTreeNode.h"
#include "gemdi/panels/CGEAXManager.h"
#include "gemdi/panels/CGemdiModule.h"
#include "gemdi/panels/ComAPIServicesFacadeImpl.h"
#include "gemdi/program/ZVSeams.h"
#include "platform/geditor/CGEView.h"

#include <memory>

namespace {

void createContextMenuOrganizer()
{
    // One for the life of the process (UCMOrganizer::Instance), however often the application starts.
    if (!UCMOrganizer::Instance()) new UCMOrganizer;
}

bool isGraphicEditorView(CView& view) { return dynamic_cast<CGEView*>(&view) != nullptr; }

// The comparison's progress scopes show the main window's progress meter while the outermost is open.
struct OpenProgress {
    int depth = 0;
    std::unique_ptr<ZeltaVineProgressMeterEnterExit> meter;
};
// The one shared state of the enter and leave handlers, created on first use. The counter is a
// plain int without a lock.
OpenProgress& openProgress()
{
    static OpenProgress open;
    return open;
}
void enterProgress()
{
    // Only the step from 0 to 1 makes the meter. Two nested scopes take the depth through 1, 2, 1,
    // 0: the meter appears with the first enter and goes with the last leave.
    if (openProgress().depth++ == 0) openProgress().meter = std::make_unique<ZeltaVineProgressMeterEnterExit>();
}
void leaveProgress()
{
    // The first test ignores a leave without an enter; a negative depth would stop the next enter
    // from seeing 0 and making the meter.
    if (openProgress().depth > 0 && --openProgress().depth == 0) openProgress().meter.reset();
}

void installApplicationParts()
{
    CZeltaVineApp::SetStartupHooks({&CGEAXManager::Register, &createContextMenuOrganizer});
    ComAPIServicesFacadeImpl::Install(); // the repository's services, registered by being made
    CGemdiModule::Instance();
    theApp.SetSelectFilesDialogFactory(&CZVSelectFilesDialog::Create);
    theApp.SetPreferencesDialogFactory(&CZVPreferencesDialog::Create);
    CZVOptionsDialog::SetHelpHandler([](unsigned helpId) { theApp.WinHelp(helpId); });
    ZVAutomationStartup::Install();
}

void installFrameParts()
{
    CZVMainFrame::InstallOutputBars();
    // Taken by reference and filled field by field, so hooks that earlier steps put into the same
    // structure stay. Assigning a whole new Hooks would wipe them, the diagram hooks included.
    CZVMainFrame::Hooks& frame = CZVMainFrame::GetHooks();
    frame.preferencesDialog = [](QWidget* parent) { theApp.RunPreferencesDialog(parent); };
    frame.showHelpTopic = [](const std::string& context, const std::string& topic) {
        CZVHelp::Instance().ShowPage(context, topic);
    };
    // Off the bus only once every document has agreed to close.
    frame.revokeApplicationObject = &CZeltaVineApp::RevokeApplicationObject;
}

void installDocumentParts()
{
    CBrowserDoc::SetCloseCleanup({[](IZeltaVineEnvInterface& env) { env.RemoveAllDiagramMarkers(); },
                                  [](IZVDockOutputWindow& window) { window.Clear(); }});
    // The null entry is the refreshChart hook, which the seam list in ZVSeams names as one that
    // may stay empty.
    CQlnModelRefresh::SetHooks({nullptr, &isGraphicEditorView});
    // The decision reports' stop at diagrams is installed with the diagram rows (installComparisonParts).
    ZVProgressScope::SetHandlers({&enterProgress, &leaveProgress});
    CZeltaVineResultSave2Quillane::SetMergeBackLog(
        [](IZVTreeNode* root) { CZVReportWriter::Instance()->LogMergeBack(root); });
    // The item comes as a string_view, so the lambda makes a std::string of it for the report
    // writer.
    ZVAttributeMergeLog::itemTakenFrom = [](IZVTreeNode* node, std::string_view item, bool fromLeft) {
        CZVReportWriter::Instance()->LogItemTakenFrom(node, std::string(item), fromLeft);
    };
    ZVAttributeMergeLog::itemMerge = [](IZVTreeNode* node, std::string_view item) {
        CZVReportWriter::Instance()->LogItemMerge(node, std::string(item));
    };
    ZVAttributeMergeLog::allItemsTakenFrom = [](IZVTreeNode* node, bool fromLeft) {
        CZVReportWriter::Instance()->LogAllItemsTakenFrom(node, fromLeft);
    };
}

} // namespace

namespace ZVProgramAssembly {
void assemble()
{
    installComparisonParts();
    installApplicationParts();
    installFrameParts();
    installDocumentParts();
    // Has to come last: a seam is reported if it is empty at this moment, so an installation moved
    // below this call would be named in the log although it is filled later.
    ZVSeams::traceEmptyOnes();
}
} // namespace ZVProgramAssembly

/*
 * Lists the program's replaceable connections and finds the ones nobody has filled. Each entry
 * pairs a name with a test that asks the owning class whether its hook, factory or maker is set,
 * and may add a reason why it can stay empty. emptyOnes runs the tests and collects the names of
 * unfilled entries without such a reason; traceEmptyOnes also logs them. Nothing is installed or
 * changed here, so the checks can be repeated at any time, and the result shows the state at the
 * moment of the call.
 */
#include "gemdi/program/ZVSeams.h"

#include "gemdi/app/CBrowserDoc.h"
#include "gemdi/app/CQlnModelRefresh.h"
#include "gemdi/app/CZeltaVineApp.h"
#include "gemdi/app/CZeltaVineResultSave2Quillane.h"
#include "gemdi/app/automation/ZVAutomationHooks.h"
#include "gemdi/browser/CZVMainFrame.h"
#include "gemdi/browser/ZVAttributeMergeLog.h"
#include "gemdi/browser/dialogs/CZVOptionsDialog.h"
#include "gemdi/browser/rows/CDBrowserViewModel.h"
#include "gemdi/browser/rows/CZVReportWriter.h"
#include "gemdi/browser/rows/IBrNodeFactory.h"
#include "gemdi/browser/rows/IDBrowserChildrenIterator.h"
#include "gemdi/browser/rows/ZVBrowserContext.h"
#include "gemdi/browser/rows/ZVStateChartQueries.h"
#include "gemdi/diagrams/rows/ZVDiagramRowViews.h"
#include "gemdi/engine/manager/ZVProgressScope.h"
#include "gemdi/engine/tree/IZVFactory.h"
#include "platform/repository/ComAPIServicesFacade.h"
#include "platform/util/LogTrace.h"

namespace {

using Rule = IBrNodeFactory::Rule;

// An entry's test is a function without arguments, so the rule cannot be passed at run time. As a
// template parameter it becomes part of the function: hasRowMaker<Rule::DiagramDouble> is a
// function of its own whose address goes straight into the table.
template <Rule rule>
bool hasRowMaker()
{
    return IBrNodeFactory::hasMaker(rule);
}

// The same device as hasRowMaker, for node kinds: one instantiation per kind, each usable as a
// test without arguments.
template <ZVNodeKind kind>
bool hasNodeMakers()
{
    return IZVFactory::hasNodeMakers(kind);
}

// These three shorten the tests below. They fetch the hooks anew on each call and keep no copy, so
// a test sees what is installed now.
const ZVAutomationHooks& automation() { return ZVAutomationHooks::get(); }
const CZVMainFrame::Hooks& frame() { return CZVMainFrame::GetHooks(); }
// The diagram hooks are a member of the frame's hooks, not a separate registry; whoever replaces
// the frame's hooks as a whole replaces these too.
const ZVDiagramFrameHooks& diagrams() { return CZVMainFrame::GetHooks().diagrams; }

// The table behind all the functions of ZVSeams. A new hook has to be entered here by hand, with
// its name and test; one that is not listed can stay empty without a word in the log. The name is
// free text that only serves the report, so nothing ties it to the code: a renamed hook needs its
// entry changed as well.
const std::vector<SZVSeam>& seamList()
{
    // Built once, on the first call, but it holds tests and not results: the lambdas capture
    // nothing and query the owners each time they run. A seam filled or swapped after the list was
    // built is therefore still judged correctly. The third element, given for the frame's help
    // hook and for refreshChart, is the reason why that seam may be empty. The order of the
    // entries is the order in which empty seams are reported.
    static const std::vector<SZVSeam> seams{
        // Start-up of the application.
        {"CZeltaVineApp::StartupHooks::registerControlHosting",
         [] { return CZeltaVineApp::GetStartupHooks().registerControlHosting != nullptr; }},
        {"CZeltaVineApp::StartupHooks::createContextMenuOrganizer",
         [] { return CZeltaVineApp::GetStartupHooks().createContextMenuOrganizer != nullptr; }},
        {"ComAPIServicesFacade::instance", [] { return ComAPIServicesFacade::instance() != nullptr; }},
        {"CZeltaVineApp::SetSelectFilesDialogFactory", [] { return theApp.HasSelectFilesDialogFactory(); }},
        {"CZeltaVineApp::SetPreferencesDialogFactory", [] { return theApp.HasPreferencesDialogFactory(); }},
        {"CZVOptionsDialog::SetHelpHandler", [] { return CZVOptionsDialog::HasHelpHandler(); }},
        {"ZVAutomationHooks::registerServer", [] { return automation().registerServer != nullptr; }},
        {"ZVAutomationHooks::registerAgain", [] { return automation().registerAgain != nullptr; }},
        {"ZVAutomationHooks::registerApplicationObject",
         [] { return automation().registerApplicationObject != nullptr; }},
        {"ZVAutomationHooks::revokeApplicationObject", [] { return automation().revokeApplicationObject != nullptr; }},
        // The main frame.
        {"CZVMainFrame::Hooks::outputBars", [] { return bool(frame().outputBars); }},
        {"CZVMainFrame::Hooks::preferencesDialog", [] { return bool(frame().preferencesDialog); }},
        {"CZVMainFrame::Hooks::revokeApplicationObject", [] { return bool(frame().revokeApplicationObject); }},
        {"CZVMainFrame::Hooks::showHelpTopic", [] { return bool(frame().showHelpTopic); }},
        {"CZVMainFrame::Hooks::help", [] { return bool(frame().help); },
         "the application's own handlers answer the help commands the frame leaves"},
        {"ZVDiagramFrameHooks::rootBrowserAt", [] { return bool(diagrams().rootBrowserAt); }},
        {"ZVDiagramFrameHooks::makeMarker", [] { return bool(diagrams().makeMarker); }},
        {"ZVDiagramFrameHooks::makeMergeHelper", [] { return bool(diagrams().makeMergeHelper); }},
        {"ZVDiagramFrameHooks::createDiagramView", [] { return bool(diagrams().createDiagramView); }},
        {"ZVDiagramFrameHooks::fillPopupItems", [] { return bool(diagrams().fillPopupItems); }},
        {"ZVDiagramFrameHooks::removePopupItems", [] { return bool(diagrams().removePopupItems); }},
        {"ZVDiagramFrameHooks::viewInfo", [] { return bool(diagrams().viewInfo); }},
        {"ZVDiagramFrameHooks::releaseChart", [] { return bool(diagrams().releaseChart); }},
        // The diagram rows and their views.
        {"ZVDiagramRowViews::openDiagramView", [] { return bool(ZVDiagramRowViews::get().openDiagramView); }},
        {"ZVDiagramRowViews::closeDiagramView", [] { return bool(ZVDiagramRowViews::get().closeDiagramView); }},
        {"ZVDiagramRowViews::connectViewPortSynchronizer",
         [] { return bool(ZVDiagramRowViews::get().connectViewPortSynchronizer); }},
        {"CDBrowserViewModel::SetDiagramCommandHandler", [] { return CDBrowserViewModel::HasDiagramCommandHandler(); }},
        {"ZVBrowserContext::setOwnerDiagramMergedGraphically",
         [] { return ZVBrowserContext::hasOwnerDiagramMergedGraphicallyTest(); }},
        {"ZVStateChartQueries::setInclusionTest", [] { return ZVStateChartQueries::hasInclusionTest(); }},
        {"IDBrowserChildrenIterator::setStateListsSource",
         [] { return IDBrowserChildrenIterator::hasStateListsSource(); }},
        {"IBrNodeFactory maker DiagramDouble", &hasRowMaker<Rule::DiagramDouble>},
        {"IBrNodeFactory maker StateChartDouble", &hasRowMaker<Rule::StateChartDouble>},
        {"IBrNodeFactory maker StateChartDiagramDouble", &hasRowMaker<Rule::StateChartDiagramDouble>},
        {"IBrNodeFactory maker DiagramAggregateDouble", &hasRowMaker<Rule::DiagramAggregateDouble>},
        {"IBrNodeFactory maker CGIObjectDouble", &hasRowMaker<Rule::CGIObjectDouble>},
        {"IBrNodeFactory maker StateChartSingle", &hasRowMaker<Rule::StateChartSingle>},
        {"IBrNodeFactory maker DiagramSingle", &hasRowMaker<Rule::DiagramSingle>},
        {"IBrNodeFactory maker StateChartDiagramSingle", &hasRowMaker<Rule::StateChartDiagramSingle>},
        {"IBrNodeFactory maker DiagramAggregateSingle", &hasRowMaker<Rule::DiagramAggregateSingle>},
        {"IBrNodeFactory maker CGIObjectSingle", &hasRowMaker<Rule::CGIObjectSingle>},
        // The comparison's node kinds.
        {"IZVFactory node makers Subsystem", &hasNodeMakers<ZVNodeKind::Subsystem>},
        {"IZVFactory node makers Project", &hasNodeMakers<ZVNodeKind::Project>},
        {"IZVFactory node makers Component", &hasNodeMakers<ZVNodeKind::Component>},
        {"IZVFactory node makers Configuration", &hasNodeMakers<ZVNodeKind::Configuration>},
        {"IZVFactory node makers Type", &hasNodeMakers<ZVNodeKind::Type>},
        {"IZVFactory node makers Diagram", &hasNodeMakers<ZVNodeKind::Diagram>},
        {"IZVFactory node makers GraphicItem", &hasNodeMakers<ZVNodeKind::GraphicItem>},
        {"IZVFactory node makers SequenceDiagram", &hasNodeMakers<ZVNodeKind::SequenceDiagram>},
        {"IZVFactory node makers StateChart", &hasNodeMakers<ZVNodeKind::StateChart>},
        // The comparison document, its reports and its merge.
        {"CBrowserDoc::CloseCleanup::removeAllDiagramMarkers",
         [] { return CBrowserDoc::GetCloseCleanup().removeAllDiagramMarkers != nullptr; }},
        {"CBrowserDoc::CloseCleanup::clearOutputWindow",
         [] { return CBrowserDoc::GetCloseCleanup().clearOutputWindow != nullptr; }},
        {"CQlnModelRefresh::Hooks::isGraphicEditorView",
         [] { return CQlnModelRefresh::GetHooks().isGraphicEditorView != nullptr; }},
        {"CQlnModelRefresh::Hooks::refreshChart", [] { return CQlnModelRefresh::GetHooks().refreshChart != nullptr; },
         "the views draw the charts' items from the model: a chart keeps nothing of its own to refresh"},
        {"ZVProgressScope::Handlers::enter", [] { return ZVProgressScope::GetHandlers().enter != nullptr; }},
        {"ZVProgressScope::Handlers::leave", [] { return ZVProgressScope::GetHandlers().leave != nullptr; }},
        {"CZVReportWriter::SetDecisionStopTest", [] { return CZVReportWriter::HasDecisionStopTest(); }},
        {"CZeltaVineResultSave2Quillane::SetMergeBackLog", [] { return CZeltaVineResultSave2Quillane::HasMergeBackLog(); }},
        {"ZVAttributeMergeLog::itemTakenFrom", [] { return bool(ZVAttributeMergeLog::itemTakenFrom); }},
        {"ZVAttributeMergeLog::itemMerge", [] { return bool(ZVAttributeMergeLog::itemMerge); }},
        {"ZVAttributeMergeLog::allItemsTakenFrom", [] { return bool(ZVAttributeMergeLog::allItemsTakenFrom); }},
    };
    return seams;
}

} // namespace

namespace ZVSeams {

// Gives out the whole table, including the entries that may stay empty, so a caller can run the
// tests itself. The reference stays valid, as the list is a static that is not changed after it is
// built.
const std::vector<SZVSeam>& all() { return seamList(); }

// Returns names in table order, and an empty vector when every required seam is filled. The reason
// is looked at first, so the test of an entry that has one is not run at all. For example,
// refreshChart is installed as null but carries a reason and is left out, whereas
// isGraphicEditorView without a function would be named.
std::vector<std::string> emptyOnes()
{
    std::vector<std::string> empty;
    for (const SZVSeam& seam : seamList())
        if (!seam.mayStayEmpty && !seam.filled()) empty.emplace_back(seam.name);
    return empty;
}

// Logs one line per empty seam and returns the same names, so that a caller can act on them
// without testing again. An empty seam is only reported: there is no exception and no stop, and
// the program starts regardless.
std::vector<std::string> traceEmptyOnes()
{
    // Taken once and used for both the log and the result, so the two cannot differ.
    std::vector<std::string> empty = emptyOnes();
    for (const std::string& name : empty) LogTrace::Log(__FILE__, __LINE__, "seam left empty: " + name);
    return empty;
}

} // namespace ZVSeams

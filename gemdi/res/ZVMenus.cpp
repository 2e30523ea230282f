/*
 * Holds two menu bars as constant tables and answers lookups in them. A resource id selects a bar,
 * a bar is a row of menus, and each menu views a table of items; the search for a command walks
 * the same path. The views and texts refer to static data, so nothing is copied or freed and the
 * results stay valid for the whole run.
 */
#include "gemdi/res/ZVMenus.h"

namespace {

// Menu ids of our choosing.
constexpr unsigned kFileMenu = 1;
constexpr unsigned kEditMenu = 2;
constexpr unsigned kViewMenu = 3;
constexpr unsigned kReportsMenu = 4;
// Both bars use the same ids, so a menu keeps its id when its items differ: File is 1 in either
// bar, and Help is 9 although the main frame has only three menus.
constexpr unsigned kHelpMenu = 9;

// The recent-file item stands for the whole list; the framework replaces it with the entries.
constexpr ZVMenuItem kFileItems[] = {
    {ZVCmd::FileOpen, "&Compare...\tCtrl+O"},
    {0, {}},
    {ZVCmd::FileMru1, "Recent File"},
    {0, {}},
    {ZVCmd::AppExit, "E&xit"},
};

// With a comparison open: the merge commands too.
constexpr ZVMenuItem kDocumentFileItems[] = {
    {ZVCmd::FileOpen, "&Compare...\tCtrl+O"},
    {0, {}},
    {ZVCmd::StartMerge, "Start &Merge"},
    {ZVCmd::SaveMerge, "&Save Merge"},
    {ZVCmd::SaveMergeAs, "Save Merge &As..."},
    {ZVCmd::MergeBack, "Merge &Back"},
    {ZVCmd::NewDiffBrowser, "&New Diff Browser"},
    {0, {}},
    {ZVCmd::FileMru1, "Recent File"},
    {0, {}},
    {ZVCmd::AppExit, "E&xit"},
};

// Undo and Redo act in the diagram windows; the decisions on the browser's selected row.
constexpr ZVMenuItem kEditItems[] = {
    {ZVCmd::Undo, "&Undo\tCtrl+Z"},
    {ZVCmd::Redo, "&Redo\tCtrl+Y"},
    {0, {}},
    {ZVCmd::TakeFromLeft, "Take from &Left"},
    {ZVCmd::TakeFromRight, "Take from &Right"},
    {ZVCmd::IncludeInMerge, "&Include in Merge"},
    {ZVCmd::ExcludeFromMerge, "&Exclude from Merge"},
    {0, {}},
    {ZVCmd::AllFromLeft, "All from L&eft"},
    {ZVCmd::AllFromRight, "All from R&ight"},
};

// The document's View menu repeats these items in a table of its own, so a change here must be
// made there too.
constexpr ZVMenuItem kViewItems[] = {
    {ZVCmd::ViewToolbar, "&Toolbar"},
    {ZVCmd::ViewStatusBar, "&Status Bar"},
    {0, {}},
    {ZVCmd::ViewComparedUnits, "Compared &Units File Names"},
    {ZVCmd::ViewOutputWindow, "Out&put Window"},
    {0, {}},
    {ZVCmd::Preferences, "Pr&eferences..."},
};

// New Diff Browser is listed here and in the document's File menu under the same command, here
// without a mnemonic.
constexpr ZVMenuItem kDocumentViewItems[] = {
    {ZVCmd::ViewToolbar, "&Toolbar"},
    {ZVCmd::ViewStatusBar, "&Status Bar"},
    {0, {}},
    {ZVCmd::ViewComparedUnits, "Compared &Units File Names"},
    {ZVCmd::ViewOutputWindow, "Out&put Window"},
    {0, {}},
    {ZVCmd::NewDiffBrowser, "New Diff Browser"},
    {ZVCmd::IgnoreGraphicalDiffs, "Ignore &Graphical Differences"},
    {0, {}},
    {ZVCmd::ViewAll, "View &All"},
    {ZVCmd::ViewDiff, "View &Differences"},
    {ZVCmd::ViewConflicts, "View &Conflicts"},
    {ZVCmd::ViewUndecided, "View U&ndecided"},
    {ZVCmd::ViewInMerge, "View &In Merge"},
    {ZVCmd::DisplayGraphicalInfo, "Display Graphical &Info"},
    {ZVCmd::ExpandAll, "E&xpand All"},
    {ZVCmd::BrowseFromHere, "&Browse from Here"},
    {0, {}},
    {ZVCmd::FirstDiff, "&First Difference"},
    {ZVCmd::NextDiff, "Ne&xt Difference\tCtrl+Down"},
    {ZVCmd::PrevDiff, "P&revious Difference\tCtrl+Up"},
    {ZVCmd::LastDiff, "&Last Difference"},
    {ZVCmd::NextConflict, "Next C&onflict"},
    {ZVCmd::PrevConflict, "Previous Co&nflict"},
    {0, {}},
    {ZVCmd::Preferences, "Pr&eferences..."},
};

// The reports of the browser into the output windows, and the report generator's formatted reports.
constexpr ZVMenuItem kDocumentReportItems[] = {
    {ZVCmd::ReportDifferencesAll, "Report All &Differences"},
    {ZVCmd::ReportDifferencesSelected, "Report Differences of &Selected"},
    {ZVCmd::ReportDecisionsAll, "Report All Merge D&ecisions"},
    {ZVCmd::ReportDecisionsSelected, "Report Merge Decisions of Se&lected"},
    {0, {}},
    {ZVCmd::ReportHtml, "&HTML Report"},
    {ZVCmd::ReportDoc, "&Word Report"},
    {ZVCmd::ReportCsv, "&CSV Report"},
    {ZVCmd::ReportRtf, "&RTF Report"},
};

// Both bars point to this one table, so a change shows in each of them.
constexpr ZVMenuItem kHelpItems[] = {
    {ZVCmd::HelpFinder, "&Help Contents"},
    {ZVCmd::CliOptionsHelp, "ZeltaVine CLI Options help"},
    {ZVCmd::SupportRequest, "Generate Support Request..."},
    {0, {}},
    {ZVCmd::AppAbout, "&About ZeltaVine..."},
};

constexpr ZVMenu kMenus[] = {
    {kFileMenu, "&File", kFileItems},
    {kViewMenu, "&View", kViewItems},
    {kHelpMenu, "&Help", kHelpItems},
};

// The order here is the order on the bar, and it also decides which item a search meets first.
constexpr ZVMenu kDocumentMenus[] = {
    {kFileMenu, "&File", kDocumentFileItems},
    {kEditMenu, "&Edit", kEditItems},
    {kViewMenu, "&View", kDocumentViewItems},
    {kReportsMenu, "&Reports", kDocumentReportItems},
    {kHelpMenu, "&Help", kHelpItems},
};

} // namespace

// The span takes its length from the array, three menus or five, so a menu added to a table needs
// no count changed. For an unknown id the empty span lets callers loop without a check.
std::span<const ZVMenu> ZVMenus::menuBar(unsigned resourceId)
{
    if (resourceId == MainFrame) return kMenus;
    if (resourceId == ComparisonDocument) return kDocumentMenus;
    return {};
}

// The first match wins: NewDiffBrowser in the document bar gives the File item, as File stands
// before View. The recent files are found only by their first id, 57616; 57617 gives null.
const ZVMenuItem* ZVMenus::findItem(unsigned resourceId, unsigned command)
{
    // The item must be taken by reference, because its address is returned; a copy would be gone
    // by then. Separators carry command 0, so 0 is refused rather than answered with the first
    // separator.
    for (const ZVMenu& menu : menuBar(resourceId))
        for (const ZVMenuItem& item : menu.items)
            if (item.command == command && command != 0) return &item;
    return nullptr;
}

#include "gemdi/res/ZVMenus.h"

namespace {

// Menu ids of our choosing.
constexpr unsigned kFileMenu = 1;
constexpr unsigned kEditMenu = 2;
constexpr unsigned kViewMenu = 3;
constexpr unsigned kReportsMenu = 4;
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
    {ZVCmd::SaveMergeAs, "Save Merge &As..."},
    {ZVCmd::MergeBack, "Merge &Back"},
    {ZVCmd::NewDiffBrowser, "&New Diff Browser"},
    {0, {}},
    {ZVCmd::FileMru1, "Recent File"},
    {0, {}},
    {ZVCmd::AppExit, "E&xit"},
};

// Undo and Redo act in the diagram windows.
constexpr ZVMenuItem kEditItems[] = {
    {ZVCmd::Undo, "&Undo\tCtrl+Z"},
    {ZVCmd::Redo, "&Redo\tCtrl+Y"},
};

constexpr ZVMenuItem kViewItems[] = {
    {ZVCmd::ViewToolbar, "&Toolbar"},
    {ZVCmd::ViewStatusBar, "&Status Bar"},
    {0, {}},
    {ZVCmd::ViewComparedUnits, "Compared &Units File Names"},
    {ZVCmd::ViewOutputWindow, "Out&put Window"},
    {0, {}},
    {ZVCmd::Preferences, "Pr&eferences..."},
};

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
    {ZVCmd::Preferences, "Pr&eferences..."},
};

// Formatted reports by the report generator.
constexpr ZVMenuItem kReportItems[] = {
    {ZVCmd::ReportHtml, "&HTML Report"},
    {ZVCmd::ReportDoc, "&Word Report"},
    {ZVCmd::ReportCsv, "&CSV Report"},
    {ZVCmd::ReportRtf, "&RTF Report"},
};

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

constexpr ZVMenu kDocumentMenus[] = {
    {kFileMenu, "&File", kDocumentFileItems},
    {kEditMenu, "&Edit", kEditItems},
    {kViewMenu, "&View", kDocumentViewItems},
    {kReportsMenu, "&Reports", kReportItems},
    {kHelpMenu, "&Help", kHelpItems},
};

} // namespace

std::span<const ZVMenu> ZVMenus::menuBar(unsigned resourceId)
{
    if (resourceId == MainFrame) return kMenus;
    if (resourceId == ComparisonDocument) return kDocumentMenus;
    return {};
}

const ZVMenuItem* ZVMenus::findItem(unsigned resourceId, unsigned command)
{
    for (const ZVMenu& menu : menuBar(resourceId))
        for (const ZVMenuItem& item : menu.items)
            if (item.command == command && command != 0) return &item;
    return nullptr;
}

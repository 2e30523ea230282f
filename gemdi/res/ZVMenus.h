#pragma once
// The menus of the main frame as data: menu ids, texts and the command ids of their items. The
// main frame builds its menu bar from this; nothing here needs a window.
#include <span>
#include <string_view>

// Command ids of the menus.
namespace ZVCmd {
inline constexpr unsigned FileNew = 57600;
inline constexpr unsigned FileOpen = 57601;       // File > Compare...
inline constexpr unsigned PrintSetup = 57606;
inline constexpr unsigned FileMru1 = 57616;       // recent files 1 to 16: 57616-57631
inline constexpr unsigned FileMruLast = 57631;
inline constexpr unsigned AppAbout = 57664;
inline constexpr unsigned AppExit = 57665;
inline constexpr unsigned StartMerge = 38914;
inline constexpr unsigned NewDiffBrowser = 38915;
inline constexpr unsigned SaveMergeAs = 38919;
inline constexpr unsigned SaveMerge = 38920;
inline constexpr unsigned MergeBack = 38927;
inline constexpr unsigned ViewUndecided = 38928;
inline constexpr unsigned CliOptionsHelp = 38955;
inline constexpr unsigned Undo = 4304;
inline constexpr unsigned Redo = 4305;
inline constexpr unsigned ViewToolbar = 59392;
inline constexpr unsigned ViewStatusBar = 59393;
inline constexpr unsigned ViewComparedUnits = 38945;
inline constexpr unsigned ViewOutputWindow = 38936;
inline constexpr unsigned IgnoreGraphicalDiffs = 38941;
inline constexpr unsigned Preferences = 38942;
inline constexpr unsigned HelpFinder = 57667;
inline constexpr unsigned SupportRequest = 7247;
inline constexpr unsigned ReportHtml = 28001;   // the report generator: html, doc, csv, rtf
inline constexpr unsigned ReportDoc = 28002;
inline constexpr unsigned ReportCsv = 28003;
inline constexpr unsigned ReportRtf = 28004;
// The difference browser's commands.
inline constexpr unsigned ViewAll = 38896;
inline constexpr unsigned ViewDiff = 38897;
inline constexpr unsigned ViewConflicts = 38898;
inline constexpr unsigned ViewInMerge = 38929;
inline constexpr unsigned DisplayGraphicalInfo = 42057;
inline constexpr unsigned ExpandAll = 38930;
inline constexpr unsigned BrowseFromHere = 38916;
inline constexpr unsigned FirstDiff = 42059;
inline constexpr unsigned NextDiff = 38902;
inline constexpr unsigned PrevDiff = 38903;
inline constexpr unsigned LastDiff = 42060;
inline constexpr unsigned NextConflict = 38904;
inline constexpr unsigned PrevConflict = 38907;
inline constexpr unsigned TakeFromLeft = 38924;
inline constexpr unsigned TakeFromRight = 38923;
inline constexpr unsigned IncludeInMerge = 38917;
inline constexpr unsigned ExcludeFromMerge = 38918;
inline constexpr unsigned AllFromLeft = 38925;
inline constexpr unsigned AllFromRight = 38926;
inline constexpr unsigned ReportDifferencesAll = 38937;
inline constexpr unsigned ReportDifferencesSelected = 38939;
inline constexpr unsigned ReportDecisionsAll = 28020;
inline constexpr unsigned ReportDecisionsSelected = 28019;
} // namespace ZVCmd

struct ZVMenuItem {
    unsigned command;        // 0: a separator
    std::string_view text;   // '&' marks the mnemonic, '\t' starts the shortcut
};

struct ZVMenu {
    unsigned id;
    std::string_view text;
    std::span<const ZVMenuItem> items;
};

namespace ZVMenus {
// Resource ids of the menu bars: the main frame without a document, and with a comparison open.
inline constexpr unsigned MainFrame = 80;
inline constexpr unsigned ComparisonDocument = 6129;

// The menus of a menu bar, left to right; empty for an unknown id.
std::span<const ZVMenu> menuBar(unsigned resourceId);
// The item of command in a menu bar; null when none.
const ZVMenuItem* findItem(unsigned resourceId, unsigned command);
} // namespace ZVMenus

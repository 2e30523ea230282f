#include "gemdi/res/ZVMenus.h"

namespace {

// Menu ids of our choosing.
constexpr unsigned kFileMenu = 1;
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

constexpr ZVMenuItem kHelpItems[] = {
    {ZVCmd::AppAbout, "&About ZeltaVine..."},
};

constexpr ZVMenu kMenus[] = {
    {kFileMenu, "&File", kFileItems},
    {kHelpMenu, "&Help", kHelpItems},
};

constexpr ZVMenu kDocumentMenus[] = {
    {kFileMenu, "&File", kDocumentFileItems},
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

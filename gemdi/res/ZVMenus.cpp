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

constexpr ZVMenuItem kHelpItems[] = {
    {ZVCmd::AppAbout, "&About ZeltaVine..."},
};

constexpr ZVMenu kMenus[] = {
    {kFileMenu, "&File", kFileItems},
    {kHelpMenu, "&Help", kHelpItems},
};

} // namespace

std::span<const ZVMenu> ZVMenus::menuBar(unsigned resourceId)
{
    // The main frame and the comparison documents share their menus so far.
    if (resourceId == MainFrame || resourceId == ComparisonDocument) return kMenus;
    return {};
}

const ZVMenuItem* ZVMenus::findItem(unsigned resourceId, unsigned command)
{
    for (const ZVMenu& menu : menuBar(resourceId))
        for (const ZVMenuItem& item : menu.items)
            if (item.command == command && command != 0) return &item;
    return nullptr;
}

/*
 * Builds the menu bar of the shown diagram views from the comparison document's bar, adding print,
 * merge and difference entries. File and Edit are extended only if the bar has them, while a
 * missing View popup is created. The walk, highlight and scroll entries use the commands that
 * CZVGEView maps. The caller owns the finished bar.
 */
#include "gemdi/diagrams/views/ZVDiagramViewMenu.h"

#include "gemdi/browser/CZVMainFrame.h"
#include "gemdi/browser/frame/ZVFrameCommands.h"
#include "gemdi/res/ZVMenus.h"
#include "gemdi/res/ZVStringTable.h"
#include "platform/fx/CMenu.h"

namespace {
CMenu* popupNamed(CMenu& bar, const char* text)
{
    // The text is compared whole, ampersand included, so a popup renamed in the bar is no longer
    // found.
    for (int i = 0; i < bar.GetMenuItemCount(); ++i)
        if (bar.GetMenuString(i) == text) return bar.GetSubMenu(i);
    return nullptr;
}
} // namespace

std::unique_ptr<CMenu> makeDiagramViewMenu()
{
    std::unique_ptr<CMenu> bar = CZVMainFrame::MakeMenu(ZVMenus::ComparisonDocument);
    if (CMenu* file = popupNamed(*bar, "&File")) {
        const int at = file->FindItem(ZVCmd::FileMru1);
        // The print entries go in front of FileMru1, or at the end without it. With FileMru1 at 5,
        // they take 5 and 6, and the separator takes 7.
        const int before = at < 0 ? file->GetMenuItemCount() : at;
        file->InsertItem(before, ID_ZV_PRINT_ACTIVE, "&Print...\tCtrl+P");
        file->InsertItem(before + 1, ID_FILE_PRINT_PREVIEW, "Print Pre&view");
        file->InsertSeparator(before + 2);
    }
    // Taking the selected item into the merged diagram.
    if (CMenu* edit = popupNamed(*bar, "&Edit")) {
        edit->AppendSeparator();
        edit->AppendItem(ID_ZV_TAKE_FROM_LEFT, std::string(ZVStringTable::get(28075)));
        edit->AppendItem(ID_ZV_TAKE_FROM_RIGHT, std::string(ZVStringTable::get(28076)));
        edit->AppendItem(ID_ZV_EXCLUDE_FROM_MERGE, std::string(ZVStringTable::get(28078)));
    }
    CMenu* view = popupNamed(*bar, "&View");
    if (!view) view = &bar->AppendPopup("&View");
    // The comparison's own entry moves into the diagram group.
    if (const int ignore = view->FindItem(ID_ZV_IGNORE_GRAPHICAL_DIFFS); ignore >= 0) view->DeleteItem(ignore);
    view->AppendSeparator();
    view->AppendItem(ID_ZV_SYNCHRONIZED_SCROLLING, "Synchronized Scrolling");
    view->AppendItem(ID_ZV_HIGHLIGHT_DIFFERENCES, "&Highlight Differences");
    CMenu& show = view->AppendPopup("Show difference");
    show.AppendItem(ID_ZV_FIRST_DIFF, "First\tAlt-Home");
    show.AppendItem(ID_ZV_NEXT_DIFF, "Next\tAlt-Right");
    show.AppendItem(ID_ZV_PREV_DIFF, "Previous\tAlt-Left");
    show.AppendItem(ID_ZV_LAST_DIFF, "Last\tAlt-End");
    // Puts back the entry deleted above, now last in the group.
    view->AppendItem(ID_ZV_IGNORE_GRAPHICAL_DIFFS, "Ignore &Graphical Differences");
    return bar;
}

#pragma once
// What the window of a browser view does for its model side. Every operation may do nothing: the
// model side runs with no window (batch runs, reports, tests).
#include <string>

class CDBrowserViewModel;
class IBrNode;
class IZVTreeNode;
class CMenu;

class IDBrowserViewHost {
public:
    virtual ~IDBrowserViewHost() = default;

    // The attribute pane shows row (read-only, without the merge column, when withoutMerge).
    virtual void ShowAttributes(IBrNode* row, bool withoutMerge) {}
    virtual void ShowEmptyAttributes() {}
    // The attribute pane selects the row of the shown node's attribute index.
    virtual void SelectAttribute(int index) {}
    // The row's menu at (x, y), screen coordinates. The entries of rowMenu (the row's own) come back
    // to the view as the row set them; the others are the main frame's commands.
    virtual void ShowMenu(IBrNode* row, const CMenu& menu, const CMenu& rowMenu, int x, int y) {}
    // Every view of the document is updated (hint 0: refresh the rows, 1: rebuild them).
    virtual void UpdateAllViews(int hint) {}
    // A new browser window rooted at node (the comparison's root when null).
    virtual void BrowseFromHere(IZVTreeNode* node) {}
    // The document's main browser view, which the reports re-root (null: this one).
    virtual CDBrowserViewModel* MainView() { return nullptr; }
    // The document's notice that every decision is taken, when due (after a graphical merge).
    virtual void ShowFinishMergeMessage(bool afterGraphicalMerge) {}
    // The rows look changed: repaint.
    virtual void Repaint() {}
    virtual void SetWaitCursor(bool on) {}
    // The status-bar line (empty clears it).
    virtual void SetStatusText(const std::string& text) {}
};

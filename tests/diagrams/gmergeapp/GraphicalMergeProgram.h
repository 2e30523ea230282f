#pragma once
// The program started on written models, for the graphical merge driven as a user drives it:
// the diagram's row decided and merged graphically, the views of the sides and of the merge.
#include "tests/diagrams/marker/ProgramFixture.h"

#include "gemdi/browser/rows/ZVBrowserCommands.h"
#include "gemdi/res/ZVMenus.h"

namespace programtest {

class GraphicalMergeProgram : public ProgramTest {
protected:
    static CZVGEView* viewOf(ZVDiagramViewSide side)
    {
        for (CView* v : document()->GetViews())
            if (auto* view = dynamic_cast<CZVGEView*>(v); view && view->GetSide() == side) return view;
        return nullptr;
    }
    // Start merge, the node's row decided with command (take from left or right), its diagrams
    // shown and merged graphically: true when the merge view and the left view are open.
    static bool mergeGraphically(IZVTreeNode* node, unsigned command)
    {
        frame().SendMessage(WM_COMMAND, ZVCmd::StartMerge);
        CDBrowserViewModel& browser = shownBrowser()->Model();
        if (!browser.RevealAndSelect(node)) return false;
        browser.OnCommand(command);
        if (!rightClickAndChoose(node, "View all diagrams")) return false;
        QTest::qWait(50);
        if (!browser.RevealAndSelect(node)) return false;
        browser.OnCommand(ID_ZV_MERGE_GRAPHICALLY);
        QTest::qWait(50);
        return viewOf(4) && viewOf(1);
    }
};

} // namespace programtest

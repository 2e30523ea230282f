// The diagram views' commands: enabled for a pair node with a side view open, walking with the
// marker and its blink, highlight and its toolbar button, the remembered check states, and the
// view menu with its shortcuts.
#include <QAction>
#include <QMenu>
#include <QTest>
#include <QToolBar>

#include "gemdi/browser/frame/ZVFrameCommands.h"
#include "gemdi/diagrams/views/CZVGEView.h"
#include "platform/fx/CCmdUI.h"
#include "platform/fx/CMenu.h"
#include "tests/diagrams/views/DiagramViewsFixture.h"

using namespace viewtest;

namespace {

// Sends commands to open diagram views and checks when they are enabled, what they do to the
// difference marker and how their check state reaches toolbar and menu. Views come from
// OpenDiagramView, and commands go in through SendMessage or, in the last test, a key press on the
// main frame. A marker double appears in s_markers with the first command that needs one, so an
// empty list also proves that nothing ran. The highlight state is held by the frame's environment,
// and views of both sides share it. CountingCmdUI notes each SetCheck call, which tells a repeated
// update from a skipped one.
class CountingCmdUI : public CCmdUI {
public:
    using CCmdUI::CCmdUI;
    void SetCheck(int check) override
    {
        // The base call keeps the check state itself up to date; the list adds the history that
        // the state alone cannot show.
        CCmdUI::SetCheck(check);
        checks.push_back(check);
    }
    std::vector<int> checks;
};

// Asks the view for a command's state and returns enabled and check as a pair. A new object is
// used per call, so no earlier result shows through.
std::pair<bool, int> update(CZVGEView& view, unsigned id)
{
    CCmdUI ui(id);
    ui.DoUpdate(view, true);
    return {ui.IsEnabled(), ui.GetCheck()};
}

// Finds the button by the command id in its action data and reads its state from a dynamic
// property. An unset property reads as false, the same answer as when no button has the id.
bool highlightButtonOn(CZVMainFrame& main)
{
    for (QAction* action : main.GetMainToolbar()->actions())
        if (action->data().toUInt() == ID_ZV_HIGHLIGHT_DIFFERENCES) return action->property("zvHighlightOn").toBool();
    return false;
}


TEST_F(ViewsTest, DiagramCommandsNeedAPairNodeWithASideViewOpen)
{
    CZVGEView* pair = CZVGEView::OpenDiagramView(diagram("Checkout", 1), doc, 1, true);
    CZVGEView* single = CZVGEView::OpenDiagramView(diagram("Overview", 1), doc, 1, true);
    ASSERT_TRUE(pair && single);
    ASSERT_NE(single->GetTreeNode(), nullptr);
    // Overview gives a node that is not a pair, so the view has a node and still fails the
    // condition for the commands.
    EXPECT_FALSE(single->GetTreeNode()->isPairNode());
    for (unsigned id : {ID_FILE_PRINT_PREVIEW, ID_ZV_PRINT_ACTIVE, ID_ZV_FIRST_DIFF, ID_ZV_NEXT_DIFF, ID_ZV_PREV_DIFF,
                        ID_ZV_LAST_DIFF, ID_ZV_HIGHLIGHT_DIFFERENCES, ID_ZV_SYNCHRONIZED_SCROLLING}) {
        // The id is printed on failure, as the loop would otherwise not tell which command broke.
        EXPECT_TRUE(update(*pair, id).first) << id;
        EXPECT_FALSE(update(*single, id).first) << id;
    }
    // A disabled command does not run.
    single->SendMessage(WM_COMMAND, ID_ZV_NEXT_DIFF);
    // Walking to the next difference creates a marker on a pair view, so the empty list shows that
    // the handler was not reached.
    EXPECT_TRUE(s_markers.empty());
}

TEST_F(ViewsTest, AHiddenViewOnlyCountsWhileItIsTheRegisteredOne)
{
    // The last argument opens the view without showing it.
    CZVGEView* hidden = CZVGEView::OpenDiagramView(diagram("Checkout", 2), doc, 2, false);
    ASSERT_NE(hidden, nullptr);
    EXPECT_TRUE(update(*hidden, ID_ZV_NEXT_DIFF).first);   // its own diagram is registered
}

TEST_F(ViewsTest, WalkingMovesTheMarkerAndStartsItsBlink)
{
    CZVGEView* view = CZVGEView::OpenDiagramView(diagram("Checkout", 1), doc, 1, true);
    ASSERT_NE(view, nullptr);
    view->SendMessage(WM_COMMAND, ID_ZV_NEXT_DIFF);
    ASSERT_EQ(s_markers.size(), 1u);
    MarkerDouble* marker = s_markers.front();
    EXPECT_EQ(marker->moves, (std::vector<std::string>{"next"}));
    // Timer and list of blinking markers belong to the main frame, not to the view that received
    // the command.
    EXPECT_TRUE(main().HasTimer(IDT_ZV_MARKER_BLINK));
    EXPECT_EQ(main().Env().GetBlinkingMarkers().size(), 1u);
    // With the double's blinking switched off, the three further moves must still arrive, in the
    // order they were sent.
    marker->blinks = false;
    view->SendMessage(WM_COMMAND, ID_ZV_FIRST_DIFF);
    view->SendMessage(WM_COMMAND, ID_ZV_PREV_DIFF);
    view->SendMessage(WM_COMMAND, ID_ZV_LAST_DIFF);
    EXPECT_EQ(marker->moves, (std::vector<std::string>{"next", "first", "previous", "last"}));
    EXPECT_EQ(s_markers.size(), 1u);   // one marker per diagram node
}

TEST_F(ViewsTest, HighlightToggledTwiceLeavesTheButtonAsItWas)
{
    CZVGEView* view = CZVGEView::OpenDiagramView(diagram("Checkout", 1), doc, 1, true);
    ASSERT_NE(view, nullptr);
    // Fixes the starting point at on, so the first toggle gives check 0 and the second gives 1.
    // The command itself stays enabled throughout.
    main().Env().SetHighlightButtonState(true);
    view->SendMessage(WM_COMMAND, ID_ZV_HIGHLIGHT_DIFFERENCES);
    EXPECT_FALSE(highlightButtonOn(main()));
    EXPECT_EQ(update(*view, ID_ZV_HIGHLIGHT_DIFFERENCES), std::make_pair(true, 0));
    view->SendMessage(WM_COMMAND, ID_ZV_HIGHLIGHT_DIFFERENCES);
    EXPECT_TRUE(highlightButtonOn(main()));
    EXPECT_EQ(update(*view, ID_ZV_HIGHLIGHT_DIFFERENCES), std::make_pair(true, 1));

    view->SendMessage(WM_COMMAND, ID_ZV_SYNCHRONIZED_SCROLLING);
    // Reads the marker already made by the highlight command; synchronized scrolling works on that
    // same one.
    EXPECT_TRUE(s_markers.front()->sync);
}

TEST_F(ViewsTest, AToolbarButtonGetsItsCheckOnlyWhenItChangesAMenuItemEveryTime)
{
    CZVGEView* view = CZVGEView::OpenDiagramView(diagram("Checkout", 1), doc, 1, true);
    ASSERT_NE(view, nullptr);
    // Has no menu attached, so it is treated as a toolbar button. It is kept across the updates
    // below, so its list shows their total.
    CountingCmdUI button(ID_ZV_HIGHLIGHT_DIFFERENCES);
    view->OnUpdateHighlightDifferences(&button);   // no marker yet: unchecked, as remembered
    EXPECT_TRUE(button.checks.empty());
    view->SendMessage(WM_COMMAND, ID_ZV_HIGHLIGHT_DIFFERENCES);   // makes the marker; highlight off
    view->SendMessage(WM_COMMAND, ID_ZV_HIGHLIGHT_DIFFERENCES);   // on
    view->OnUpdateHighlightDifferences(&button);
    view->OnUpdateHighlightDifferences(&button);
    // Two updates with the highlight on lead to one SetCheck(1), because the second finds nothing
    // changed.
    EXPECT_EQ(button.checks, (std::vector<int>{1}));
    // Another view shares the remembered state.
    CZVGEView* right = CZVGEView::OpenDiagramView(diagram("Checkout", 2), doc, 2, true);
    right->OnUpdateHighlightDifferences(&button);
    // The right view finds the state already passed on by the left one, so the count stays at 1.
    EXPECT_EQ(button.checks.size(), 1u);

    CMenu menu;
    menu.AppendItem(ID_ZV_HIGHLIGHT_DIFFERENCES, "&Highlight Differences");
    CountingCmdUI item(ID_ZV_HIGHLIGHT_DIFFERENCES);
    // The attached menu makes the handler treat this as a menu item, which gets its check on both
    // updates even though the state is the same.
    item.m_pMenu = &menu;
    view->OnUpdateHighlightDifferences(&item);
    view->OnUpdateHighlightDifferences(&item);
    EXPECT_EQ(item.checks, (std::vector<int>{1, 1}));
}

TEST_F(ViewsTest, TheViewMenuCarriesTheCommandsWithRealShortcuts)
{
    CZVGEView* view = CZVGEView::OpenDiagramView(diagram("Checkout", 1), doc, 1, true);
    ASSERT_NE(view, nullptr);
    // Gives pending events a chance to run before the frame's menu is read.
    QTest::qWait(10);
    CMenu* shown = main().GetMenu();
    ASSERT_NE(shown, nullptr);
    // The position is looked up by title and used again for the popup in the menu bar, so both
    // must number their entries alike.
    int viewIndex = -1;
    for (int i = 0; i < shown->GetMenuItemCount(); ++i)
        if (shown->GetMenuString(i) == "&View") viewIndex = i;
    ASSERT_GE(viewIndex, 0);
    CMenu* viewMenu = shown->GetSubMenu(viewIndex);
    // FindItem gives a position, so zero is a valid hit and a negative value means not found.
    EXPECT_GE(viewMenu->FindItem(ID_ZV_SYNCHRONIZED_SCROLLING), 0);
    EXPECT_GE(viewMenu->FindItem(ID_ZV_HIGHLIGHT_DIFFERENCES), 0);
    EXPECT_GE(viewMenu->FindItem(ID_ZV_IGNORE_GRAPHICAL_DIFFS), 0);
    CMenu* show = nullptr;
    for (int i = 0; i < viewMenu->GetMenuItemCount(); ++i)
        if (viewMenu->GetMenuString(i) == "Show difference") show = viewMenu->GetSubMenu(i);
    ASSERT_NE(show, nullptr);
    // This text after the tab is for display; the key that really fires is checked on the QAction
    // further down.
    EXPECT_EQ(show->GetMenuString(0), "First\tAlt-Home");
    EXPECT_EQ(show->GetMenuString(1), "Next\tAlt-Right");
    EXPECT_EQ(show->GetMenuString(2), "Previous\tAlt-Left");
    EXPECT_EQ(show->GetMenuString(3), "Last\tAlt-End");

    QMenu* barMenu = main().GetMenuBarPopup(viewIndex);
    ASSERT_NE(barMenu, nullptr);
    QAction* first = nullptr;
    // findChildren also descends into nested menus, which is how the action inside the submenu is
    // reached.
    for (QMenu* sub : barMenu->findChildren<QMenu*>())
        for (QAction* action : sub->actions())
            if (action->data().toUInt() == ID_ZV_FIRST_DIFF) first = action;
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->shortcut(), QKeySequence(Qt::ALT | Qt::Key_Home));
    // The shortcut reaches the active view.
    main().activateWindow();
    QTest::keyClick(&main(), Qt::Key_Home, Qt::AltModifier);
    QTest::qWait(20);
    // One marker with a single "first" shows that the key press ran the command exactly once.
    ASSERT_EQ(s_markers.size(), 1u);
    EXPECT_EQ(s_markers.front()->moves, (std::vector<std::string>{"first"}));
}

} // namespace

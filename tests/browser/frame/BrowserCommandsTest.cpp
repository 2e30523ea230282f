// Browser and document commands in one session of the program on the shop example: the graphical
// info toggle on a selected reference, Start merge in a later comparison and its counts.
#include <gtest/gtest.h>

#include "platform/fx/CCmdUI.h"
#include <QAction>
#include <QToolBar>
#include "tests/browser/frame/ShopProgramFrame.h"

namespace {

std::pair<bool, int> updateState(CWnd& target, unsigned id)
{
    CCmdUI ui(id);
    ui.DoUpdate(target, true);
    return {ui.IsEnabled(), ui.GetCheck()};
}

TEST_F(ShopProgram, TogglingGraphicalInfoKeepsASelectedReferenceSelected)
{
    IBrNode* price = selectRow("price");
    ASSERT_TRUE(price);
    price->populate();
    IBrNode* link = nullptr;
    for (const auto& c : price->getChildren())
        if (c->getTreeNode() && c->getTreeNode()->isLinkNode()) link = c.get();
    ASSERT_TRUE(link);
    IZVTreeNode* target = link->getTreeNode();
    grid().SelectTreeItem(link->getItem());
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        command(ID_ZV_DISPLAY_GRAPHICAL_INFO);
        IBrNode* selected = view->GetSelectedRow();
        ASSERT_TRUE(selected);
        EXPECT_EQ(selected->getTreeNode(), target);
        EXPECT_TRUE(dynamic_cast<CDBNullDialog*>(child->GetAttributePane()->GetCurrentDialog()));
    }
}

TEST_F(ShopProgram, StartMergeIsOfferedInEveryComparisonOfTheSession)
{
    // The toolbar's button and the menu item, as the idle update leaves them.
    const auto offered = [&] {
        QTest::qWait(30);
        main().OnIdleUpdateCmdUI();   // what the program's loop runs once it is idle
        QAction* button = nullptr;
        for (QAction* action : main().GetMainToolbar()->actions())
            if (action->data().toUInt() == ZVCmd::StartMerge) button = action;
        EXPECT_TRUE(button);
        const bool menu = updateState(main(), ZVCmd::StartMerge).first;
        EXPECT_EQ(button && button->isEnabled(), menu);
        return menu;
    };
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        EXPECT_TRUE(offered());
        startMerge();
        EXPECT_FALSE(offered());
        // The comparison closed and another opened, as File > Close and File > Open do.
        theApp.CloseAllDocuments(true);
        FxFlushDestroyedWindows();
        SetUp();
    }
}

} // namespace

namespace {

TEST_F(ShopProgram, StartMergeCountsTheDifferencesOfTheBrowsersRowsOutsideDiagrams)
{
    s_presenter.oneTimeAnswer = QlOneTime::Yes;   // trivial differences merged automatically
    startMerge();
    const std::vector<std::string>& said = s_presenter.messages;
    const bool counted = std::find(said.begin(), said.end(),
                                   "ZeltaVine detected 9 trivial and 4 conflicting differences. Manual merge is required.") !=
                         said.end();
    EXPECT_TRUE(counted) << ::testing::PrintToString(said);
}

} // namespace

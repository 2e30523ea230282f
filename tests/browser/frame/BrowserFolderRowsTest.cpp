// The " Graphical Elements" folder of a diagram row as the root of another view (the hidden main
// view after Report Differences, a second browser after Browse from Here): it stays usable after
// the browser it came from rebuilds its rows. Run in the sanitizer build too.
#include <gtest/gtest.h>

#include "tests/browser/frame/ShopProgramFrame.h"

namespace {

using BrowserFolderRows = ShopProgram;

TEST_F(BrowserFolderRows, ViewsRootedAtAFolderOutliveTheRebuildOfTheBrowserItCameFrom)
{
    command(ID_ZV_DISPLAY_GRAPHICAL_INFO);
    IBrNode* folder = selectRow(" Graphical Elements");
    ASSERT_TRUE(folder) << dump(view->Model().GetRootRow());
    IZVTreeNode* stub = folder->getTreeNode();
    const std::size_t items = folder->getChildren().size();
    ASSERT_GT(items, 0u);

    // Report Differences > Selected roots the hidden main view at the folder.
    command(ID_ZV_REPORT_DIFFERENCES_SELECTED);
    CDBrowserView* mainView = CBrowserDoc::GetMainBrowserView(false);
    ASSERT_TRUE(mainView);
    ASSERT_EQ(mainView->GetRootNode(), stub);
    // Browse from Here opens a second browser on it.
    view->SendMessage(WM_COMMAND, ID_ZV_BROWSE_FROM_HERE);
    auto* second = dynamic_cast<CDBChildFrame*>(main().MDIGetActive());
    ASSERT_TRUE(second);
    ASSERT_NE(second, child);
    CDBrowserView* other = second->GetBrowserView();
    ASSERT_EQ(other->GetRootNode(), stub);

    // The first browser hides the graphic items: its folder row goes.
    view->SendMessage(WM_COMMAND, ID_ZV_DISPLAY_GRAPHICAL_INFO);
    ASSERT_EQ(view->Model().FindRow(stub), nullptr);

    // Every view rebuilds from its root: the other two still show the folder and its items.
    doc->UpdateAllViews(nullptr, 1);
    for (CDBrowserView* v : {mainView, other}) {
        ASSERT_EQ(v->GetRootNode(), stub);
        IBrNode* root = v->Model().GetRootRow();
        ASSERT_TRUE(root);
        EXPECT_EQ(root->getText(), " Graphical Elements");
        EXPECT_EQ(root->getChildren().size(), items);
        EXPECT_EQ(v->GetTitle(), " Graphical Elements");
    }
    // And the report on it runs again.
    second->MDIActivate();
    other->SendMessage(WM_COMMAND, ID_ZV_REPORT_DIFFERENCES_ALL);
    EXPECT_EQ(CBrowserDoc::GetMainBrowserView(false)->GetRootNode(), stub);
}

} // namespace

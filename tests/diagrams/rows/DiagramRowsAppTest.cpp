// The diagram rows in the real application on the shop example: the browser's "View diagram" on a
// diagram the left model alone has opens it in a left view of the comparison.
#include <gtest/gtest.h>

#include <QTest>

#include "gemdi/browser/CDBrowserView.h"
#include "gemdi/browser/rows/CDBrowserViewModel.h"
#include "gemdi/browser/rows/ZVBrowserCommands.h"
#include "gemdi/diagrams/rows/IBrDiagramSingle.h"
#include "gemdi/diagrams/rows/ZVDiagramRowViews.h"
#include "gemdi/diagrams/rows/ZVDiagramRows.h"
#include "gemdi/diagrams/rows/views/ZVDiagramRowViewsInstall.h"
#include "gemdi/diagrams/views/CZVGEView.h"
#include "gemdi/engine/manager/CZeltaVineGUIManager.h"
#include "gemdi/engine/tree/IZVCmpObject.h"
#include "tests/diagrams/views/DiagramViewsFixture.h"

namespace viewtest {
namespace {

class DiagramRowsAppTest : public ViewsTest {
protected:
    void SetUp() override
    {
        installDiagramRows();
        installDiagramRowViews();
        ViewsTest::SetUp();
    }
    void TearDown() override
    {
        ViewsTest::TearDown();
        ZVDiagramRowViews::get() = ZVDiagramRowViews();
    }
};

TEST_F(DiagramRowsAppTest, ViewDiagramOnALeftOnlyDiagramOpensItsLeftView)
{
    IDObject* overview = diagram("Overview", 1);
    ASSERT_TRUE(overview);
    IZVTreeNode* node = doc->GetManager().findNode(IZVCmpObject(overview));
    ASSERT_TRUE(node);
    CDBrowserViewModel& browser = CBrowserDoc::GetMainBrowserView(true)->Model();
    ASSERT_TRUE(browser.RevealAndSelect(node));
    ASSERT_TRUE(dynamic_cast<IBrDiagramSingle*>(browser.GetSelectedRow()));
    EXPECT_TRUE(openViews().empty());
    browser.OnCommand(ID_ZV_VIEW_DIAGRAM);
    QTest::qWait(10);
    const std::vector<CZVGEView*> views = openViews();
    ASSERT_EQ(views.size(), 1u);
    EXPECT_EQ(views[0]->GetSide(), 1u);
    EXPECT_EQ(views[0]->GetDiagram(), overview);
    // Again: the open view is reused.
    browser.OnCommand(ID_ZV_VIEW_DIAGRAM);
    EXPECT_EQ(openViews().size(), 1u);
}

} // namespace
} // namespace viewtest

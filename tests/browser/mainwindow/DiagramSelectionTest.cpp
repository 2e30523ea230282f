// Browse from Here and Report Differences on an item selected in a diagram window of the shop
// comparison: they work on the model element the item shows, and the report is the selection's.
#include <gtest/gtest.h>

#include <QMenu>

#include "gemdi/browser/frame/CZVMainFrameEnv.h"
#include "gemdi/browser/rows/CZVReportWriter.h"
#include "gemdi/browser/rows/IBrNode.h"
#include "platform/fx/CMDIChildWnd.h"
#include "platform/graphics/CGIChart.h"
#include "platform/graphics/CGIItems.h"
#include "tests/diagrams/marker/ProgramFixture.h"

namespace {

const std::string kShop = ZV_EXAMPLES "/shop/";

// Records the rows whose difference report is asked for.
class RecordingReportWriter : public CZVReportWriter {
public:
    void WriteDifferenceReport(IBrNode* row, bool ignoreGraphDiffs) override
    {
        // A call without a row is recorded as a null node, so it still shows in the list. The base
        // class then writes the report as usual.
        nodes.push_back(row ? row->getTreeNode() : nullptr);
        CZVReportWriter::WriteDifferenceReport(row, ignoreGraphDiffs);
    }
    std::vector<IZVTreeNode*> nodes;
};

class DiagramSelection : public programtest::ProgramTest {
protected:
    static void SetUpTestSuite()
    {
        startProgram(kShop, {"-recursive", "-base", kShop + "base/Shop.zvp", kShop + "left/Shop.zvp",
                             kShop + "right/Shop.zvp"});
    }
    // The writer is a local of the test that installs it, so the pointer must not stay set for the
    // next test. TearDown also runs after a failed assert.
    void TearDown() override { CZVReportWriter::SetInstance(nullptr); }

    // The arrow of the diagram's chart that shows the element.
    static CGIArrow* arrowShowing(IDObject* diagram, const IDObject* element)
    {
        // Without an element the list stays empty and the answer is null. Otherwise a null element
        // would match any arrow that has no model object.
        CGIChart* chart = element ? getChartOf(diagram) : nullptr;
        const std::vector<CGIObject*> items = chart ? chart->GetElementList() : std::vector<CGIObject*>{};
        // The test for an arrow comes first, because another kind of item may show the same
        // element; it also makes the static_cast below valid.
        auto shows = [element](CGIObject* item) { return dynamic_cast<CGIArrow*>(item) && item->GetModelObject() == element; };
        auto found = std::find_if(items.begin(), items.end(), shows);
        return found == items.end() ? nullptr : static_cast<CGIArrow*>(*found);
    }
    // The left view of Checkout, active, with the message's arrow selected.
    static CZVGEView* checkoutWithSelected(const std::string& message, CGIArrow*& arrow)
    {
        IDObject* checkout = elementNamed(document()->GetManager().getLeftProject(), "Checkout");
        CZVGEView* view = checkout ? CZVGEView::OpenDiagramView(checkout, document(), 1, true) : nullptr;
        arrow = checkout ? arrowShowing(checkout, elementNamed(checkout, message)) : nullptr;
        // Callers test the returned view alone: it is null if the diagram, its view or the arrow
        // was not found.
        if (!view || !arrow) return nullptr;
        // The window is made the active one because the first test asks the main frame, not this
        // view, for the selected element.
        frame().MDIActivate(dynamic_cast<CMDIChildWnd*>(view->GetParentFrame()));
        QTest::qWait(20);
        view->SelectGIObjects({arrow});
        return view;
    }
    // Clicks the entry of the view's context menu on the arrow.
    static bool choose(CZVGEView* view, CGIArrow* arrow, const QString& text)
    {
        const GIPoint a = arrow->GetSourceEndPoint(), b = arrow->GetTargetEndPoint();
        // Takes the middle between the two ends at the source's height, then maps it from scene to
        // view coordinates. Ends at (100, 40) and (300, 40) give the scene point (200, 40). This
        // meets the line as long as the arrow is drawn level.
        const QPoint at = view->GetGraphicsView()->mapFromScene(QPointF((a.x + b.x) / 2.0, a.y));
        // Owned here, so the menu is deleted when the function ends. It is not shown; the entry is
        // triggered directly.
        std::unique_ptr<QMenu> menu(view->CreateContextMenu(at));
        if (!menu) return false;
        // A disabled entry is passed over like a missing one, and the answer is then false.
        for (QAction* action : menu->actions())
            if (action->text() == text && action->isEnabled()) {
                action->trigger();
                return true;
            }
        return false;
    }
};

TEST_F(DiagramSelection, TheSelectedElementIsTheModelElementTheItemShows)
{
    CGIArrow* arrow = nullptr;
    ASSERT_TRUE(checkoutWithSelected("sendInvoice", arrow));
    IDObject* element = frame().Env().GetSelectedElement();
    ASSERT_TRUE(element);
    EXPECT_EQ(element, arrow->GetModelObject());
    // The cast separates the two cases: a graphic item handed out in place of the model element
    // would not have this interface.
    auto* named = dynamic_cast<INObject*>(element);
    ASSERT_TRUE(named) << "a model element, not the graphic item";
    EXPECT_EQ(named->getName(), "sendInvoice");
}

TEST_F(DiagramSelection, BrowseFromHereRootsTheBrowserAtTheMessage)
{
    CGIArrow* arrow = nullptr;
    CZVGEView* view = checkoutWithSelected("sendInvoice", arrow);
    ASSERT_TRUE(view);
    // Looked up before the command runs, so the expected node does not depend on what the command
    // changes.
    IZVTreeNode* message = document()->GetManager().findNode(IZVCmpObject(arrow->GetModelObject()));
    ASSERT_TRUE(message);
    ASSERT_TRUE(choose(view, arrow, "Browse from Here"));
    QTest::qWait(50);
    CDBrowserView* browser = CBrowserDoc::GetMainBrowserView(false);
    ASSERT_TRUE(browser);
    EXPECT_EQ(browser->GetRootNode(), message);
    // The browser that opens for it shows the message, not a graphic item.
    bool shown = false;
    // The main browser is left out because it was checked above; a further browser view of the
    // document must have the same root.
    for (CView* v : document()->GetViews())
        if (auto* b = dynamic_cast<CDBrowserView*>(v); b && b != browser && b->GetRootNode() == message) shown = true;
    EXPECT_TRUE(shown);
}

TEST_F(DiagramSelection, ReportDifferencesReportsTheSelectedMessageOnly)
{
    RecordingReportWriter writer;
    // Installed before the command, which asks for the current writer when it runs. The writer
    // passes each call on, so the real report is still made.
    CZVReportWriter::SetInstance(&writer);
    CGIArrow* arrow = nullptr;
    CZVGEView* view = checkoutWithSelected("sendInvoice", arrow);
    ASSERT_TRUE(view);
    CZeltaVineManager& manager = document()->GetManager();
    IZVTreeNode* message = manager.findNode(IZVCmpObject(arrow->GetModelObject()));
    ASSERT_TRUE(message);
    ASSERT_TRUE(choose(view, arrow, "Report Differences"));
    QTest::qWait(20);
    // An assert and not an expectation, because front() on an empty vector is undefined.
    ASSERT_FALSE(writer.nodes.empty());
    EXPECT_EQ(writer.nodes.front(), message);
    // More rows than the message's may be reported, but the root would mean that the selection was
    // ignored.
    for (IZVTreeNode* node : writer.nodes) EXPECT_NE(node, manager.getRoot()) << "not the whole comparison";
}

} // namespace

// The program as main assembles and starts it, on a statechart whose state holds a nested
// statechart: the diagram views open the diagram a state leads to (double click, the editor's
// command, View All Sub-Diagrams), and a merged diagram that goes away takes its views with it
// while the model keeps its data.
#include <gtest/gtest.h>

#include <QGraphicsItem>
#include <QGraphicsView>
#include <QImage>
#include <QMainWindow>
#include <QMdiArea>
#include <QMenu>
#include <QTreeWidget>
#include <QTest>

#include <memory>
#include <string>
#include <vector>

#include "gemdi/app/CBrowserDoc.h"
#include "gemdi/browser/CDBrowserView.h"
#include "gemdi/browser/CZVMainFrame.h"
#include "gemdi/browser/frame/ZVFrameCommands.h"
#include "gemdi/browser/rows/CDBrowserViewModel.h"
#include "gemdi/browser/rows/ZVBrowserCommands.h"
#include "gemdi/diagrams/views/CZVGEView.h"
#include "gemdi/engine/tree/IZVCmpObject.h"
#include "gemdi/engine/tree/IZVTreeNode.h"
#include "gemdi/res/ZVMenus.h"
#include "platform/fx/CCmdUI.h"
#include "platform/fx/CMDIChildWnd.h"
#include "platform/geditor/GECommands.h"
#include "platform/graphics/CGIChart.h"
#include "platform/gui/CFeaturesViewDockableFrame.h"
#include "platform/gui/CMainDialogView.h"
#include "platform/gui/CVWMainFrmInterface.h"
#include "platform/gui/IMultiDocTemplateExt.h"
#include "platform/repository/INObject.h"
#include "platform/repository/IProject.h"
#include "platform/repository/Metaclasses.h"
#include "tests/app/AppTestSession.h"

namespace {

// Ends in a slash, so the side's folder and file name follow directly.
const std::string kSubstates = ZV_FIXTURES "/substates/";

// All tests share one started program and one comparison. Diagram views are closed after each
// test, but the browser's root, its selection and a started merge carry over.
class SubDiagrams : public ::testing::Test {
protected:
    // Two projects and no base are given, so this is a two-way comparison: side 1 is left, side 2
    // is right, and the merged views turn up later as side 4.
    static void SetUpTestSuite()
    {
        s_dir = std::make_unique<UtilTestDir>();
        apptest::startApplication(ZV_EXAMPLES "/shop/", *s_dir, s_presenter, {},
                                  {"-recursive", kSubstates + "left/Shop.zvp", kSubstates + "right/Shop.zvp"});
        // A fixed size gives the diagrams room, because the tests click at positions computed from
        // what is drawn.
        frame().resize(1200, 800);
        frame().show();
        QTest::qWait(50);
    }
    static void TearDownTestSuite()
    {
        apptest::stopApplication();
        s_dir.reset();
    }
    // Runs after a failed assertion too, so views left open by one test are not counted by the
    // next.
    void TearDown() override { closeDiagramViews(); }

    static CZVMainFrame& frame() { return *dynamic_cast<CZVMainFrame*>(theApp.m_pMainWnd); }
    static CBrowserDoc& doc() { return *apptest::firstBrowserDoc(); }
    static IProject* project(int side)
    {
        // Any number other than 1 gives the right project, so callers pass only 1 or 2.
        return side == 1 ? doc().GetManager().getLeftProject() : doc().GetManager().getRightProject();
    }
    // Looks for the name and the type together, depth first with the owner included. The type
    // matters because a statechart and its diagram may share a name: "PlacedStates" is found both
    // as an IStateChart and as an IStateChartDiagram, depending on T.
    template <class T> static T* named(IDObject* owner, const std::string& name)
    {
        if (auto* n = dynamic_cast<T*>(owner); n && n->getName() == name) return n;
        for (const auto& child : owner->aggregates())
            if (T* found = named<T>(child.get(), name)) return found;
        return nullptr;
    }
    static IDObject* diagram(int side, const std::string& name) { return named<IStateChartDiagram>(project(side), name); }
    // The box of the state of that name in the diagram.
    static CGIObject* boxOf(IDObject* diagram, const std::string& state)
    {
        // Matches on the model object behind each item, not on drawn text; items without a named
        // model object are passed over. The diagram must exist and have a chart, as neither is
        // checked here.
        for (CGIObject* item : getChartOf(diagram)->GetElementList())
            if (auto* shown = dynamic_cast<INObject*>(item->GetModelObject()); shown && shown->getName() == state) return item;
        return nullptr;
    }
    static std::vector<CZVGEView*> diagramViews()
    {
        std::vector<CZVGEView*> views;
        // Windows already being destroyed are left out, so a view counts as gone as soon as its
        // closing has begun.
        for (CMDIChildWnd* child : frame().GetMDIChildren())
            if (!child->IsDestroying())
                for (CView* v : child->GetViews())
                    if (auto* view = dynamic_cast<CZVGEView*>(v)) views.push_back(view);
        return views;
    }
    static CZVGEView* viewOf(IDObject* diagram)
    {
        // Compares the diagram object itself, so the left and right diagrams of the same name are
        // told apart.
        for (CZVGEView* view : diagramViews())
            if (view->GetDiagram() == diagram) return view;
        return nullptr;
    }
    static void closeDiagramViews()
    {
        // The loop runs over a copied list of views, so destroying frames does not disturb it. The
        // flush then finishes the destruction before the caller goes on.
        for (CZVGEView* view : diagramViews()) view->GetParentFrame()->DestroyWindow();
        FxFlushDestroyedWindows();
    }
    // The view of the side's OrderStates, active.
    static CZVGEView* openOrderStates(int side)
    {
        // Gives null when the view could not be opened. Otherwise the window is activated, and the
        // event loop runs briefly so that layout and drawing are settled before positions are
        // taken from it.
        CZVGEView* view = CZVGEView::OpenDiagramView(diagram(side, "OrderStates"), &doc(), ZVDiagramViewSide(side), true);
        if (!view) return nullptr;
        frame().MDIActivate(dynamic_cast<CMDIChildWnd*>(view->GetParentFrame()));
        QTest::qWait(30);
        return view;
    }
    static QPoint centreOf(CZVGEView* view, CGIObject* item)
    {
        // Maps the middle of the drawn item from scene to viewport coordinates, which is what the
        // mouse functions need. An item without a drawing gives the point (0, 0).
        QGraphicsItem* drawn = view->FindSceneItem(item);
        return drawn ? view->GetGraphicsView()->mapFromScene(drawn->sceneBoundingRect().center()) : QPoint();
    }
    static bool enabled(unsigned id)
    {
        // Asks for the command's state by the update route through the main frame, so the answer
        // reflects the view that is active at that moment and its selection.
        CCmdUI ui(id);
        ui.DoUpdate(frame(), true);
        return ui.IsEnabled();
    }

    static inline std::unique_ptr<UtilTestDir> s_dir;
    static inline RecordingPresenter s_presenter;
};

TEST_F(SubDiagrams, ADoubleClickOnAStateWithANestedStatechartOpensItsDiagramMarked)
{
    for (int side : {1, 2}) {
        CZVGEView* view = openOrderStates(side);
        ASSERT_TRUE(view);
        QWidget* port = view->GetGraphicsView()->viewport();
        // A state without a nested statechart leads nowhere.
        const std::size_t before = diagramViews().size();
        QTest::mouseDClick(port, Qt::LeftButton, {}, centreOf(view, boxOf(diagram(side, "OrderStates"), "New")));
        QTest::qWait(30);
        EXPECT_EQ(diagramViews().size(), before);

        QTest::mouseDClick(port, Qt::LeftButton, {}, centreOf(view, boxOf(diagram(side, "OrderStates"), "Placed")));
        // The diagram opens in answer to the event, so the loop gets time before the views are
        // searched.
        QTest::qWait(30);
        IDObject* nested = diagram(side, "PlacedStates");
        ASSERT_TRUE(nested);
        CZVGEView* opened = viewOf(nested);
        ASSERT_TRUE(opened) << "side " << side;
        // The nested diagram has to open for the side from which it was reached, not simply for
        // the first one with that name.
        EXPECT_EQ(opened->GetSide(), ZVDiagramViewSide(side));
        EXPECT_TRUE(opened->GetParentFrame()->IsWindowVisible());
        EXPECT_EQ(frame().MDIGetActive(), opened->GetParentFrame());
        // Sizes are compared with the visible part of the MDI area: the new window must cover at
        // least half of it in both directions and lie wholly inside, so it is usable without being
        // moved.
        const QSize area = frame().GetMDIArea()->viewport()->size();
        const QSize shown = opened->GetParentFrame()->GetWidget()->size();
        EXPECT_GE(shown.width(), area.width() / 2);
        EXPECT_GE(shown.height(), area.height() / 2);
        EXPECT_TRUE(QRect(QPoint(0, 0), area).contains(opened->GetParentFrame()->GetWidget()->geometry()));
        // The moved box of Packed differs: the marker marks it.
        EXPECT_NE(opened->GetMark(boxOf(nested, "Packed")), nullptr) << "side " << side;
        // The second round starts without views of the first, which keeps the count and the search
        // by diagram clear.
        closeDiagramViews();
    }
}

TEST_F(SubDiagrams, TheEditorsOpenSubStatechartCommandFollowsTheSelection)
{
    CZVGEView* view = openOrderStates(2);
    ASSERT_TRUE(view);
    IDObject* states = diagram(2, "OrderStates");
    // Three selections in turn: New alone has no nested statechart, New with Placed is more than
    // one state, and Placed alone is the only one that enables the command.
    view->SelectGIObjects({boxOf(states, "New")});
    EXPECT_FALSE(enabled(ID_GE_OPEN_SUB_STATECHART));
    view->SelectGIObjects({boxOf(states, "New"), boxOf(states, "Placed")});
    EXPECT_FALSE(enabled(ID_GE_OPEN_SUB_STATECHART));
    view->SelectGIObjects({boxOf(states, "Placed")});
    ASSERT_TRUE(enabled(ID_GE_OPEN_SUB_STATECHART));
    // Sent to the main frame as a menu would send it, so the routing to the active view is covered
    // as well.
    frame().SendMessage(WM_COMMAND, ID_GE_OPEN_SUB_STATECHART);
    QTest::qWait(30);
    CZVGEView* opened = viewOf(diagram(2, "PlacedStates"));
    ASSERT_TRUE(opened);
    // The command was given in a right-hand view, so the diagram it opens belongs to the right
    // side too.
    EXPECT_EQ(opened->GetSide(), 2u);
}

TEST_F(SubDiagrams, ViewAllSubDiagramsEnablesOnAStateWithANestedStatechartAndOpensEverySide)
{
    CZVGEView* view = openOrderStates(1);
    ASSERT_TRUE(view);
    IDObject* states = diagram(1, "OrderStates");
    struct Case {
        const char* state;
        bool enabled;
    };
    // The same view is reused and only the selection changes, so the differing answers come from
    // the selected state.
    for (const Case& c : {Case{"New", false}, Case{"Placed", true}}) {
        view->SelectGIObjects({boxOf(states, c.state)});
        EXPECT_EQ(enabled(ID_ZV_VIEW_ALL_SUB_DIAGRAMS), c.enabled) << c.state;
    }
    view->SelectGIObjects({});
    EXPECT_FALSE(enabled(ID_ZV_VIEW_ALL_SUB_DIAGRAMS)) << "the view's own statechart is no state";

    view->SelectGIObjects({boxOf(states, "Placed")});
    frame().SendMessage(WM_COMMAND, ID_ZV_VIEW_ALL_SUB_DIAGRAMS);
    QTest::qWait(50);
    // The command was given in the left view alone, yet a view is expected for both sides.
    for (int side : {1, 2}) {
        CZVGEView* opened = viewOf(diagram(side, "PlacedStates"));
        ASSERT_TRUE(opened) << "side " << side;
        EXPECT_EQ(opened->GetSide(), ZVDiagramViewSide(side));
    }
    CDBrowserView* browser = CBrowserDoc::GetMainBrowserView(false);
    ASSERT_TRUE(browser);
    // Besides opening views, the command moves the browser to the tree node of the nested
    // statechart. The node is found through the left statechart and compared by address.
    EXPECT_EQ(browser->GetRootNode(), doc().GetManager().findNode(IZVCmpObject(named<IStateChart>(project(1), "PlacedStates"))));
}

// The state's own menu in the view offers the same command: chosen there, it roots the browser at the
// nested statechart.
TEST_F(SubDiagrams, ViewAllSubDiagramsFromTheStatesMenuRootsTheBrowserAtItsStatechart)
{
    CZVGEView* view = openOrderStates(1);
    ASSERT_TRUE(view);
    CGIObject* placed = boxOf(diagram(1, "OrderStates"), "Placed");
    ASSERT_TRUE(placed);
    view->SelectGIObjects({placed});
    // The caller owns the menu that the view builds, hence the unique_ptr. The state is selected
    // first because the entry acts on the selection.
    std::unique_ptr<QMenu> menu(view->CreateContextMenu(centreOf(view, placed)));
    ASSERT_TRUE(menu);
    QAction* viewAll = nullptr;
    // Found by its visible text, so renaming the entry makes the assertion below fail.
    for (QAction* action : menu->actions())
        if (action->text() == "View All Sub-Diagrams") viewAll = action;
    ASSERT_TRUE(viewAll);
    EXPECT_TRUE(viewAll->isEnabled());
    viewAll->trigger();
    QTest::qWait(50);
    CDBrowserView* browser = CBrowserDoc::GetMainBrowserView(false);
    ASSERT_TRUE(browser);
    EXPECT_EQ(browser->GetRootNode(), doc().GetManager().findNode(IZVCmpObject(named<IStateChart>(project(1), "PlacedStates"))));
    // The menu goes while the view it was built for still exists.
    menu.reset();
    // The browser is shared by the suite, so its root is set back for the tests that come after.
    browser->SetRootNode(nullptr);
    closeDiagramViews();
}

// Taking a side for a graphically merged statechart drops its merged diagram: the merge view, the
// active window then, goes, the compared diagrams keep their charts and items.
TEST_F(SubDiagrams, AMergedDiagramThatGoesAwayClosesItsActiveViewAndKeepsTheModel)
{
    // The comparison tree is asked with the statechart, not with its diagram, since the merge
    // decision belongs to the statechart's node.
    IDObject* leftStatechart = named<IStateChart>(project(1), "PlacedStates");
    ASSERT_TRUE(leftStatechart);
    IZVTreeNode* node = doc().GetManager().findNode(IZVCmpObject(leftStatechart));
    // A pair node is needed: the statechart exists on both sides, so there is something to merge.
    ASSERT_TRUE(node && node->isPairNode());
    frame().SendMessage(WM_COMMAND, ZVCmd::StartMerge);
    CDBrowserViewModel& browser = CBrowserDoc::GetMainBrowserView(true)->Model();
    ASSERT_TRUE(browser.RevealAndSelect(node));
    browser.OnCommand(ID_ZV_MERGE_GRAPHICALLY);
    QTest::qWait(50);
    CZVGEView* merged = nullptr;
    // Side 4 is the merged result; the compared diagrams keep their own side numbers.
    for (CZVGEView* view : diagramViews())
        if (view->GetSide() == 4) merged = view;
    ASSERT_TRUE(merged);
    // Taken while the view is alive. After the command this pointer serves only as a key for a
    // lookup and must not be dereferenced.
    CGIChart* mergedChart = merged->GetGIChart();
    ASSERT_TRUE(mergedChart);
    // Making the merge view the active window sets up the harder case, in which the window that
    // goes away is the current one.
    frame().MDIActivate(dynamic_cast<CMDIChildWnd*>(merged->GetParentFrame()));
    QTest::qWait(20);
    ASSERT_EQ(frame().MDIGetActive(), merged->GetParentFrame());
    // Counted before the command, so that the comparison at the end shows whether the left diagram
    // lost items together with the merged one.
    const std::size_t leftItems = getChartOf(diagram(1, "PlacedStates"))->GetElementList().size();

    // The command acts on the browser's selected row, so the node is selected again after the
    // diagram window took over.
    ASSERT_TRUE(browser.RevealAndSelect(node));
    browser.OnCommand(ID_ZV_TAKE_FROM_LEFT);
    // Out of the registry at once, off its chart, and gone once the command has returned.
    EXPECT_TRUE(CVWMainFrmInterface::getHelper()->GetViewListForKey(mergedChart).empty());
    QTest::qWait(50);
    FxFlushDestroyedWindows();
    // Iterates over all the remaining views, since more than one could have shown the merged
    // diagram.
    for (CZVGEView* view : diagramViews()) EXPECT_NE(view->GetSide(), 4u);
    ASSERT_TRUE(diagram(1, "PlacedStates"));
    ASSERT_TRUE(getChartOf(diagram(1, "PlacedStates")));
    EXPECT_EQ(getChartOf(diagram(1, "PlacedStates"))->GetElementList().size(), leftItems);
    // The right side is checked through one known box, which also proves that its chart can still
    // be read.
    EXPECT_TRUE(boxOf(diagram(2, "PlacedStates"), "Packed"));
}

// The "Features..." entry of a state's menu shows the state in the features view, docked at the
// main window's right; the user closes it, and activating the browser hides it again.
TEST_F(SubDiagrams, TheFeaturesEntryShowsTheSelectedStateInADockedFeaturesView)
{
    auto* features = CMainDialogView::m_spFeaturesTemplate;
    ASSERT_TRUE(features);
    const std::vector<CDocTemplate*> templates = theApp.GetDocTemplates();
    // The template must be registered with the application as well as be held by the view class.
    EXPECT_NE(std::find(templates.begin(), templates.end(), features), templates.end());
    EXPECT_EQ(features->GetResourceId(), 6129u);
    EXPECT_FALSE(features->IsContextMenuEnabled() || features->IsRightDoubleClickEnabled() || features->IsCaptionButtonEnabled());

    CZVGEView* view = openOrderStates(1);
    ASSERT_TRUE(view);
    CGIObject* placed = boxOf(diagram(1, "OrderStates"), "Placed");
    // Builds a new menu each time, because the entry's state depends on the selection at that
    // moment. It returns false when the menu, the entry or its enabled state is missing, so
    // callers can assert it in one step.
    auto openFeatures = [&] {
        std::unique_ptr<QMenu> menu(view->CreateContextMenu(centreOf(view, placed)));
        QTest::qWait(20);   // the selection change's hide request is handled first
        QAction* entry = nullptr;
        for (QAction* action : menu ? menu->actions() : QList<QAction*>())
            if (action->text() == "Features...") entry = action;
        if (!entry || !entry->isEnabled()) return false;
        entry->trigger();
        QTest::qWait(20);
        return true;
    };
    ASSERT_TRUE(openFeatures());
    // Fetched after the entry was triggered, since it is the showing that gives the view its dock.
    CFeaturesViewDockableFrame* dock = CMainDialogView::GetHotFeaturesFrame();
    ASSERT_TRUE(dock);
    EXPECT_TRUE(CMainDialogView::IsHotFeaturesVisible());
    EXPECT_EQ(frame().dockWidgetArea(dock), Qt::RightDockWidgetArea);
    EXPECT_FALSE(dock->features() & QDockWidget::DockWidgetFloatable) << "no caption button";
    EXPECT_TRUE(dock->features() & QDockWidget::DockWidgetClosable);
    // Together with the missing float button this matches the three features found switched off on
    // the template above.
    EXPECT_EQ(dock->contextMenuPolicy(), Qt::PreventContextMenu);
    CMainDialogView* shown = CMainDialogView::GetHotFeaturesView();
    ASSERT_TRUE(shown);
    // The view shows the model's state itself, found by type and name in the left project, and not
    // the box on the diagram.
    EXPECT_EQ(shown->GetElement(), named<IState>(project(1), "Placed"));
    QTreeWidget* table = shown->GetTable();
    // Rows 0 and 2 are read below, so at least three have to exist before they are touched.
    ASSERT_GE(table->topLevelItemCount(), 3);
    EXPECT_EQ(table->topLevelItem(0)->text(0), "Name");
    EXPECT_EQ(table->topLevelItem(0)->text(1), "Placed");
    EXPECT_EQ(table->topLevelItem(2)->text(1), "OrderStates") << "its owner";
    const QImage shot = dock->grab().toImage();
    ASSERT_TRUE(shot.save(ZV_SHOT_DIR "/features-view.png"));
    // The true or false of the comparison is added as 1 or 0, so the sum is the number of pixels
    // darker than grey 100. More than 50 means that text was really painted.
    int dark = 0;
    for (int y = 0; y < shot.height(); ++y)
        for (int x = 0; x < shot.width(); ++x) dark += qGray(shot.pixel(x, y)) < 100;
    EXPECT_GT(dark, 50) << "the rows' texts";

    // The user closes it with its close button.
    dock->close();
    EXPECT_FALSE(CMainDialogView::IsHotFeaturesVisible());
    // Shown again, it goes when the browser becomes the active view.
    ASSERT_TRUE(openFeatures());
    EXPECT_TRUE(CMainDialogView::IsHotFeaturesVisible());
    CDBrowserView* browser = CBrowserDoc::GetMainBrowserView(false);
    ASSERT_TRUE(browser);
    frame().MDIActivate(dynamic_cast<CMDIChildWnd*>(browser->GetParentFrame()));
    QTest::qWait(30);
    EXPECT_FALSE(CMainDialogView::IsHotFeaturesVisible());
    // Hiding also has to clear the main window's own record of the features bar.
    EXPECT_EQ(CVWMainFrmInterface::getHelper()->GetFeaturesBar(), nullptr);
}

} // namespace

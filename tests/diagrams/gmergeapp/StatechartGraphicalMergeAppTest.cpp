// The program on a small statechart, two ways, in the enhanced statechart merge: the statechart
// taken from the left and merged graphically from its row. Every item of the merged chart is
// known to its node (the frame of the statechart included), a box taken again stays one box, a
// transition whose states are in the merged chart is taken, copied items can be excluded, and
// the saved statechart keeps its nested boxes inside their state box.
#include "tests/diagrams/gmergeapp/GraphicalMergeProgram.h"

#include <filesystem>

#include "gemdi/app/CZeltaVineResultSaveRegular.h"
#include "gemdi/browser/frame/ZVFrameCommands.h"
#include "gemdi/engine/manager/CZeltaVineGUIManager.h"
#include "gemdi/engine/tree/IZVChildrenIterator.h"
#include "gemdi/engine/manager/ZVSettingsAccess.h"
#include "gemdi/nodes/IZVCGIObjectDouble.h"
#include "gemdi/nodes/IZVStateChartDouble.h"
#include "platform/fx/CMDIChildWnd.h"
#include "platform/graphics/CGIChart.h"
#include "platform/graphics/CGIItems.h"
#include "platform/graphics/GIRect.h"
#include "platform/repository/IProject.h"
#include "platform/repository/UnitFormat.h"
#include "tests/support/ModelBuilder.h"

namespace programtest {
namespace {

// Door's statechart DoorStates: Closed holding Locked and Latched, and Opened, drawn in a frame
// that shows the statechart's ROOT; the boxes of Locked and Latched lie inside Closed's box. The
// left adds the transition evClose from Opened to Closed with its arrow.
void writeDoors(const std::string& folder, bool left)
{
    ModelBuilder b{"Doors", 20261217};
    IClass* door = b.cls(b.package("Doors"), "Door");
    IStateChart* states = b.statechart(door, "DoorStates");
    IState* closed = b.state(states, "Closed");
    IState* opened = b.state(states, "Opened");
    IState* locked = b.state(states, "Locked", closed);
    IState* latched = b.state(states, "Latched", closed);
    b.defaultTransition(states, nullptr, closed);
    b.transition(states, closed, opened, "evOpen");
    auto* diagram = b.make<IStateChartDiagram>(states, "DoorStates");
    diagram->setRef("itsStateChart", states);
    auto* chart = b.make<CGIStateChart>(diagram);
    auto* frame = b.make<CGIState>(chart, "|ROOT");
    frame->SetModelObject(states->getRootState());
    frame->setRectangle({500, 500, 52000, 18000});
    auto box = [&b](IDObject* owner, IState* state, GIRect rect) {
        auto* made = b.make<CGIState>(owner, "|" + state->name());
        made->SetModelObject(state);
        made->setRectangle(rect);
        return made;
    };
    CGIState* closedBox = box(chart, closed, {2000, 2000, 32000, 16000});
    box(closedBox, locked, {4000, 7000, 15000, 14000});
    box(closedBox, latched, {19000, 7000, 30000, 14000});
    CGIState* openedBox = box(chart, opened, {38000, 2000, 50000, 9000});
    // Made last, so that the other elements have the same ids on both sides.
    if (left) {
        ITransition* close = b.transition(states, opened, closed, "evClose");
        close->setName("evClose");
        auto* arrow = b.make<CGITrans>(chart, "|evClose");
        arrow->SetModelObject(close);
        arrow->SetArrowSource(openedBox);
        arrow->SetArrowTarget(closedBox);
        arrow->setAttr("points", "38000,8000;32000,8000");
    }
    std::filesystem::create_directories(folder);
    CurrentProject::qlxWriteProject(b.project(), folder + "/Doors.zvp");
}

class StatechartGraphicalMergeApp : public GraphicalMergeProgram {
protected:
    static void SetUpTestSuite()
    {
        registerGraphicsMetaclasses();
        const std::string left = s_dir->file("doors/left"), right = s_dir->file("doors/right");
        writeDoors(left, true);
        writeDoors(right, false);
        startProgram(ZV_EXAMPLES "/shop/", {"-recursive", left + "/Doors.zvp", right + "/Doors.zvp"});
    }
    // The chart's items that show the element of that name (boxes and arrows).
    static std::vector<CGIObject*> itemsShowing(IDObject* diagram, const std::string& name)
    {
        std::vector<CGIObject*> out;
        if (CGIChart* chart = getChartOf(diagram))
            for (CGIObject* item : chart->GetElementList())
                if (auto* shown = dynamic_cast<INObject*>(item->GetModelObject()); shown && shown->getName() == name)
                    if (dynamic_cast<CGIBox*>(item) || dynamic_cast<CGIArrow*>(item)) out.push_back(item);
        return out;
    }
    static QPoint centreOf(CGEView* view, CGIObject* item)
    {
        GIPoint p{};
        if (auto* box = dynamic_cast<CGIBox*>(item)) {
            const GIRect r = box->getRectangle().value_or(GIRect{});
            p = {(r.left + r.right) / 2, r.top + 300};
        } else if (auto* arrow = dynamic_cast<CGIArrow*>(item)) {
            p = {(arrow->GetSourceEndPoint().x + arrow->GetTargetEndPoint().x) / 2, arrow->GetSourceEndPoint().y};
        }
        return view->GetGraphicsView()->mapFromScene(QPointF(p.x, p.y));
    }
    // Clicks the item in the view, then takes it with Ctrl+L.
    static void takeFromLeft(CZVGEView* left, CGIObject* item)
    {
        frame().MDIActivate(dynamic_cast<CMDIChildWnd*>(left->GetParentFrame()));
        QTest::qWait(20);
        left->ClearDiffMarksAndSelections();
        left->SelectGIObjects({item});
        QTest::keyClick(left->GetGraphicsView()->viewport(), Qt::Key_L, Qt::ControlModifier);
        QTest::qWait(50);
    }
    static QStringList popupTexts(CZVGEView* view, CGIObject* item)
    {
        frame().MDIActivate(dynamic_cast<CMDIChildWnd*>(view->GetParentFrame()));
        QTest::qWait(20);
        view->ClearDiffMarksAndSelections();
        view->SelectGIObjects({item});
        std::unique_ptr<QMenu> popup(view->CreateContextMenu(centreOf(view, item)));
        QStringList texts;
        if (popup)
            for (QAction* action : popup->actions())
                if (!action->isSeparator()) texts << action->text();
        return texts;
    }
};

TEST_F(StatechartGraphicalMergeApp, TheMergedChartIsKnownToItsNodesAndKeepsItsBoxesNested)
{
    ASSERT_TRUE(document());
    CZeltaVineGUIManager& manager = document()->GetManager();
    auto* statechart = dynamic_cast<IZVStateChartDouble*>(nodeNamed<IStateChart>("DoorStates"));
    ASSERT_TRUE(statechart);
    ASSERT_TRUE(mergeGraphically(statechart, ID_ZV_TAKE_FROM_LEFT)) << ::testing::PrintToString(s_presenter.messages);
    CZVGEView* merged = viewOf(4);
    CZVGEView* left = viewOf(1);
    IDObject* mergedDiagram = merged->GetCoreDiagram();
    IDObject* leftDiagram = left->GetCoreDiagram();

    // Every item pair of the statechart's diagram knows its copy, the frame of ROOT too.
    IZVTreeNode* diagramNode = statechart->getStatechartDiagramNode();
    ASSERT_TRUE(diagramNode);
    int pairs = 0;
    IZVChildrenIterator it(diagramNode, IZVChildrenIterator::ChildrenOnly);
    for (IZVTreeNode* child = it.first(); child; child = it.next()) {
        auto* pair = dynamic_cast<IZVCGIObjectDouble*>(child);
        if (!pair) continue;
        ++pairs;
        IDObject* copy = pair->getGraphicallyMergedElement();
        ASSERT_TRUE(copy) << pair->getName();
        EXPECT_EQ(copy->getID(), pair->getLeftGraphic()->getID()) << pair->getName();
        EXPECT_EQ(copy->GetMyProject(), manager.getMergeProject());
    }
    EXPECT_GE(pairs, 3);

    // A copied box offers its exclusion in the merge view.
    ASSERT_EQ(itemsShowing(mergedDiagram, "Opened").size(), 1u);
    EXPECT_TRUE(popupTexts(merged, itemsShowing(mergedDiagram, "Opened")[0]).contains("Exclude from Merge"));

    // Taking a box that is there already leaves one box.
    takeFromLeft(left, itemsShowing(leftDiagram, "Opened")[0]);
    EXPECT_EQ(itemsShowing(mergedDiagram, "Opened").size(), 1u);
    EXPECT_EQ(itemsShowing(mergedDiagram, "Locked").size(), 1u);

    // The transition's arrow: its states are in the merged chart, so it is taken.
    const std::string refused = ZVSettingsAccess::loadResString(29017).substr(0, 20);
    for (const std::string& m : s_presenter.messages) ASSERT_EQ(m.find(refused), std::string::npos) << m;
    ASSERT_EQ(itemsShowing(leftDiagram, "evClose").size(), 1u);
    if (itemsShowing(mergedDiagram, "evClose").empty()) takeFromLeft(left, itemsShowing(leftDiagram, "evClose")[0]);
    for (const std::string& m : s_presenter.messages) EXPECT_EQ(m.find(refused), std::string::npos) << m;
    ASSERT_EQ(itemsShowing(mergedDiagram, "evClose").size(), 1u);

    // The merge view's picture shows the arrow between the two boxes.
    auto* arrow = dynamic_cast<CGIArrow*>(itemsShowing(mergedDiagram, "evClose")[0]);
    ASSERT_TRUE(arrow);
    merged->SetZoom(1);
    merged->GetGraphicsView()->centerOn(QPointF(35000, 8000));
    QTest::qWait(20);
    const QImage shot = merged->GetGraphicsView()->viewport()->grab().toImage();
    shot.save(QString(ZV_SHOT_DIR) + "/doors-merged-transition.png");
    const QPoint from = merged->GetGraphicsView()->mapFromScene(QPointF(arrow->GetSourceEndPoint().x, 8000));
    const QPoint to = merged->GetGraphicsView()->mapFromScene(QPointF(arrow->GetTargetEndPoint().x, 8000));
    int dark = 0, samples = 0;
    for (int x = std::min(from.x(), to.x()) + 12; x <= std::max(from.x(), to.x()) - 12; ++x, ++samples)
        for (int dy = -1; dy <= 1; ++dy)
            if (shot.rect().contains(x, from.y() + dy) && qGray(shot.pixel(x, from.y() + dy)) < 160) {
                ++dark;
                break;
            }
    ASSERT_GT(samples, 50);
    EXPECT_GT(dark, samples * 9 / 10);

    // The saved statechart: one box per state, Locked's and Latched's inside Closed's.
    const std::string out = s_dir->file("merged/Doors.zvp");
    CZeltaVineResultSaveRegular::SetTargetChooser(
        [&out](const std::string&, const std::string&, const std::string&) { return SZVTargetChoice{out, 1}; });
    ASSERT_TRUE(manager.saveMergeResultToFile()) << ::testing::PrintToString(s_presenter.messages);
    CZeltaVineResultSaveRegular::SetTargetChooser({});
    std::unique_ptr<IProject> saved = CurrentProject::qlxReadProject(out);
    ASSERT_TRUE(saved);
    IDObject* savedDiagram = elementNamed<IStateChartDiagram>(saved.get(), "DoorStates");
    ASSERT_TRUE(savedDiagram);
    for (const char* state : {"ROOT", "Closed", "Opened", "Locked", "Latched", "evClose"})
        EXPECT_EQ(itemsShowing(savedDiagram, state).size(), 1u) << state;
    std::vector<CGIObject*> closed = itemsShowing(savedDiagram, "Closed");
    ASSERT_EQ(closed.size(), 1u);
    for (const char* inner : {"Locked", "Latched"}) {
        std::vector<CGIObject*> box = itemsShowing(savedDiagram, inner);
        ASSERT_EQ(box.size(), 1u);
        EXPECT_EQ(box[0]->getOwner(), closed[0]) << inner;
    }
}

} // namespace
} // namespace programtest

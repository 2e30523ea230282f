// The program on a small statechart, two ways: the composite state Closed is unchanged itself,
// its sub-state Latched differs. Opened from the browser's context menu, the views mark Closed in
// the nested-state colour and Latched as a difference.
#include "tests/diagrams/marker/ProgramFixture.h"

#include <filesystem>
#include <utility>

#include "gemdi/browser/frame/CZVMainFrameEnv.h"
#include "gemdi/browser/rows/IBrNode.h"
#include "gemdi/diagrams/marker/CZVDiagramMarker.h"
#include "platform/graphics/CGIChart.h"
#include "platform/graphics/CGIItems.h"
#include "platform/graphics/GIRect.h"
#include "platform/repository/UnitFormat.h"
#include "tests/support/ModelBuilder.h"

namespace programtest {
namespace {

// Door with its statechart DoorStates (Closed holding Locked and Latched, and Opened) and the
// statechart's diagram; the left side describes Latched.
void writeDoors(const std::string& folder, bool left)
{
    // Both sides are built from the same arguments by the same calls in the same order; apart from
    // the target folder, only the description set further down depends on the side.
    ModelBuilder b{"Doors", 20261216};
    IClass* door = b.cls(b.package("Doors"), "Door");
    IStateChart* states = b.statechart(door, "DoorStates");
    IState* closed = b.state(states, "Closed");
    IState* opened = b.state(states, "Opened");
    IState* locked = b.state(states, "Locked", closed);
    IState* latched = b.state(states, "Latched", closed);
    b.defaultTransition(states, nullptr, closed);
    b.transition(states, closed, opened, "evOpen");
    b.transition(states, locked, latched, "evUnlock");
    // This is the single difference between the two projects. Closed gets none of its own, so it
    // can only be marked because of what it contains.
    if (left) ModelBuilder::describe(latched, "Held by the latch only.");
    auto* diagram = b.make<IStateChartDiagram>(states, "DoorStates");
    diagram->setRef("itsStateChart", states);
    auto* chart = b.make<CGIStateChart>(diagram);
    // 1/100 mm.
    const std::pair<IState*, GIRect> boxes[] = {
        {closed, {2000, 2000, 32000, 16000}},
        {locked, {4000, 7000, 15000, 14000}},
        {latched, {19000, 7000, 30000, 14000}},
        {opened, {38000, 2000, 50000, 9000}},
    };
    // The rectangles nest the way the states do: Locked (x 4000 to 15000) and Latched (19000 to
    // 30000) lie within Closed (2000 to 32000), while Opened starts at 38000, clear of it.
    for (const auto& [state, rect] : boxes) {
        auto* box = b.make<CGIState>(chart);
        box->SetModelObject(state);
        box->setRectangle(rect);
    }
    // This also creates missing parent folders, here doors, and accepts a folder that already
    // exists.
    std::filesystem::create_directories(folder);
    CurrentProject::qlxWriteProject(b.project(), folder + "/Doors.zvp");
}

class StateChartMarker : public ProgramTest {
protected:
    static void SetUpTestSuite()
    {
        // Done before writeDoors, which makes graphic items such as CGIState.
        registerGraphicsMetaclasses();
        const std::string left = s_dir->file("doors/left"), right = s_dir->file("doors/right");
        writeDoors(left, true);
        writeDoors(right, false);
        // The left project comes before the right one; the test relies on that order when it asks
        // the manager for each side's diagram.
        startProgram(ZV_EXAMPLES "/shop/", {"-recursive", left + "/Doors.zvp", right + "/Doors.zvp"});
    }
};

TEST_F(StateChartMarker, AnUnchangedStateWithAChangedSubStateIsMarkedInTheNestedStateColour)
{
    ASSERT_TRUE(document());
    IZVTreeNode* statechart = nodeNamed<IStateChart>("DoorStates");
    ASSERT_TRUE(statechart);
    ASSERT_TRUE(rightClickAndChoose(statechart, "View all diagrams"));
    // The wait runs the event loop, so that the views can open and paint before they are looked up
    // and grabbed.
    QTest::qWait(50);
    CZeltaVineManager& manager = document()->GetManager();
    CZVGEView* left = findDiagramView(elementNamed<IStateChartDiagram>(manager.getLeftProject(), "DoorStates"));
    CZVGEView* right = findDiagramView(elementNamed<IStateChartDiagram>(manager.getRightProject(), "DoorStates"));
    ASSERT_TRUE(left && right);

    // One picture of the whole window serves both views; each view's part is cut out of it below.
    const QImage window = frame().grab().toImage();
    window.save(QString(ZV_SHOT_DIR) + "/doors-marked.png");
    // The pixel counts need the colours as drawn, whereas the marker check further down compares
    // with the raw settings values.
    const QColor nested = drawn(ZVSettings::GetGraphicNestedStateDiffColor()), diff = drawn(ZVSettings::GetDiffColor());
    for (CGEView* view : {static_cast<CGEView*>(left), static_cast<CGEView*>(right)}) {
        const QImage shown = regionOf(window, view);
        EXPECT_GT(pixelsOf(shown, nested), 20);
        EXPECT_GT(pixelsOf(shown, diff), 20);
    }
    // The pixel counts show that both colours appear, but not on which state. The marker's items
    // tie each colour to a name.
    auto* marker = dynamic_cast<CZVDiagramMarker*>(frame().Env().FindDiagramMarker(statechart));
    ASSERT_TRUE(marker);
    std::vector<std::string> nestedOnly, differing;
    for (const SDiagramItem& item : marker->GetItems()) {
        std::uint32_t leftColour = 0, rightColour = 0;
        marker->GetItemColors(item, leftColour, rightColour);
        const std::string name = IZVTreeNode::getElementName(item.left);
        // An item with any other colour lands in neither list. The right colour is fetched because
        // the call returns both, but the lists depend on the left one alone.
        if (leftColour == ZVSettings::GetGraphicNestedStateDiffColor()) nestedOnly.push_back(name);
        if (leftColour == ZVSettings::GetDiffColor()) differing.push_back(name);
    }
    // Comparing whole lists also catches a mark on another element, such as Opened or Locked, and
    // a state listed twice.
    EXPECT_EQ(nestedOnly, std::vector<std::string>{"Closed"});
    EXPECT_EQ(differing, std::vector<std::string>{"Latched"});

    // The browser shows the sub-states under their state.
    CDBrowserViewModel& browser = shownBrowser()->Model();
    ASSERT_TRUE(browser.RevealAndSelect(nodeNamed<IState>("Closed")));
    IBrNode* closed = browser.GetSelectedRow();
    // The row is populated before its children are read.
    closed->populate();
    std::vector<std::string> below;
    for (const auto& child : closed->getChildren())
        if (child->getTreeNode()) below.push_back(child->getTreeNode()->getName());
    // The order counts too. The transition evOpen starts at Closed and is listed after the
    // sub-states; evUnlock, which starts at Locked, is not expected here.
    EXPECT_EQ(below, (std::vector<std::string>{"Locked", "Latched", "evOpen"}));
}

} // namespace
} // namespace programtest

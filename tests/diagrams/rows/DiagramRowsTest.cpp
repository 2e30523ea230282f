// The diagram and graphic-item rows through the browser's windowless rows model: the graphics
// folder, nested items, texts and marks, menus, the view commands, decisions on a graphically
// merged diagram and the graphical merge itself.
#include "tests/diagrams/rows/DiagramRowsFixture.h"

#include <algorithm>
#include <utility>

#include "gemdi/browser/IZeltaVineEnvInterface.h"
#include "gemdi/browser/frame/IZVDiagramMarker.h"
#include "gemdi/browser/rows/IBrFolder.h"
#include "gemdi/browser/rows/ZVBrowserIcon.h"
#include "gemdi/browser/rows/ZVProductIcons.h"
#include "gemdi/diagrams/rows/IBrCGIObjectDouble.h"
#include "gemdi/diagrams/rows/IBrCGIObjectSingle.h"
#include "gemdi/diagrams/rows/IBrDiagramAggregateDouble.h"
#include "gemdi/diagrams/rows/IBrDiagramDouble.h"
#include "gemdi/diagrams/rows/IBrDiagramSingle.h"
#include "gemdi/diagrams/rows/ZVDiagramRowKinds.h"
#include "gemdi/diagrams/rows/ZVDiagramRowViews.h"
#include "gemdi/engine/manager/ZVSettingsAccess.h"
#include "gemdi/engine/tree/IZVTNSingle.h"
#include "gemdi/res/ZVStringTable.h"
#include "gemdi/nodes/IZVDiagramAbsDouble.h"
#include "platform/repository/INObject.h"

namespace {

// Package Shop with classes A and B and diagram D, which owns a comment "note" (changed on the left). Every side has A's box with a compartment "ops";
// the left moves A's box; the right adds a box of B. The right also has a diagram "Sketch" of its own.
void shopDiagram(ModelBuilder& b, ModelSide side)
{
    // Base, left and right build these under the same names, so a path such as "Shop/D" leads to
    // one node for all sides; only what tests the side argument differs.
    ISubsystem* shop = b.package("Shop");
    IClass* a = b.cls(shop, "A");
    IClass* cb = b.cls(shop, "B");
    IDiagram* d = b.make<IDiagram>(shop, "D");
    // Base and right both say "plain", so in a three-way comparison only the left has changed the
    // note.
    ModelBuilder::describe(b.make<IComment>(d, "note"), side == ModelSide::Left ? "changed" : "plain");
    auto* chart = b.make<CGIClassChart>(d);
    // The left box is the same 10 by 10 square shifted by 5 in both directions. Its fixed id is
    // the same on every side, and the tests expect one pair row for it in spite of the move.
    CGIObject* boxA = diagramtest::box(b, chart, a, side == ModelSide::Left ? "5,5,15,15" : "0,0,10,10",
                                       diagramtest::fixedId(1));
    boxA->setName("A");
    diagramtest::compartment(b, boxA, "ops")->qlxSetId(diagramtest::fixedId(2));
    // Base and left stop here, so whatever is built below exists in the right model alone.
    // Something that all sides need must go above this line.
    if (side != ModelSide::Right) return;
    diagramtest::box(b, chart, cb, "20,0,30,10", diagramtest::fixedId(3))->setName("B");
    b.make<CGIClassChart>(b.make<IDiagram>(shop, "Sketch"));
}

// A main frame that makes one marker per diagram node and keeps what is asked of it.
class RecordingMarker : public IZVDiagramMarker {
public:
    bool HasOpenView() const override { return true; }
    bool BlinkStep(bool) override { return true; }
    void SetIgnoreGraphicalDifferences(bool) override {}
    void SetBrowserRow(IBrNode*) override {}
    // Each call is kept as the pair (currentOnly, showFrames), in the order of the calls.
    void MarkDifferences(bool currentOnly, bool showFrames) override { marks.emplace_back(currentOnly, showFrames); }
    std::vector<std::pair<bool, bool>> marks;
};

// Hands out its one marker whatever node is asked for and notes the node, so a test can check who
// asked and what was then marked. The marker is a member: pointers to it hold only while the
// environment lives.
class MarkerEnvironment : public IZeltaVineEnvInterface {
public:
    void SetExitCode(unsigned) override {}
    void SetComparedUnitsFileNames(const std::vector<std::string>&) override {}
    int ClearComparedUnitsFileNames() override { return 0; }
    void SetStatusText(std::string_view) override {}
    IZVDockOutputWindow* GetOutputWindow(enumZVOutpuWindow) override { return nullptr; }
    IZVDiagramMarker* GetDiagramMarker(IZVTreeNode* node) override
    {
        asked.push_back(node);
        return &marker;
    }
    RecordingMarker marker;
    std::vector<IZVTreeNode*> asked;
};

// Answers the yes/no questions as told and keeps their texts.
class AskingPresenter : public ScriptedPresenter {
public:
    // The text is kept before the answer goes back, and the same answer is given to every question
    // until a test changes it.
    int ask(const std::string& text, unsigned, int) override
    {
        asked.push_back(text);
        return answer;
    }
    std::vector<std::string> asked;
    int answer = QlMB::IdYes;
};

// Runs the rows without windows: the hooks that would open and close diagram views only record
// their calls, and questions go to the scripted presenter. A test drives a row or the view's
// commands and then compares the records.
class DiagramRowsTest : public DiagramRowsFixture {
protected:
    void SetUp() override
    {
        DiagramRowsFixture::SetUp();
        qlSetMessagePresenter(&asking);
        ZVDiagramRowViews& views = ZVDiagramRowViews::get();
        // The side numbers are those of the view commands: 1 left, 2 right, 3 base, and 4 for the
        // merge view. The cast to the named type relies on only diagrams being passed here.
        views.openDiagramView = [this](IDObject* diagram, int side, bool show) {
            opened.emplace_back(static_cast<INObject*>(diagram)->getName(), side);
            EXPECT_TRUE(show);
        };
        views.closeDiagramView = [this](IDObject*) {
            ++closed;
            // This looks at all questions kept so far, so a test that goes through a second close
            // has to clear asking.asked first, or the expectation fails on the earlier question.
            EXPECT_TRUE(asking.asked.empty());   // the merge view goes before the question
        };
    }
    void TearDown() override
    {
        // The hooks capture this fixture and must not outlive it. The row kinds and settings are
        // shared by all tests too, so a value set by one test would otherwise reach the next.
        ZVDiagramRowViews::get() = ZVDiagramRowViews();
        ZVDiagramRowKinds::reset();
        ZVSettings::ResetForTests();
        DiagramRowsFixture::TearDown();
    }
    // The graphic-item rows shown: the filter's graphical flag set before the rows are made.
    void openShowingItems(bool threeWay, bool graphical = true)
    {
        open(shopDiagram, threeWay);
        auto selector = IDBrowserVisibleSelector::create(ZVBrowserFilter::All, nullptr);
        // The flag is set before the selector is handed over, so the view never works with the
        // selector in its other state.
        selector->setGraphical(graphical);
        view->SetSelector(std::move(selector));
    }
    void startMerge()
    {
        // The manager starts the merge first and the rows model is then told by hand; a test that
        // did only the first half would leave the model without its notification.
        comparison->manager().startMerge(false);
        view->OnMergeStarted();
    }
    IBrNode* diagramRow() { return rowOf(itemAt("Shop/D")); }
    IBrNode* folderRow()
    {
        // Gives the first folder among the diagram row's children, or null when there is none,
        // which is what the test with the flag off expects. The row stays owned by its parent, so
        // look it up again after another open.
        for (const auto& child : diagramRow()->getChildren())
            if (dynamic_cast<IBrFolder*>(child.get())) return child.get();
        return nullptr;
    }
    IBrNode* itemRow(const std::string& name)
    {
        IBrNode* folder = folderRow();
        if (!folder) return nullptr;
        // Only the folder's direct children are searched. A nested item such as "ops" is therefore
        // not found and gives null.
        for (const auto& child : folder->getChildren())
            if (child->getName() == name) return child.get();
        return nullptr;
    }
    std::vector<int> openedSides()
    {
        std::vector<int> sides;
        // The names are dropped but the order of the calls is kept, so a comparison with {4, 1, 2}
        // checks the order of opening as well as the sides.
        for (const auto& [name, side] : opened) sides.push_back(side);
        return sides;
    }

    AskingPresenter asking;
    // Diagram name and side of each opening. Tests clear it between commands to see one command's
    // openings alone.
    std::vector<std::pair<std::string, int>> opened;
    int closed = 0;
};

TEST_F(DiagramRowsTest, DiagramNodesGetDiagramRows)
{
    open(shopDiagram, false);
    EXPECT_TRUE(dynamic_cast<IBrDiagramDouble*>(diagramRow()));
    EXPECT_TRUE(dynamic_cast<IBrDiagramSingle*>(rowOf(itemAt("Shop/Sketch"))));
    EXPECT_TRUE(dynamic_cast<IBrDiagramHoldingNode*>(diagramRow()));
    // Without the diagram rows the browser makes plain rows.
    IBrNodeFactory::removeMakers();
    // The comparison is opened again so that its rows are made without the makers. The next test's
    // SetUp installs them anew.
    open(shopDiagram, false);
    // The exact type is compared because a dynamic_cast to the plain row would also accept a class
    // derived from it.
    EXPECT_EQ(typeid(*diagramRow()), typeid(IBrDouble));
}

TEST_F(DiagramRowsTest, TheGraphicsFolderIsThereOnlyWhileTheGraphicalFlagIsSet)
{
    openShowingItems(false, false);
    EXPECT_EQ(folderRow(), nullptr);
    EXPECT_EQ(childNames(itemAt("Shop/D")), std::vector<std::string>{"note"});

    // Counted while the comparison without the graphical flag is open. The same model opened with
    // the flag must hold more rows, as the folder and its items come on top.
    const std::size_t before = IBrNode::liveRows();
    openShowingItems(false, true);
    IBrNode* folder = folderRow();
    ASSERT_TRUE(folder);
    EXPECT_EQ(folder->getText(), " Graphical Elements");
    EXPECT_EQ(childNames(itemAt("Shop/D")), (std::vector<std::string>{" Graphical Elements", "note"}));
    // Two, not three: A's pair and the right's B. The compartment "ops" belongs under A's row.
    ASSERT_EQ(folder->getChildren().size(), 2u);
    EXPECT_TRUE(dynamic_cast<IBrCGIObjectDouble*>(itemRow("A")));
    auto* onlyRight = dynamic_cast<IBrCGIObjectSingle*>(itemRow("B"));
    ASSERT_TRUE(onlyRight);
    // Here the right is 1, as sides count from zero; in the view numbers kept by openedSides the
    // right is 2.
    EXPECT_EQ(onlyRight->getSide(), 1u);
    EXPECT_GT(IBrNode::liveRows(), before);
}

TEST_F(DiagramRowsTest, ANestedItemRowStandsUnderItsItemRowNotInTheFolder)
{
    openShowingItems(false);
    IBrNode* box = itemRow("A");
    ASSERT_TRUE(box);
    box->expand();
    std::vector<std::string> items;   // besides the item rows, the box has the row of its reference
    for (const auto& child : box->getChildren())
        if (dynamic_cast<IBrCGIObject*>(child.get())) items.push_back(child->getName());
    EXPECT_EQ(items, std::vector<std::string>{"ops"});
    // Since itemRow looks only at the folder's direct children, null here shows that "ops" was not
    // put there a second time.
    EXPECT_EQ(itemRow("ops"), nullptr);
}

TEST_F(DiagramRowsTest, ARefusedItemRowIsDroppedWithoutAParentThatGathersItems)
{
    openShowingItems(false);
    IBrNode* box = itemRow("A");
    ASSERT_TRUE(box);
    // Taken before the extra row is made, so an equal count at the end means that exactly this row
    // has gone again.
    const std::size_t before = IBrNode::liveRows();
    std::unique_ptr<IBrNode> again = IBrNodeFactory::createNode(view.get(), box->getTreeNode());
    ASSERT_TRUE(dynamic_cast<IBrCGIObjectDouble*>(again.get()));
    // attachTo is called on the row whose ownership it receives, and the unique_ptr is moved from
    // in that call, hence the separate pointer. After the refusal the row is gone and raw must not
    // be used.
    IBrNode* raw = again.get();
    raw->attachTo(rowOf(itemAt("Shop")), std::move(again));   // a package row gathers no items
    EXPECT_EQ(IBrNode::liveRows(), before);
}

// State images of the item rows: right-only B and the changed pair A.
TEST_F(DiagramRowsTest, ItemMarksInTwoAndThreeWayFollowShowZVMarksInBaseAwareMode)
{
    openShowingItems(false);
    EXPECT_EQ(itemRow("B")->getStateIcon(), ZVProductIcon::RightOnly);
    EXPECT_EQ(itemRow("A")->getStateIcon(), ZVProductIcon::BothSides);
    startMerge();
    // The decision is set on the tree node itself, because an item row's takeFrom refuses
    // decisions from the browser.
    itemRow("B")->getTreeNode()->setDecision(enumZVMergeSide::TakeRight, false);
    itemRow("A")->getTreeNode()->setDecision(enumZVMergeSide::TakeLeft, false);
    EXPECT_EQ(itemRow("B")->getStateIcon(), ZVProductIcon::RightOnlyResolved);
    EXPECT_EQ(itemRow("A")->getStateIcon(), ZVProductIcon::BothSidesResolved);

    openShowingItems(true);
    // With a base and the setting not switched on, neither the one-sided item nor the changed pair
    // has a state image.
    EXPECT_EQ(itemRow("B")->getStateIcon(), 0);
    EXPECT_EQ(itemRow("A")->getStateIcon(), 0);
    ZVSettingsAccess::writeGeneralProfileString("ShowZVMarksInBaseAwareMode", "TRUE");
    // Writing the profile string is followed by loading the settings, and the rows then give their
    // marks without the comparison being opened again: the image is worked out when it is asked
    // for.
    ZVSettings::Load(nullptr);
    EXPECT_EQ(itemRow("B")->getStateIcon(), ZVProductIcon::RightOnly);
    EXPECT_EQ(itemRow("A")->getStateIcon(), ZVProductIcon::BothSides);
}

TEST_F(DiagramRowsTest, ItemTextsTakePlusAndMinusOnlyWhileDecidable)
{
    openShowingItems(false);
    EXPECT_EQ(itemRow("A")->getText(), "A");
    EXPECT_EQ(itemRow("B")->getText(), "B");
    startMerge();
    // No decision has been set on A yet; the start of the merge alone brings the plus.
    EXPECT_EQ(itemRow("A")->getText(), "+A");
    IZVTreeNode* b = itemRow("B")->getTreeNode();
    b->setDecision(enumZVMergeSide::TakeLeft, false);   // not the right-only item's side: excluded
    // The first expectation ties the sign to isIncluded, the second fixes the outcome: taking the
    // left leaves out an item that only the right has, so the text is "-B".
    EXPECT_EQ(itemRow("B")->getText(), std::string(b->isIncluded() ? "+" : "-") + "B");
    EXPECT_EQ(itemRow("B")->getText(), "-B");
    b->setDecision(enumZVMergeSide::TakeRight, false);
    EXPECT_EQ(itemRow("B")->getText(), "+B");
    // The graphic items take no browser decision.
    EXPECT_FALSE(itemRow("A")->takeFrom(enumZVMergeSide::TakeRight));

    openShowingItems(true);   // base-aware without marks: no prefixes
    startMerge();
    EXPECT_EQ(itemRow("A")->getText(), "A");
    EXPECT_EQ(itemRow("B")->getText(), "B");
}

struct MenuCase {
    bool threeWay;
    bool stub;
    std::vector<std::string> head;   // the menu's items up to the browser's own
};

TEST_F(DiagramRowsTest, DiagramMenusWithAndWithoutBaseAndInAStubUnit)
{
    const std::string all = "View all diagrams", left = "View left diagram", right = "View right diagram",
                      base = "View base diagram", merge = "Merge graphically";
    // With a base the expected head has no entries for taking a side. With both units not loaded
    // the view and merge entries go, while the two take entries remain.
    const MenuCase cases[] = {
        {false, false, {all, left, right, "-", merge, "-", "Take from Right\tCtrl+R", "Take from Left\tCtrl+L", "-"}},
        {true, false, {all, left, right, base, "-", merge, "-"}},
        {false, true, {"Take from Right\tCtrl+R", "Take from Left\tCtrl+L", "-"}},
    };
    for (const MenuCase& c : cases) {
        open(shopDiagram, c.threeWay);
        startMerge();
        IBrNode* row = diagramRow();
        ASSERT_TRUE(row);
        auto* pair = dynamic_cast<IZVTNDouble*>(row->getTreeNode());
        // The flag is written in every case, set for the stub case and cleared for the others. The
        // pair's left and right elements both get it.
        for (IDObject* side : {pair->getLeftElement(), pair->getRightElement()})
            side->setFlag(UnitFlags::NotLoaded, c.stub);
        const std::vector<std::string> menu = menuOf(row);
        // Only the head is compared, since the browser's own entries follow it. This check comes
        // first so that the copy below cannot run past the menu's end.
        ASSERT_GE(menu.size(), c.head.size());
        EXPECT_EQ(std::vector<std::string>(menu.begin(), menu.begin() + std::ptrdiff_t(c.head.size())), c.head)
            << c.threeWay << c.stub;
        // Counted over the whole menu, so a merge entry further down than the head would be
        // noticed too.
        EXPECT_EQ(std::count(menu.begin(), menu.end(), merge), c.stub ? 0 : 1);
    }
    // Before Start merge no graphical merge is offered.
    open(shopDiagram, false);
    // Until the merge is started, the separator after the view entries leads straight to the
    // browser's own "Browse from Here"; afterwards the merge entry stands between them.
    const std::vector<std::string> before = menuOf(diagramRow());
    EXPECT_EQ(std::vector<std::string>(before.begin(), before.begin() + 5),
              (std::vector<std::string>{all, left, right, "-", "Browse from Here"}));
    // The one-sided diagram: "View diagram", unless its unit is not loaded.
    IBrNode* sketch = rowOf(itemAt("Shop/Sketch"));
    ASSERT_TRUE(sketch);
    EXPECT_EQ(menuOf(sketch)[0], "View diagram");
    // The menu is built afresh by each menuOf call, so the flag shows in the next one without
    // reopening the comparison.
    dynamic_cast<IZVTNSingle*>(sketch->getTreeNode())->getObject()->setFlag(UnitFlags::NotLoaded, true);
    EXPECT_EQ(menuOf(sketch)[0], "Browse from Here");
}

TEST_F(DiagramRowsTest, ViewCommandsOpenTheSidesAskedForAndABaseOnlyWithOne)
{
    open(shopDiagram, false);
    // A view command acts on the selected row, so each part of the test selects its diagram first.
    select(itemAt("Shop/D"));
    EXPECT_TRUE(view->OnCommand(ID_ZV_VIEW_ALL_DIAGRAMS));
    EXPECT_EQ(openedSides(), (std::vector<int>{1, 2}));
    opened.clear();
    // A two-way comparison has no base diagram, and the command then opens nothing.
    view->OnCommand(ID_ZV_VIEW_BASE_DIAGRAM);
    EXPECT_TRUE(opened.empty());

    open(shopDiagram, true);
    select(itemAt("Shop/D"));
    view->OnCommand(ID_ZV_VIEW_ALL_DIAGRAMS);
    EXPECT_EQ(openedSides(), (std::vector<int>{1, 2, 3}));
    opened.clear();
    // The three single commands together give the same record as "View all diagrams" above, each
    // adding its own side.
    for (unsigned id : {ID_ZV_VIEW_LEFT_DIAGRAM, ID_ZV_VIEW_RIGHT_DIAGRAM, ID_ZV_VIEW_BASE_DIAGRAM}) view->OnCommand(id);
    EXPECT_EQ(openedSides(), (std::vector<int>{1, 2, 3}));
    for (const auto& [name, side] : opened) EXPECT_EQ(name, "D");

    // A one-sided diagram from the right opens as a left view; a pair's command does nothing there.
    opened.clear();
    select(itemAt("Shop/Sketch"));
    view->OnCommand(ID_ZV_VIEW_ALL_DIAGRAMS);
    EXPECT_TRUE(opened.empty());
    view->OnCommand(ID_ZV_VIEW_DIAGRAM);
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0], (std::pair<std::string, int>{"Sketch", 1}));
}

TEST_F(DiagramRowsTest, OpenedViewsAreMarkedByTheDiagramsMarkerWithCoupledScrolling)
{
    open(shopDiagram, true);
    std::vector<IZVDiagramMarker*> connected;
    // The hook refers to a local list, so it may be called only during this test; TearDown
    // replaces the hooks.
    ZVDiagramRowViews::get().connectViewPortSynchronizer = [&connected](IZVDiagramMarker* m) {
        connected.push_back(m);
    };
    MarkerEnvironment env;
    auto* row = dynamic_cast<IBrDiagramDouble*>(diagramRow());
    // Only the first argument is true, and only the left view, side 1, is expected to open.
    row->openDiagramViews(true, false, false);
    EXPECT_EQ(env.asked, std::vector<IZVTreeNode*>{row->getTreeNode()});
    EXPECT_EQ(connected, std::vector<IZVDiagramMarker*>{&env.marker});
    EXPECT_EQ(env.marker.marks, (std::vector<std::pair<bool, bool>>{{false, false}}));
    // The views open first, then the marker marks them.
    EXPECT_EQ(openedSides(), std::vector<int>{1});
}

TEST_F(DiagramRowsTest, AnExcludedOneSidedItemShowsTheEmptyAttributeDialog)
{
    openShowingItems(false);
    // What the pane was last asked to show after the row's showAttributes.
    const auto shown = [this] {
        itemRow("B")->showAttributes();
        // The made-up address stands for "the pane was never asked", which must differ from null
        // because null is the expected request for an excluded item. It is only compared, never
        // followed.
        return host.attributes.empty() ? reinterpret_cast<IBrNode*>(1) : host.attributes.back();
    };
    EXPECT_EQ(shown(), itemRow("B"));
    startMerge();
    itemRow("B")->getTreeNode()->setDecision(enumZVMergeSide::TakeLeft, false);
    EXPECT_EQ(shown(), nullptr);
    itemRow("B")->getTreeNode()->setDecision(enumZVMergeSide::TakeRight, false);
    EXPECT_EQ(shown(), itemRow("B"));
}

TEST_F(DiagramRowsTest, MergeGraphicallyTwiceWritesOneLogLineAndReopensTheMergeView)
{
    open(shopDiagram, false);
    startMerge();
    select(itemAt("Shop/D"));
    auto* row = dynamic_cast<IBrDiagramDouble*>(diagramRow());
    ASSERT_TRUE(row);
    // The first round merges the diagram, the second finds it merged already. The records are
    // cleared in each round so that the reopening is checked by itself, while the writer's calls
    // add up over both.
    for (int round = 0; round < 2; ++round) {
        opened.clear();
        host.attributes.clear();
        view->OnCommand(ID_ZV_MERGE_GRAPHICALLY);
        // The merge view comes first, then left and right; there is no side 3 because the
        // comparison has no base.
        EXPECT_EQ(openedSides(), (std::vector<int>{4, 1, 2})) << round;
        // Shown again by the update of the views that follows the merge.
        ASSERT_FALSE(host.attributes.empty());
        for (IBrNode* shown : host.attributes) EXPECT_EQ(shown, row);
    }
    const auto logged = std::count_if(writer.calls().begin(), writer.calls().end(), [](const auto& call) {
        return call.entry == RecordingReportWriter::Entry::GraphicalMerge;
    });
    EXPECT_EQ(logged, 1);
    auto* diagram = dynamic_cast<IZVDiagramAbsDouble*>(row->getTreeNode());
    EXPECT_TRUE(diagram->isMergedGraphically());
    EXPECT_EQ(opened[0].first, "D");
}

TEST_F(DiagramRowsTest, MergeGraphicallyNeedsStartMerge)
{
    open(shopDiagram, true);
    auto* row = dynamic_cast<IBrDiagramDouble*>(diagramRow());
    // The refusal leaves no trace: no view is opened and nothing is written to the report.
    EXPECT_FALSE(row->mergeGraphically());
    EXPECT_TRUE(opened.empty());
    EXPECT_TRUE(writer.calls().empty());
}

TEST_F(DiagramRowsTest, ADecisionOnAGraphicallyMergedDiagramAsks29021AndNoKeepsIt)
{
    open(shopDiagram, true);
    startMerge();
    auto* row = dynamic_cast<IBrDiagramDouble*>(diagramRow());
    auto* diagram = dynamic_cast<IZVDiagramAbsDouble*>(row->getTreeNode());
    ASSERT_TRUE(row->mergeGraphically());
    // Read after the graphical merge, as this is the decision that answering No has to keep.
    const enumZVMergeSide before = diagram->getMergeDecision();

    asking.answer = QlMB::IdNo;
    EXPECT_FALSE(row->takeFrom(enumZVMergeSide::TakeRight));
    ASSERT_EQ(asking.asked.size(), 1u);
    EXPECT_EQ(asking.asked[0], ZVStringTable::get(29021));
    // The merge view has been closed even though the answer was No, since closing comes before the
    // question. The decision and the graphical merge themselves stay.
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(diagram->getMergeDecision(), before);
    EXPECT_TRUE(diagram->isMergedGraphically());

    // Needed for the close hook, which expects no question to have been asked when the view goes.
    asking.asked.clear();
    asking.answer = QlMB::IdYes;
    EXPECT_TRUE(row->takeFrom(enumZVMergeSide::TakeRight));
    EXPECT_EQ(asking.asked.size(), 1u);
    EXPECT_FALSE(diagram->isMergedGraphically());
    EXPECT_EQ(diagram->getMergeDecision(), enumZVMergeSide::TakeRight);
    // Not merged graphically any more: no question, no view to close.
    asking.asked.clear();
    EXPECT_TRUE(row->takeFrom(enumZVMergeSide::TakeLeft));
    EXPECT_TRUE(asking.asked.empty());
    // One close for the answer No and one for Yes; the last decision adds none.
    EXPECT_EQ(closed, 2);
}

TEST_F(DiagramRowsTest, ABaseAwareGraphicallyMergedDiagramShowsTheManualMergeIcon)
{
    open(shopDiagram, true);
    startMerge();
    auto* row = dynamic_cast<IBrDiagramDouble*>(diagramRow());
    ASSERT_TRUE(row->mergeGraphically());
    CSuperGridItemInfo info;
    row->fillRow(&info);
    EXPECT_EQ(info.GetCellImage(1), int(ZVBrowserIcon::MergedManually));
}

TEST_F(DiagramRowsTest, AGraphicallyMergedDiagramStillAcceptsBrowserDecisions)
{
    open(shopDiagram, false);
    startMerge();
    auto* row = dynamic_cast<IBrDiagramDouble*>(diagramRow());
    ASSERT_TRUE(row->mergeGraphically());
    // The node no longer counts as resolvable after the graphical merge, yet its row must go on
    // accepting a side. The row's answer therefore cannot rest on the node's alone.
    EXPECT_FALSE(row->getTreeNode()->isResolvable());
    EXPECT_TRUE(row->acceptsBrowserDecision());
    const std::vector<std::string> menu = menuOf(row);
    EXPECT_EQ(std::count(menu.begin(), menu.end(), "Take from Left\tCtrl+L"), 1);
}

TEST_F(DiagramRowsTest, AnEqualDiagramOffersTheSidesOnlyOnceMergedGraphically)
{
    // The side is ignored, so both models come out alike and the diagram pair is equal. The box
    // shows no model element.
    open(
        [](ModelBuilder& b, ModelSide) {
            auto* chart = b.make<CGIClassChart>(b.make<IDiagram>(b.package("Shop"), "D"));
            diagramtest::box(b, chart, nullptr, "0,0,10,10", diagramtest::fixedId(1))->setName("Box");
        },
        false);
    startMerge();
    auto* row = dynamic_cast<IBrDiagramDouble*>(diagramRow());
    ASSERT_TRUE(row);
    ASSERT_TRUE(row->isEqual());
    const auto takes = [row] {
        const std::vector<std::string> menu = menuOf(row);
        return std::count(menu.begin(), menu.end(), "Take from Right\tCtrl+R");
    };
    // An equal diagram has nothing to choose between until the graphical merge; the same lambda
    // then finds the entry because it builds the menu again.
    EXPECT_EQ(takes(), 0);
    ASSERT_TRUE(row->mergeGraphically());
    EXPECT_EQ(takes(), 1);
}

// A note the diagram owns follows its diagram unless it is an interaction's element (or a static
// reaction, which always takes its own decision).
TEST_F(DiagramRowsTest, DiagramOwnedElementsDecideOnlyAsInteractionElementsOrStaticReactions)
{
    struct Case {
        ZVDiagramRowKinds::Test interaction;
        ZVDiagramRowKinds::Test staticReaction;
        bool accepts;
        bool takes;
    };
    // Says yes for every node, so the kind under test covers the note whatever else is asked
    // about.
    const ZVDiagramRowKinds::Test yes = [](IZVTreeNode*) { return true; };
    // The two answers can differ: a static reaction does not accept the browser's decision by its
    // own report, yet takeFrom succeeds on it. An interaction's element does both, a plain note
    // neither.
    const Case cases[] = {{nullptr, nullptr, false, false}, {yes, nullptr, true, true}, {nullptr, yes, false, true}};
    for (const Case& c : cases) {
        // Both tests are assigned in every round, null included, so the previous case's function
        // does not linger. They are set before the comparison is opened, and reopening also starts
        // the note without an earlier decision.
        ZVDiagramRowKinds::get().isCollaborationAggregate = c.interaction;
        ZVDiagramRowKinds::get().isStaticReaction = c.staticReaction;
        open(shopDiagram, false);
        startMerge();
        IBrNode* note = rowOf(itemAt("Shop/D/note"));
        ASSERT_TRUE(dynamic_cast<IBrDiagramAggregateDouble*>(note));
        EXPECT_EQ(note->acceptsBrowserDecision(), c.accepts);
        EXPECT_EQ(note->takeFrom(enumZVMergeSide::TakeRight), c.takes);
    }
}

} // namespace

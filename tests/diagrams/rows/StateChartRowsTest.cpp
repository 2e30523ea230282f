// Statechart rows: their factory rules, menus and decisions.
#include "tests/diagrams/rows/DiagramRowsFixture.h"

#include <algorithm>
#include <typeinfo>

#include "gemdi/browser/rows/IBrDouble.h"
#include "gemdi/browser/rows/IBrSingle.h"
#include "gemdi/diagrams/rows/IBrStateChartDouble.h"
#include "gemdi/diagrams/rows/IBrStateChartSingle.h"
#include "gemdi/browser/rows/ZVBrowserContext.h"
#include "gemdi/browser/rows/ZVStateChartQueries.h"
#include "gemdi/engine/tree/IZVTNDouble.h"
#include "gemdi/engine/tree/IZVTNSingle.h"
#include "platform/repository/INObject.h"
#include "platform/repository/QlCast.h"
#include "platform/repository/Metaclasses.h"
#include "platform/util/IQlMessagePresenter.h"
#include "platform/util/QlNotify.h"
#include "gemdi/engine/tree/IZVFactory.h"
#include "gemdi/nodes/IZVStateChartDouble.h"
#include "gemdi/nodes/ZVStatechartNodes.h"
#include "gemdi/engine/manager/CZeltaVineManager.h"

namespace {

// P/A owns "Lifecycle" (changed on the left), P/B owns "Draft" on the left only, and "Inner" is a
// statechart nested in a state of Lifecycle on the left only.
void statechartModel(ModelBuilder& b, ModelSide side)
{
    ISubsystem* p = b.package("P");
    IClass* a = b.cls(p, "A");
    IStateChart* lifecycle = b.statechart(a, "Lifecycle");
    // Open exists on both sides, so Inner, added below it on the left, is the nested difference.
    IState* open = b.state(lifecycle, "Open");
    // The differing description gives Lifecycle a change of its own, apart from its contents.
    ModelBuilder::describe(lifecycle, side == ModelSide::Left ? "changed" : "plain");
    // Class B is made on both sides, so Draft is a one-sided child below a paired parent.
    IClass* c = b.cls(p, "B");
    if (side == ModelSide::Left) {
        b.statechart(c, "Draft");
        b.make<IStateChart>(open, "Inner");
    }
}

// Extends the diagram row fixture for tests that may replace the inclusion test. That hook is
// static and would carry over into the next test, so it is cleared here before the base fixture
// tears down.
class StateChartRowsTest : public DiagramRowsFixture {
protected:
    void TearDown() override
    {
        ZVStateChartQueries::setInclusionTest(nullptr);
        DiagramRowsFixture::TearDown();
    }
};

TEST_F(StateChartRowsTest, StatechartRowsComeOnlyWithTheDiagramRows)
{
    open(statechartModel, false);
    ASSERT_TRUE(itemAt("P/A/Lifecycle"));
    // Lifecycle exists on both sides and gets the double row; Draft exists on the left alone and
    // gets the single row.
    EXPECT_TRUE(dynamic_cast<IBrStateChartDouble*>(rowOf(itemAt("P/A/Lifecycle"))));
    EXPECT_TRUE(dynamic_cast<IBrStateChartSingle*>(rowOf(itemAt("P/B/Draft"))));
    // typeid demands the exact class, where a dynamic_cast would also accept a row derived from
    // it.
    EXPECT_EQ(typeid(*rowOf(itemAt("P/A"))), typeid(IBrDouble));
    // The browser keeps no statechart row of its own.
    IBrNodeFactory::removeMakers();
    open(statechartModel, false);
    EXPECT_EQ(typeid(*rowOf(itemAt("P/A/Lifecycle"))), typeid(IBrDouble));
    EXPECT_EQ(typeid(*rowOf(itemAt("P/B/Draft"))), typeid(IBrSingle));
    // The rows on display were made without the diagram makers, so the model is opened once more
    // after they are installed.
    installDiagramRows();
    open(statechartModel, false);
    EXPECT_TRUE(dynamic_cast<IBrStateChartDouble*>(rowOf(itemAt("P/A/Lifecycle"))));
}

TEST_F(StateChartRowsTest, MenusLeadWithTheDiagramCommandsAndOfferTakeFromBaseWithABase)
{
    open(statechartModel, true);
    // The manager starts the merge first, then the view is told, so that the menus and command
    // states read below reflect a merge under way.
    comparison->manager().startMerge(false);
    view->OnMergeStarted();
    CSuperGridTreeItem* lifecycle = itemAt("P/A/Lifecycle");
    ASSERT_TRUE(lifecycle);
    const std::vector<std::string> pair = menuOf(rowOf(lifecycle));
    // Guards the begin() + 6 below, which would run past the end of a shorter menu.
    ASSERT_GE(pair.size(), 6u);
    // Separators count as entries: one command, a separator, three take items and another
    // separator make six. The text after the tab is the shortcut.
    EXPECT_EQ(std::vector<std::string>(pair.begin(), pair.begin() + 6),
              (std::vector<std::string>{"View all diagrams", "-", "Take from Right\tCtrl+R", "Take from Left\tCtrl+L",
                                        "Take from Base", "-"}));
    // enabled takes a command id and no row, so the row in question has to be selected first.
    select(lifecycle);
    EXPECT_TRUE(enabled(ID_ZV_TAKE_FROM_BASE));
    // A plain pair row never offers the base.
    select(itemAt("P/A"));
    EXPECT_FALSE(enabled(ID_ZV_TAKE_FROM_BASE));

    // Draft has no counterpart to take from, so its menu offers inclusion and exclusion in place
    // of the take items.
    const std::vector<std::string> single = menuOf(rowOf(itemAt("P/B/Draft")));
    ASSERT_GE(single.size(), 5u);
    EXPECT_EQ(std::vector<std::string>(single.begin(), single.begin() + 5),
              (std::vector<std::string>{"View diagram", "-", "Include in Merge", "Exclude from Merge", "-"}));
}

// Only the left CarDrive inherits from Drive: a graphical merge would be refused with a message.
void inheritingOnTheLeft(ModelBuilder& b, ModelSide side)
{
    ISubsystem* p = b.package("P");
    IStateChart* drive = b.statechart(b.cls(p, "Vehicle"), "Drive");
    b.state(drive, "Parked");
    IStateChart* carDrive = b.statechart(b.cls(p, "Car"), "CarDrive");
    // The differing state names give CarDrive a difference in content as well as in inheritance.
    b.state(carDrive, side == ModelSide::Left ? "Moving" : "Cruising");
    if (side == ModelSide::Left) carDrive->setRef("inheritsFrom", drive);
}

TEST_F(StateChartRowsTest, BuildingTheMenuOfARefusedStatechartShowsNoBox)
{
    // Must come before open, because the tree nodes are made there. The cast to
    // IZVStateChartDouble further down confirms that the makers were used.
    registerStatechartNodes();
    // A destructor does the cleanup so that it also runs when an ASSERT returns early; otherwise
    // later tests would build their trees with these makers.
    struct Uninstall {
        ~Uninstall()
        {
            IZVFactory::installNodeMakers(ZVNodeKind::StateChart, nullptr, nullptr);
            IZVFactory::installStatechartNodeMaker(nullptr);
        }
    } uninstall;
    open(inheritingOnTheLeft, false);
    comparison->manager().startMerge(false);
    view->OnMergeStarted();
    CSuperGridTreeItem* carDrive = itemAt("P/Car/CarDrive");
    ASSERT_TRUE(carDrive);
    IZVTreeNode* node = rowOf(carDrive)->getTreeNode();
    ASSERT_TRUE(dynamic_cast<IZVStateChartDouble*>(node)) << typeid(*node).name();
    // Confirms that the merge has begun, so the missing menu item below cannot be explained by a
    // merge that never started.
    ASSERT_TRUE(CZeltaVineManager::getGlobal() && CZeltaVineManager::getGlobal()->testStateFlags(ZVManagerFlag::MergeStarted));
    // Every box the program would show, told or asked.
    struct Boxes : IQlMessagePresenter {
        void notify(const std::string& text, int) override { shown.push_back(text); }
        // Answers OK, so code that asks would carry on as if the user had agreed, and the question
        // is still recorded.
        int ask(const std::string& text, unsigned, int) override
        {
            shown.push_back(text);
            return QlMB::IdOK;
        }
        QlOneTimeReply askOneTime(const QlOneTimeRequest& request) override
        {
            shown.push_back(request.text);
            return {};
        }
        std::vector<std::string> shown;
    } boxes;
    // Takes the place of the fixture's presenter while the menus are built. The loop uses EXPECT
    // and not ASSERT, so a failure there still reaches the line that puts the presenter back
    // before boxes goes out of scope.
    qlSetMessagePresenter(&boxes);
    // Builds the menu three times, so a box that appears only on a repeated build is caught too.
    for (int click = 0; click < 3; ++click) {
        const std::vector<std::string> menu = menuOf(rowOf(carDrive));
        EXPECT_EQ(std::count(menu.begin(), menu.end(), "Merge graphically"), 0);
    }
    qlSetMessagePresenter(&presenter);
    // The message after << is evaluated only on failure, when shown has at least one entry, so
    // front() is never called on an empty vector.
    EXPECT_TRUE(boxes.shown.empty()) << boxes.shown.front();
}

TEST_F(StateChartRowsTest, TwoWayPairRowsHaveNoBaseToTake)
{
    open(statechartModel, false);
    comparison->manager().startMerge(false);
    view->OnMergeStarted();
    select(itemAt("P/A/Lifecycle"));
    EXPECT_FALSE(enabled(ID_ZV_TAKE_FROM_BASE));
    const std::vector<std::string> pair = menuOf(rowOf(itemAt("P/A/Lifecycle")));
    // Counts over the whole menu, so the item may not turn up at a later position either.
    EXPECT_EQ(std::count(pair.begin(), pair.end(), "Take from Base"), 0);
}

TEST_F(StateChartRowsTest, AnInclusionThatWouldClashIsRefusedWith47108AndLogsNothing)
{
    open(statechartModel, false);
    comparison->manager().startMerge(false);
    view->OnMergeStarted();
    // Refuses whatever node it is asked about, which forces the clash without a model that really
    // has one.
    ZVStateChartQueries::setInclusionTest([](IZVTreeNode*) { return false; });
    CSuperGridTreeItem* draft = itemAt("P/B/Draft");
    IZVTreeNode* node = rowOf(draft)->getTreeNode();
    // Kept from before the command, so the later check shows that the refusal left the decision as
    // it was.
    const bool included = node->isIncluded();
    select(draft);
    view->OnCommand(ID_ZV_INCLUDE_IN_MERGE);
    ASSERT_EQ(presenter.notices.size(), 1u);
    EXPECT_EQ(presenter.notices[0], "Could not add this Draft to merge, because it would conflict with existing "
                                    "Statechart or Activity Diagram.");
    EXPECT_TRUE(writer.calls().empty());
    EXPECT_EQ(node->isIncluded(), included);
    // Excluding is no inclusion: the test is not asked.
    view->OnCommand(ID_ZV_EXCLUDE_FROM_MERGE);
    EXPECT_EQ(presenter.notices.size(), 1u);
    // The calls add up over the test: none after the refusal, one with a false flag after the
    // exclusion, two after the inclusion that is let through.
    ASSERT_EQ(writer.calls().size(), 1u);
    EXPECT_FALSE(writer.calls()[0].flag);

    // A null test removes the refusal, and the same command on the same selected row now succeeds
    // without a new notice.
    ZVStateChartQueries::setInclusionTest(nullptr);
    view->OnCommand(ID_ZV_INCLUDE_IN_MERGE);
    EXPECT_EQ(presenter.notices.size(), 1u);
    ASSERT_EQ(writer.calls().size(), 2u);
    EXPECT_TRUE(writer.calls()[1].flag);
}

TEST_F(StateChartRowsTest, AStatechartInsideAnotherTakesNoDecisionOfItsOwn)
{
    open(statechartModel, false);
    comparison->manager().startMerge(false);
    view->OnMergeStarted();
    // The statechart nodes that would list it come later: the row is made over a node of its own.
    auto* lifecycle = dynamic_cast<IZVTNDouble*>(rowOf(itemAt("P/A/Lifecycle"))->getTreeNode());
    ASSERT_TRUE(lifecycle);
    IDObject* element = nullptr;
    // Walks the left element's contents with an explicit stack until Inner turns up, passing from
    // Lifecycle through Open to Inner. The type is tested before the name, because the cast to
    // INObject is made for statecharts alone.
    std::vector<IDObject*> pending{lifecycle->getLeftElement()};
    while (!pending.empty() && !element) {
        IDObject* at = pending.back();
        pending.pop_back();
        for (const auto& child : at->aggregates()) {
            if (qlIsA<IStateChart>(child.get()) && static_cast<INObject*>(child.get())->getName() == "Inner")
                element = child.get();
            pending.push_back(child.get());
        }
    }
    ASSERT_TRUE(element);
    // Lives on the stack and is declared before the row made over it, so the row is destroyed
    // first.
    IZVTNSingle node(element, 0, lifecycle, nullptr);
    // The query finds a statechart around Inner and gives null for Lifecycle, which has none
    // around it.
    EXPECT_TRUE(ZVStateChartQueries::outermostStateChart(element));
    EXPECT_FALSE(ZVStateChartQueries::outermostStateChart(lifecycle->getLeftElement()));
    std::unique_ptr<IBrNode> made = IBrNodeFactory::createNode(view.get(), &node);
    auto* row = dynamic_cast<IBrStateChartSingle*>(made.get());
    ASSERT_TRUE(row);
    // Even taking from its own side is turned down, and silently: no notice reaches the presenter.
    EXPECT_FALSE(row->takeFrom(toMergeSide(row->getTreeNode()->getSide())));
    EXPECT_TRUE(presenter.notices.empty());
    // Its menu after Start merge: the diagram item and the base menu, no inclusion items.
    const std::vector<std::string> menu = menuOf(row);
    EXPECT_EQ(menu[0], "View diagram");
    EXPECT_EQ(std::count(menu.begin(), menu.end(), "Include in Merge"), 0);
}

} // namespace

// The helper of one selected item: what it finds, what it answers and what its merge does to the
// merged sequence chart, on the compared diagram "Talk".
#include <gtest/gtest.h>

#include "gemdi/engine/manager/ZVSettingsAccess.h"
#include "platform/repository/Undoer.h"
#include "platform/util/IQlMessagePresenter.h"
#include "platform/util/QlNotify.h"
#include "tests/diagrams/gmerge/SeqMergeFixture.h"

namespace {
using namespace sdtest;

// A view of one diagram with a selection; the views open beside it are listed.
class SelectingView : public IZVMergeTargetView {
public:
    // The diagram and the selected items are plain pointers into the Talk's model, so the Talk
    // must outlive the view. In this file side 1 is left, 2 is right and 4 is the merged diagram.
    SelectingView(IDObject* diagram, int side, std::vector<CGIObject*> selected = {})
        : m_diagram(diagram), m_side(side), m_selected(std::move(selected))
    {
    }
    IDObject* GetCoreDiagram() const override { return m_diagram; }
    std::vector<CGIObject*> GetSelectedGIObjects() const override { return m_selected; }
    int getViewSide() const override { return m_side; }
    // Looks for the diagram among the views listed in m_open and answers null when none shows it.
    // The caller owns the returned wrapper, not the open view behind it, so two lookups give two
    // different pointers for the same view.
    std::unique_ptr<IZVMergeTargetView> findDiagramView(IDObject* diagram) const override
    {
        for (SelectingView* open : m_open)
            if (open->m_diagram == diagram) return std::make_unique<Forward>(*open);
        return nullptr;
    }
    void sendRefresh() override { ++refreshes; }
    void EnsureVisibility(CGIObject* item) override { shown.push_back(item); }
    void updateAllViews(int) override {}

    // Not owned. The list does not include the view itself unless a test puts it there.
    std::vector<SelectingView*> m_open;
    // Counts the calls that arrive here, directly or through a Forward, so a test can demand an
    // exact number of refreshes.
    int refreshes = 0;
    // Keeps call order and duplicates: an item shown twice is listed twice.
    std::vector<CGIObject*> shown;

private:
    // What the helper holds of an open view: calls go to it.
    class Forward : public IZVMergeTargetView {
    public:
        // Holds a reference, so the open view must live at least as long as the helper that keeps
        // this wrapper. Calls end up in the counters of the open view, where the tests read them.
        explicit Forward(SelectingView& to) : m_to(to) {}
        IDObject* GetCoreDiagram() const override { return m_to.GetCoreDiagram(); }
        std::vector<CGIObject*> GetSelectedGIObjects() const override { return m_to.GetSelectedGIObjects(); }
        int getViewSide() const override { return m_to.getViewSide(); }
        std::unique_ptr<IZVMergeTargetView> findDiagramView(IDObject* d) const override { return m_to.findDiagramView(d); }
        void sendRefresh() override { m_to.sendRefresh(); }
        void EnsureVisibility(CGIObject* item) override { m_to.EnsureVisibility(item); }
        void updateAllViews(int hint) override { m_to.updateAllViews(hint); }

    private:
        SelectingView& m_to;
    };

    IDObject* m_diagram;
    int m_side;
    std::vector<CGIObject*> m_selected;
};

// The views of a merge: left, right and the merged diagram's.
struct Views {
    SelectingView merged;
    SelectingView left;
    SelectingView right;
    // left and right keep the address of the member merged, so a Views object must stay where it
    // was built: in a copy they would still point at the first one. With mergedOpen false both
    // lists stay empty and a lookup of the merged diagram gives null.
    Views(Talk& talk, bool mergedOpen = true)
        : merged(talk.mergedDiagram(), 4), left(talk.diagram(ModelSide::Left), 1), right(talk.diagram(ModelSide::Right), 2)
    {
        if (mergedOpen) left.m_open = right.m_open = {&merged};
    }
    // The helper for a view that selects the items; the view is held by the caller.
    static CZVGraphicalMergeHelper helperFor(SelectingView& view, std::vector<CGIObject*> selected)
    {
        // The helper owns a new view with the same diagram and side, not the one passed in.
        // Refreshes sent to its own view are therefore not counted in the caller's; only those
        // sent on through m_open are.
        auto forward = std::make_unique<SelectingView>(view.GetCoreDiagram(), view.getViewSide(), std::move(selected));
        forward->m_open = view.m_open;
        return CZVGraphicalMergeHelper(std::move(forward));
    }
};

// Answers each question at once with OK or Yes, so no merge waits for a user, and keeps the texts
// so that a test can count them and compare their wording.
class Presenter : public IQlMessagePresenter {
public:
    void notify(const std::string& text, int) override { messages.push_back(text); }
    int ask(const std::string& text, unsigned, int) override
    {
        messages.push_back(text);
        return QlMB::IdOK;
    }
    QlOneTimeReply askOneTime(const QlOneTimeRequest& request) override
    {
        messages.push_back(request.text);
        return {QlOneTime::Yes, false};
    }
    std::vector<std::string> messages;
};

class GraphicalMergeHelper : public ::testing::Test {
protected:
    static void SetUpTestSuite() { install(); }
    void SetUp() override
    {
        // State left by an earlier test is dropped before this fixture's presenter is set; the
        // reverse order could drop the presenter again.
        qlResetNotifyForTests();
        qlSetMessagePresenter(&presenter);
    }
    // The presenter is a member of the fixture and dies with it, so the notification state is
    // reset while it still exists.
    void TearDown() override { qlResetNotifyForTests(); }
    Presenter presenter;
};

// Three messages between lifelines a, b and c, 2000 apart. The gap between 2000 and 4000 leaves
// room for one more message, which withM fills.
SideMsgs common()
{
    return {{"m1", "a", "b", 2000, Shape::Arrow, true},
            {"m2", "b", "c", 4000, Shape::Arrow, true},
            {"m3", "c", "a", 6000, Shape::Arrow, true}};
}

SideMsgs withM()
{
    SideMsgs msgs = common();
    // Index 1 puts M behind m1 and before m2, matching its height: 2000, 2500, 4000. Every other
    // message is the same as in common(), so M is the one difference between the sides.
    msgs.insert(msgs.begin() + 1, {"M", "b", "c", 2500, Shape::Arrow, true});
    return msgs;
}

CGIObject* item(Talk& talk, ModelSide side, const std::string& message)
{
    // The bar asks for the graphic item; tests that need the model element pass the bare name to
    // named(). The result is null when what is found is not a graphic item. It serves lifelines as
    // well as messages.
    return dynamic_cast<CGIObject*>(talk.named(side, "|" + message));
}

// A missing chart counts as empty, so a comparison of counts does not need its own null check.
std::size_t itemCount(CGIChart* chart) { return chart ? chart->GetElementList().size() : 0; }

TEST_F(GraphicalMergeHelper, TwoSelectedItemsAnswerNoAndMergeNothing)
{
    Talk talk(common(), withM(), common());
    ASSERT_NE(talk.openMerged(ModelSide::Right), nullptr);
    Views views(talk);
    // M alone could be merged, as the next test shows, so the refusals below come from the second
    // selected item.
    CZVGraphicalMergeHelper helper =
        Views::helperFor(views.left, {item(talk, ModelSide::Left, "M"), item(talk, ModelSide::Left, "m1")});
    EXPECT_EQ(helper.getItem(), nullptr);
    EXPECT_EQ(helper.getNode(), nullptr);
    EXPECT_FALSE(helper.canMerge());
    EXPECT_FALSE(helper.canMergeFromSide(1));
    EXPECT_FALSE(helper.canMergeFromSide(2));
    EXPECT_FALSE(helper.hasCounterpart());
    EXPECT_FALSE(helper.isExcludable());
    const std::size_t before = itemCount(talk.mergedChart());
    // Called although canMerge said no: merge has to hold back by itself, without a copy and
    // without a refresh.
    helper.merge(1);
    EXPECT_EQ(itemCount(talk.mergedChart()), before);
    EXPECT_EQ(talk.mergedItem("M"), nullptr);
    EXPECT_EQ(views.merged.refreshes, 0);
}

TEST_F(GraphicalMergeHelper, TheTargetIsTheOpenMergeViewOrTheMergeViewItself)
{
    Talk talk(common(), withM(), common());
    ASSERT_NE(talk.openMerged(ModelSide::Right), nullptr);
    // The merged diagram not open: nothing can be merged.
    {
        Views closed(talk, false);
        CZVGraphicalMergeHelper helper = Views::helperFor(closed.left, {item(talk, ModelSide::Left, "M")});
        // The item is recognised even with the merged diagram closed. The missing target view
        // alone makes the answers below negative.
        EXPECT_NE(helper.getNode(), nullptr);
        EXPECT_EQ(helper.getTargetView(), nullptr);
        EXPECT_FALSE(helper.canMerge());
        EXPECT_FALSE(helper.canMergeFromSide(1));
    }
    Views views(talk);
    CZVGraphicalMergeHelper fromLeft = Views::helperFor(views.left, {item(talk, ModelSide::Left, "M")});
    ASSERT_NE(fromLeft.getTargetView(), nullptr);
    // The diagrams are compared, not the views, because the target found through m_open is a fresh
    // wrapper and never the address of views.merged.
    EXPECT_EQ(fromLeft.getTargetView()->GetCoreDiagram(), talk.mergedDiagram());
    EXPECT_TRUE(fromLeft.canMerge());
    EXPECT_TRUE(fromLeft.canMergeFromSide(1));
    EXPECT_FALSE(fromLeft.canMergeFromSide(2)) << "a left-only item";
    EXPECT_FALSE(fromLeft.hasCounterpart());

    // An item selected in the merge view: that view is the target.
    CGIObject* shown = talk.mergedItem("m1");
    ASSERT_NE(shown, nullptr);
    CZVGraphicalMergeHelper inMerged = Views::helperFor(views.merged, {shown});
    // Here the addresses must match: no lookup takes place and the helper's own view is the
    // target.
    EXPECT_EQ(inMerged.getTargetView(), inMerged.getView());
    EXPECT_NE(inMerged.getNode(), nullptr);
    EXPECT_TRUE(inMerged.canMerge());
    // m1 is on all sides and in the merged chart from the start, so it has a counterpart without
    // any merge, unlike M above.
    EXPECT_TRUE(inMerged.hasCounterpart());
    EXPECT_TRUE(inMerged.isExcludable());
}

TEST_F(GraphicalMergeHelper, TakeFromLeftCopiesPlacesAndRefreshesThenExcludeRemovesWithOccurrences)
{
    Talk talk(common(), withM(), common());
    ASSERT_NE(talk.openMerged(ModelSide::Right), nullptr);
    Views views(talk);
    {
        CZVGraphicalMergeHelper helper = Views::helperFor(views.left, {item(talk, ModelSide::Left, "M")});
        // Side 1 takes the left item. The helper is gone after this block, so the checks that
        // follow read what the merge left in the chart and in the open view.
        helper.merge(1);
    }
    CGIObject* copy = talk.mergedItem("M");
    ASSERT_NE(copy, nullptr);
    EXPECT_FALSE(g_itemAlreadyInMergedChart);
    EXPECT_EQ(views.merged.refreshes, 3) << "after the copy, after the placement, at the end";
    // The copy is brought into view twice while there are three refreshes, so one of the refreshes
    // comes without it.
    EXPECT_EQ(views.merged.shown, (std::vector<CGIObject*>{copy, copy}));
    EXPECT_TRUE(talk.mergedChart()->areLayoutManagersEnabled());
    // The strict bounds prove a real placement between the neighbours. Without it M would merely
    // keep the 2500 of the left side, as the test with the new merge disabled shows.
    EXPECT_GT(talk.startY("M"), talk.endY("m1")) << "placed below m1";
    EXPECT_LT(talk.endY("M"), talk.startY("m2"));
    auto* arrow = dynamic_cast<CGIMscMessage*>(copy);
    ASSERT_NE(arrow, nullptr);
    // An arrow without both occurrences would look right in the chart, but the exclusion below
    // counts on them leaving with it.
    EXPECT_TRUE(arrow->GetSourceExec() && arrow->GetTargetExec());

    // Excluded again from the merge view: decision 0, M and its occurrences leave the chart.
    const std::size_t before = itemCount(talk.mergedChart());
    CZVGraphicalMergeHelper exclude = Views::helperFor(views.merged, {copy});
    ASSERT_TRUE(exclude.canMerge());
    ASSERT_TRUE(exclude.isExcludable());
    // Fetched before the exclusion, so that the decision is read from the very node that was
    // excluded.
    IZVCGIObject* node = exclude.getNode();
    exclude.merge(0);
    EXPECT_FALSE(node->isIncluded());
    EXPECT_FALSE(exclude.hasCounterpart());
    EXPECT_EQ(talk.mergedItem("M"), nullptr);
    // Three items go: the arrow M and its two occurrences, M.s and M.t.
    EXPECT_EQ(itemCount(talk.mergedChart()), before - 3);
    for (CGIObject* left : talk.mergedChart()->GetElementList()) {
        if (auto* shownElement = dynamic_cast<INObject*>(left->GetModelObject())) {
            // rfind with start 0 gives 0 just for names that begin with "M.": "M.s" gives 0 and
            // fails, "m1" gives npos and passes. Items without a named model element are skipped
            // by the cast.
            EXPECT_NE(shownElement->name().rfind("M.", 0), 0u) << shownElement->name();
        }
    }
}

TEST_F(GraphicalMergeHelper, WithTheNewMergeDisabledTheCopyStaysAfterOneTidyUpAndOneRefresh)
{
    Talk talk(common(), withM(), common());
    ASSERT_NE(talk.openMerged(ModelSide::Right), nullptr);
    ZVSettingsAccess::writeGeneralProfileString("DisableNewSDGraphicalMerge", "1");
    // The setting is cached on first use. Without emptying the caches, a value read by an earlier
    // test would still count.
    CZeltaVineManager::resetProcessCaches();
    ASSERT_TRUE(CZVGraphicalMergeHelper::isNewSDGraphicalMergeDisabled());
    Views views(talk);
    // Taken after the merged chart was opened, so the populations of the setup are not counted and
    // the merge itself accounts for exactly one.
    const std::uint64_t populations = talk.mergedChart()->getPopulationCount();
    CZVGraphicalMergeHelper helper = Views::helperFor(views.left, {item(talk, ModelSide::Left, "M")});
    helper.merge(1);
    ASSERT_NE(talk.mergedItem("M"), nullptr);
    EXPECT_EQ(talk.startY("M"), 2500) << "where the copy put it";
    // m2 keeps its place as well: without the new merge nothing is moved to make room for M.
    EXPECT_EQ(talk.startY("m2"), 4000);
    EXPECT_EQ(talk.mergedChart()->getPopulationCount(), populations + 1);
    EXPECT_EQ(views.merged.refreshes, 1);
    // Read once: the profile changing later does not count until the caches are emptied.
    ZVSettingsAccess::writeGeneralProfileString("DisableNewSDGraphicalMerge", nullptr);
    // The entry is gone from the profile, yet the cached answer stands.
    EXPECT_TRUE(CZVGraphicalMergeHelper::isNewSDGraphicalMergeDisabled());
    // Besides proving that the profile is read again, this leaves the new merge switched on for
    // the tests that follow.
    CZeltaVineManager::resetProcessCaches();
    EXPECT_FALSE(CZVGraphicalMergeHelper::isNewSDGraphicalMergeDisabled());
}

TEST_F(GraphicalMergeHelper, AMessageToALifelineNotInTheMergeIsRefusedWithTheLifelinesLabel)
{
    // Each case names the left messages, the message to merge and the number of the refusal text
    // expected for it. An item found on the left alone gets another text than one that also exists
    // on the right.
    struct Case {
        const char* name;
        SideMsgs left;
        const char* message;
        unsigned text;
    };
    SideMsgs leftToC = common();
    // n ends at lifeline c, which is taken out of the merged chart below, and lies under the three
    // common messages at 8000.
    leftToC.push_back({"n", "a", "c", 8000, Shape::Arrow, false});
    const Case cases[] = {{"left-only", withM(), "M", 29017}, {"pair from the left", leftToC, "n", 29019}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        presenter.messages.clear();
        SideMsgs right = common();
        // With n on the right too, the left item has a partner and the case becomes a pair; in the
        // first case the right stays without M.
        if (std::string(c.message) == "n") right.push_back({"n", "a", "c", 8000, Shape::Arrow, false});
        Talk talk(common(), c.left, right);
        ASSERT_NE(talk.openMerged(ModelSide::Right), nullptr);
        // The items show their names as their labels.
        for (ModelSide side : {ModelSide::Left, ModelSide::Right}) item(talk, side, "c")->setName("c");
        // The refusal quotes the label of the selected item, so it is set to a known text before
        // the merge.
        item(talk, ModelSide::Left, c.message)->setName(c.message);
        // Lifeline c leaves the merged diagram, with what hangs on it.
        CListGIObject gone;
        // The items are collected first and deleted together, because deleting inside the loop
        // would change the list being walked. n has to go too: it came from the right, and left in
        // the chart it would already be a counterpart.
        for (CGIObject* shown : talk.mergedChart()->GetElementList())
            if (auto* named = dynamic_cast<INObject*>(shown->GetModelObject());
                named && (named->name() == "c" || named->name() == "n"))
                gone.push_back(shown);
        talk.mergedChart()->DeleteItems(gone);
        const std::size_t before = itemCount(talk.mergedChart());
        Views views(talk);
        CZVGraphicalMergeHelper helper = Views::helperFor(views.left, {item(talk, ModelSide::Left, c.message)});
        // canMerge still says yes. The missing lifeline is found out in merge, which then has to
        // leave the chart as it was.
        ASSERT_TRUE(helper.canMerge());
        helper.merge(1);
        EXPECT_EQ(itemCount(talk.mergedChart()), before);
        EXPECT_EQ(talk.mergedItem(c.message), nullptr);
        EXPECT_FALSE(helper.hasCounterpart());
        // Asserted rather than expected, because front() on an empty list is undefined.
        ASSERT_EQ(presenter.messages.size(), 1u);
        const std::string& text = presenter.messages.front();
        EXPECT_EQ(text, IZVCGIObject::refusalText(c.text, c.message, {"c"}));
        // The refused merge must end like a successful one, with the layout managers on again and
        // the same three refreshes.
        EXPECT_TRUE(talk.mergedChart()->areLayoutManagersEnabled());
        EXPECT_EQ(views.merged.refreshes, 3);
    }
}

} // namespace

namespace {

// A state below a parent of type 0 is not excluded on its own; while it is not merged yet and
// its parent has one graphic item, the helper works on that item.
TEST_F(GraphicalMergeHelper, AStateBelowAParentOfTypeZeroStandsForThatParentsOnlyItem)
{
    Talk talk(common(), withM(), common());
    ASSERT_NE(talk.openMerged(ModelSide::Right), nullptr);
    Views views(talk);
    ZVTestManager& manager = talk.manager();
    IDObject* owner = talk.diagram(ModelSide::Left)->getOwner();
    ModelBuilder builder;
    auto* parent = builder.make<IState>(owner, "parent");
    auto* state = builder.make<IState>(owner, "state");
    state->setRef("parent", parent);
    // The selected item shows the state; the state's node is the not yet merged M's, or the
    // merged m2's; the parent's is lifeline a's, with its one graphic item.
    CGIObject* selected = item(talk, ModelSide::Left, "m1");
    // The item of m1 now shows the state, while its own node, ownItem below, is still found
    // through the item itself.
    selected->SetModelObject(state);
    auto nodeOf = [&](const std::string& name) { return manager.findNode(IZVCmpObject(talk.named(ModelSide::Left, name))); };
    IZVTreeNode* lifeline = nodeOf("a");
    ASSERT_TRUE(IZVCollaborationAggregate::fromNode(lifeline));
    // The next line takes the first node without a check, and the rule under test holds for a
    // parent with exactly one item.
    ASSERT_EQ(IZVCollaborationAggregate::fromNode(lifeline)->getGraphicNodes()->size(), 1u);
    IZVTreeNode* lifelineItem = *IZVCollaborationAggregate::fromNode(lifeline)->getGraphicNodes()->begin();
    IZVTreeNode* ownItem = manager.findNode(static_cast<IDObject*>(selected));
    // Row four below depends on m2 being merged already, so that is made certain first.
    ASSERT_TRUE(IZVCollaborationAggregate::fromNode(nodeOf("m2"))->getGraphicallyMergedElement());

    struct Case {
        const char* name;
        const char* parentType;
        const char* stateNode;   // the message whose node the state's registry entry is
        bool parentHasItem;
        IZVTreeNode* node;
        bool excludable;   // the flag; isExcludable also needs a merged item
    };
    // The third row meets all conditions: parent type 0, one item of the parent, state not merged.
    // Each other row breaks one of them, and the helper then stays on the selected item.
    const Case cases[] = {
        {"another parent type", "Or", "M", true, ownItem, true},
        {"no graphic item of the parent", "0", "M", false, ownItem, false},
        {"the parent's only item", "0", "M", true, lifelineItem, true},
        {"the state merged already", "0", "m2", true, ownItem, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        parent->setAttr("stateType", c.parentType);
        // Both entries are set anew in each round, so no row inherits the nodes of the row before.
        // A null node stands for a parent without a graphic item.
        manager.registerNode(state, nodeOf(c.stateNode));
        manager.registerNode(parent, c.parentHasItem ? lifeline : nullptr);
        CZVGraphicalMergeHelper helper = Views::helperFor(views.left, {selected});
        EXPECT_EQ(helper.getNode(), c.node);
        // Asserted first, because without a merged item isExcludable would be false whatever the
        // flag says, and the rows expecting false would prove nothing.
        ASSERT_TRUE(helper.hasCounterpart());
        EXPECT_EQ(helper.isExcludable(), c.excludable);
    }
}

} // namespace

namespace {

// Every element below the diagram with its attributes and references, in order.
std::string stateOf(const IDObject* element)
{
    // Elements are written by class and id, not by address, so two texts are equal when content
    // and order are equal, even if objects were made anew. What lies outside the given element is
    // not covered; the tests ask the helper for that.
    std::string out = element->getUsrClassName() + " " + element->getID().getGuidStr() + "\n";
    for (const SAttr& a : element->attributes()) out += "  " + attrKeyName(a.key) + "=" + a.value + "\n";
    for (const SRefList& r : element->references()) {
        out += "  >" + attrKeyName(r.key);
        for (const IHandle& h : r.handles) out += " " + h.getId().getGuidStr();
        out += "\n";
    }
    // Depth first, in the order of the aggregates, so a child put back at another position changes
    // the text.
    for (const auto& child : element->aggregates()) out += stateOf(child.get());
    return out;
}

TEST_F(GraphicalMergeHelper, UndoTakesTheWholeMergeBackAndRedoRepeatsIt)
{
    Talk talk(common(), withM(), common());
    ASSERT_NE(talk.openMerged(ModelSide::Right), nullptr);
    // Drops the steps of the setup, so the single undo below can reach nothing but the merge.
    Undoer::instance()->clearHistory();
    Views views(talk);
    const std::string before = stateOf(talk.mergedDiagram());
    CZVGraphicalMergeHelper helper = Views::helperFor(views.left, {item(talk, ModelSide::Left, "M")});
    helper.merge(1);
    ASSERT_NE(talk.mergedItem("M"), nullptr);
    const std::string after = stateOf(talk.mergedDiagram());
    // If the merge did not change the text, the comparisons after undo and redo would pass without
    // proving anything.
    ASSERT_NE(after, before);
    ASSERT_TRUE(Undoer::instance()->undo());
    EXPECT_EQ(stateOf(talk.mergedDiagram()), before);
    EXPECT_EQ(talk.mergedItem("M"), nullptr);
    EXPECT_FALSE(helper.hasCounterpart());
    ASSERT_TRUE(Undoer::instance()->redo());
    EXPECT_EQ(stateOf(talk.mergedDiagram()), after);
    // One redo was enough, so copy and placement together form a single step.
    EXPECT_FALSE(Undoer::instance()->canRedo());
    // The history belongs to a shared instance that outlives this Talk, so its steps are dropped
    // before the model goes.
    Undoer::instance()->clearHistory();
}

TEST_F(GraphicalMergeHelper, UndoAfterExcludeGivesTheChartAndTheRecordsBack)
{
    Talk talk(common(), withM(), common());
    ASSERT_NE(talk.openMerged(ModelSide::Right), nullptr);
    Views views(talk);
    CZVGraphicalMergeHelper take = Views::helperFor(views.left, {item(talk, ModelSide::Left, "M")});
    take.merge(1);
    CGIObject* copy = talk.mergedItem("M");
    ASSERT_NE(copy, nullptr);
    const std::string taken = stateOf(talk.mergedDiagram());
    // Cleared after M was taken: the undo below stops at the chart with M and does not remove M as
    // well.
    Undoer::instance()->clearHistory();

    // Excluded from the merge view: the arrow, its occurrences and the message go.
    CZVGraphicalMergeHelper exclude = Views::helperFor(views.merged, {copy});
    ASSERT_TRUE(exclude.isExcludable());
    exclude.merge(0);
    EXPECT_EQ(talk.mergedItem("M"), nullptr);
    const std::string excluded = stateOf(talk.mergedDiagram());
    // Merged elements keep the ids of the left ones, so the left ids can be searched for in the
    // merged text. The check after the loop finds M in the earlier text and shows that the search
    // works.
    for (const char* gone : {"M", "M.s", "M.t"})
        EXPECT_EQ(excluded.find(talk.named(ModelSide::Left, gone)->getID().getGuidStr()), std::string::npos) << gone;
    EXPECT_NE(taken.find(talk.named(ModelSide::Left, "M")->getID().getGuidStr()), std::string::npos);

    ASSERT_TRUE(Undoer::instance()->undo());
    EXPECT_EQ(stateOf(talk.mergedDiagram()), taken);
    // The same object must be back, not an equal new one: copy is used again in the next line.
    ASSERT_EQ(talk.mergedItem("M"), copy);
    EXPECT_TRUE(Views::helperFor(views.merged, {copy}).isExcludable()) << "the records are back";
    // take was made before the exclusion and the undo, so its answer has to follow the current
    // records and not a result kept from then.
    EXPECT_TRUE(take.hasCounterpart());

    ASSERT_TRUE(Undoer::instance()->redo());
    EXPECT_EQ(stateOf(talk.mergedDiagram()), excluded);
    EXPECT_FALSE(take.hasCounterpart());
    // Taken again after the redo: one copy.
    ASSERT_TRUE(Undoer::instance()->undo());
    // M is in the chart again at this point, so a second merge from the left must not add another
    // arrow.
    take.merge(1);
    std::size_t shown = 0;
    // The exact name leaves out M.s and M.t, and the cast to an arrow leaves out other kinds of
    // items that show M.
    for (CGIObject* i : talk.mergedChart()->GetElementList())
        if (auto* m = dynamic_cast<INObject*>(i->GetModelObject()); m && m->name() == "M" && dynamic_cast<CGIArrow*>(i))
            ++shown;
    EXPECT_EQ(shown, 1u);
    Undoer::instance()->clearHistory();
}

} // namespace

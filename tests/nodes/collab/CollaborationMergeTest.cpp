// Merging collaboration elements into a merged sequence diagram, one by one.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "gemdi/engine/manager/CZVManagerFlagGuard.h"
#include "gemdi/engine/manager/CZeltaVineManager.h"
#include "gemdi/nodes/IZVCGIObject.h"
#include "platform/repository/UnitFormat.h"
#include "tests/nodes/collab/CollaborationTestModel.h"
#include "tests/platform/util/UtilTestDir.h"

namespace {
using namespace collabtest;

// The node makers are installed once for the suite. A test that replaces them has to call
// install() again before it ends.
class CollaborationMerge : public ::testing::Test {
protected:
    static void SetUpTestSuite() { install(); }
    void SetUp() override { qlResetNotifyForTests(); }
    void TearDown() override { qlResetNotifyForTests(); }
};

// Collects every T below owner at any depth, without owner itself. Children of one owner come out
// in their order, but the stack visits the last subtree first, so the order can be relied on only
// among siblings.
template <class T> std::vector<T*> below(IDObject* owner)
{
    std::vector<T*> out;
    std::vector<IDObject*> todo{owner};
    while (!todo.empty()) {
        IDObject* o = todo.back();
        todo.pop_back();
        for (const auto& a : o->aggregates()) {
            if (auto* t = dynamic_cast<T*>(a.get())) out.push_back(t);
            todo.push_back(a.get());
        }
    }
    return out;
}

// The node of the graphic item that shows the message.
IZVCGIObject* arrowNode(IZVTreeNode* message)
{
    auto* part = IZVCollaborationAggregate::fromNode(message);
    if (!part || !part->getGraphicNodes()) return nullptr;
    // Returns in its first pass: the first listed graphic decides, and an empty list falls through
    // to null. The result is also null if that node is no IZVCGIObject.
    for (IZVTreeNode* graphic : *part->getGraphicNodes()) return dynamic_cast<IZVCGIObject*>(graphic);
    return nullptr;
}

// Lifelines a and b and a message "ping" on both sides; the right adds "pong" with its occurrences.
void pingAndRightPong(Side& s)
{
    s.role("a");
    s.role("b");
    s.lifeline("a", 0);
    s.lifeline("b", 2000);
    s.message("ping", "a", "b");
    s.arrow("ping", "a", "b", 2000);
    // Sides other than the right stop here, so "pong", its executions and its arrow are one-sided
    // and TakeLeft means leaving them out.
    if (s.side != ModelSide::Right) return;
    s.message("pong", "b", "a");
    s.executions("pong");
    s.arrow("pong", "b", "a", 4000);
}

TEST_F(CollaborationMerge, AMessageBringsItsExecutionsIntoTheMergedDiagramAndTakesThemAway)
{
    Talk talk(pingAndRightPong);
    talk.manager().startMerge(false);
    auto* diagram = dynamic_cast<IZVDiagramDouble*>(talk.diagramNode());
    ASSERT_NE(diagram, nullptr);
    // Children first, then dependencies: arrowNode below depends on the list that ties the arrow's
    // node to its message.
    diagram->buildChildren();
    talk.collectDependencies();
    IDObject* merged = diagram->openMergedDiagram();
    ASSERT_NE(merged, nullptr);
    // Walks the merged diagram again on each call, so the same lambda shows its state before the
    // merge, after it and after the removal.
    auto messagesIn = [&] {
        std::vector<std::string> names;
        for (IMessage* m : below<IMessage>(merged)) names.push_back(m->name());
        return names;
    };
    ASSERT_EQ(messagesIn(), std::vector<std::string>{"ping"}) << "the left side's diagram";
    EXPECT_TRUE(below<IExecutionOccurrence>(merged).empty());

    IZVTreeNode* pong = talk.node("pong");
    IZVCGIObject* arrow = arrowNode(pong);
    ASSERT_NE(arrow, nullptr);
    // Only the arrow is merged by hand. The message, its two execution occurrences and their two
    // graphic items have to follow from this one call.
    ASSERT_NE(arrow->mergeGraphically(enumZVMergeSide::TakeRight), nullptr);
    ASSERT_EQ(messagesIn(), (std::vector<std::string>{"ping", "pong"}));
    IMessage* copy = nullptr;
    for (IMessage* m : below<IMessage>(merged))
        if (m->name() == "pong") copy = m;
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->getId(), talk.element(ModelSide::Right, "pong")->getId());
    EXPECT_NE(copy->GetSourceExec(), nullptr) << "its execution occurrences came along";
    EXPECT_NE(copy->GetTargetExec(), nullptr);
    EXPECT_EQ(below<IExecutionOccurrence>(merged).size(), 2u);
    // Model elements and graphic items are counted separately, because the removal below has to
    // take away both kinds.
    std::size_t executionItems = below<CGIMscExecutionOccurrence>(merged).size();
    EXPECT_EQ(executionItems, 2u);
    EXPECT_TRUE(talk.node("pong.s")->isIncluded());

    // Taking it away again removes the message, its occurrences and their items.
    ASSERT_TRUE(pong->canTakeDecision(enumZVMergeSide::TakeLeft, false));
    {
        // The flag is held for this block only. Inside it the merge project is prepared before the
        // decision is applied, and the manager and the diagram's applied state are reset
        // afterwards, so the checks below see a finished step.
        CZVManagerFlagGuard guard(ZVManagerFlag::GraphicalMerge);
        talk.manager().prepareMergeProject();
        pong->decideAndApply(enumZVMergeSide::TakeLeft);
        talk.manager().reset();
        diagram->resetApplied();
    }
    EXPECT_EQ(messagesIn(), std::vector<std::string>{"ping"});
    EXPECT_TRUE(below<IExecutionOccurrence>(merged).empty());
    EXPECT_TRUE(below<CGIMscExecutionOccurrence>(merged).empty());
    EXPECT_FALSE(pong->isIncluded());
    EXPECT_FALSE(talk.node("pong.t")->isIncluded());
}

// Saves the merge and returns the text of all written files joined together. They come in
// directory order, which is not fixed, so the result suits substring searches but not comparison
// as a whole.
std::string writtenText(ZVTestManager& manager)
{
    UtilTestDir dir;
    const std::filesystem::path out = std::filesystem::path(dir.path()) / "merged";
    // A failed write returns a text that none of the searches match, so the test fails and prints
    // it.
    if (!manager.writeMerge(out.string(), FormatVersion::Current)) return "not written";
    std::string all;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(out)) {
        if (!entry.is_regular_file()) continue;
        std::ifstream in(entry.path());
        std::stringstream s;
        s << in.rdbuf();
        all += s.str();
    }
    return all;
}

// A diagram taken from the right is saved with the right's messages and their occurrences,
// whether its node copies it whole or merges its elements one by one.
TEST_F(CollaborationMerge, ASavedMergeKeepsTheCollaborationAndTheIncludedMessages)
{
    for (bool diagramNodes : {true, false}) {
        SCOPED_TRACE(diagramNodes);
        // Has to happen before the Talk is built, so that its nodes are made without the special
        // makers for sequence diagrams. diagramNode() still gives a node to decide on.
        if (!diagramNodes) IZVFactory::installNodeMakers(ZVNodeKind::SequenceDiagram, nullptr, nullptr);
        {
            Talk talk(pingAndRightPong);
            talk.manager().startMerge(false);
            talk.collectDependencies();
            // Only the diagram is decided; the check on "pong" shows that the decision reaches the
            // message inside it.
            talk.diagramNode()->setDecision(enumZVMergeSide::TakeRight, false);
            EXPECT_TRUE(talk.node("pong")->isIncluded());
            const std::string text = writtenText(talk.manager());
            EXPECT_NE(text.find("+ ICollaboration "), std::string::npos) << text;
            EXPECT_NE(text.find(". name ping"), std::string::npos) << text;
            EXPECT_NE(text.find(". name pong"), std::string::npos) << text;
            EXPECT_NE(text.find(". name pong.t"), std::string::npos) << "its occurrences come along: " << text;
        }
        // Puts the makers back for the next pass and for later tests, after the Talk has gone. The
        // block above uses only EXPECT checks, which do not return, so a failed one still leads
        // here.
        install();
    }
}

} // namespace

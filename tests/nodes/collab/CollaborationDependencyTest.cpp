// Decisions of collaboration nodes that need, or are needed by, other collaboration elements.
#include <gtest/gtest.h>

#include "gemdi/engine/manager/CZeltaVineManager.h"
#include "gemdi/engine/manager/ZVSettingsAccess.h"
#include "gemdi/engine/tree/IZVTNSingle.h"
#include "tests/nodes/collab/CollaborationTestModel.h"

namespace {
using namespace collabtest;

// install() runs once for the suite, while the notify reset runs before and after each test, so
// messages are counted per test.
class CollaborationDependencies : public ::testing::Test {
protected:
    static void SetUpTestSuite() { install(); }
    void SetUp() override { qlResetNotifyForTests(); }
    void TearDown() override { qlResetNotifyForTests(); }
};

std::size_t count(const std::string& text, const std::string& part)
{
    std::size_t n = 0;
    // The search resumes one character after each match, so overlapping matches count as well:
    // "aa" occurs twice in "aaa".
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
}

// Lifeline a on both sides; the left adds lifeline c and a message "ping" from a to c.
void leftMessageToLeftLifeline(Side& s)
{
    s.role("a");
    // Sides other than the left stop at lifeline a, which makes both c and "ping" exist on the
    // left alone.
    if (s.side != ModelSide::Left) return;
    s.role("c");
    s.message("ping", "a", "c");
}

TEST_F(CollaborationDependencies, IncludingNeedsTheLifelinesTheMessageLeadsTo)
{
    // One refused decision: message is the resource id of the expected text, and listed is a part
    // of the label of the lifeline that the text must name.
    struct Case {
        const char* name;
        SideBody body;
        enumZVMergeSide decision;
        const char* excluded;   // the lifeline left out of the merge
        unsigned message;
        const char* listed;
    };
    // "ping" on both sides, to c on the left and to d on the right.
    auto pairToOneSided = [](Side& s) {
        // "ping" is a pair but its target is not: c exists on the left and d on the right. Which
        // lifeline is needed therefore depends on the side taken.
        s.role("a");
        s.role(s.side == ModelSide::Left ? "c" : "d");
        s.message("ping", "a", s.side == ModelSide::Left ? "c" : "d");
    };
    // The expected text depends on the message node: 29017 for a one-sided message, 29019 for a
    // pair taken from the left and 29020 for one taken from the right.
    const Case cases[] = {
        {"one-sided message", leftMessageToLeftLifeline, enumZVMergeSide::TakeLeft, "c", 29017, "c"},
        {"pair from the left", pairToOneSided, enumZVMergeSide::TakeLeft, "c", 29019, "c"},
        {"pair from the right", pairToOneSided, enumZVMergeSide::TakeRight, "d", 29020, "d"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Talk talk(c.body);
        talk.manager().startMerge(false);
        IZVTreeNode* ping = talk.node("ping");
        IZVTreeNode* lifeline = talk.node(c.excluded);
        ASSERT_NE(ping, nullptr);
        ASSERT_NE(lifeline, nullptr);
        ASSERT_FALSE(lifeline->isPairNode());
        ASSERT_NE(IZVCollaborationAggregate::fromNode(ping), nullptr);
        // Taking a one-sided lifeline's own side includes it, for c TakeLeft and for d TakeRight.
        // The decision must be possible now, which shows that the later refusal comes from the
        // lifeline alone.
        lifeline->setDecision(toMergeSide(lifeline->getSide()), false);
        EXPECT_TRUE(ping->canTakeDecision(c.decision, false)) << "the lifeline is in the merge";
        // The opposite side does not have the lifeline, so deciding for it leaves the lifeline out
        // of the merge.
        lifeline->setDecision(oppositeMergeSide(toMergeSide(lifeline->getSide())), false);
        ASSERT_FALSE(lifeline->isIncluded());
        const bool wasIncluded = ping->isIncluded();
        const enumZVMergeSide wasDecided = ping->getMergeDecision();
        // Created just before the first call with notify, so the count of one below belongs to
        // that call.
        Shown shown;
        EXPECT_FALSE(ping->canTakeDecision(c.decision, true));
        ASSERT_EQ(shown.texts.size(), 1u);
        const std::string format = ZVSettingsAccess::loadResString(c.message);
        // The part of the resource text before its first placeholder is fixed. rfind(head, 0) can
        // match at position 0 only, which makes the next check a test for the beginning of the
        // text.
        const std::string head = format.substr(0, format.find("%s"));
        EXPECT_EQ(shown.last().rfind(head, 0), 0u) << shown.last();
        EXPECT_NE(shown.last().find(ping->getLabel()), std::string::npos) << shown.last();
        EXPECT_NE(shown.last().find("\n* " + lifeline->getLabel()), std::string::npos) << shown.last();
        EXPECT_NE(lifeline->getLabel().find(c.listed), std::string::npos);
        EXPECT_EQ(ping->isIncluded(), wasIncluded) << "a refused decision changes nothing";
        EXPECT_EQ(ping->getMergeDecision(), wasDecided);
        EXPECT_FALSE(ping->canTakeDecision(c.decision, false));
        EXPECT_EQ(shown.texts.size(), 1u) << "without notify nothing is shown";
    }
}

TEST_F(CollaborationDependencies, ExcludingALifelineAnIncludedMessagePointsToIsRefused)
{
    // The values around the limit of the list: 1 and 10 messages are all named, with 11 the text
    // names ten and closes with "and others".
    for (int messages : {1, 10, 11}) {
        SCOPED_TRACE(messages);
        Talk talk([messages](Side& s) {
            s.role("a");
            if (s.side != ModelSide::Left) return;
            s.role("c");
            for (int i = 0; i < messages; ++i) s.message("m" + std::to_string(i), "a", "c");
        });
        talk.manager().startMerge(false);
        // Unlike the test above, this one asks the element that is pointed to, so the dependencies
        // are collected before anything is decided.
        talk.collectDependencies();
        IZVTreeNode* c = talk.node("c");
        ASSERT_NE(c, nullptr);
        // All messages are included first, since only an included message holds the lifeline in
        // the merge.
        for (int i = 0; i < messages; ++i) talk.node("m" + std::to_string(i))->setDecision(enumZVMergeSide::TakeLeft, false);
        c->setDecision(enumZVMergeSide::TakeLeft, false);
        Shown shown;
        EXPECT_FALSE(c->canTakeDecision(enumZVMergeSide::TakeRight, true)) << "excluding a left-only lifeline";
        EXPECT_TRUE(c->isIncluded()) << "a refused decision changes nothing";
        ASSERT_EQ(shown.texts.size(), 1u);
        const std::string text = shown.last();
        EXPECT_NE(text.find("can be excluded from the merge only if"), std::string::npos) << text;
        // Each named message begins a line with "* ", so 11 messages still give 10 such lines.
        EXPECT_EQ(count(text, "\n* "), std::size_t(std::min(messages, 10))) << text;
        EXPECT_EQ(count(text, "and others"), messages > 10 ? 1u : 0u) << text;
        if (messages > 10) {
            // The line break and the words make up 11 characters, so this compares exactly the end
            // of the text.
            EXPECT_EQ(text.substr(text.size() - 11), "\nand others");
        }
        // With every message left out, the lifeline may go.
        for (int i = 0; i < messages; ++i)
            talk.node("m" + std::to_string(i))->setDecision(enumZVMergeSide::TakeRight, false);
        EXPECT_TRUE(c->canTakeDecision(enumZVMergeSide::TakeRight, true));
    }
}

TEST_F(CollaborationDependencies, DecidingAMessageDecidesItsExecutionsAndGraphicItems)
{
    Talk talk([](Side& s) {
        s.role("a");
        s.role("b");
        s.lifeline("a", 0);
        s.lifeline("b", 2000);
        // Both sides have the lifelines, but the message, its executions and its arrow are on the
        // left alone, so a decision for the right leaves all of them out.
        if (s.side != ModelSide::Left) return;
        s.message("ping", "a", "b");
        s.executions("ping");
        s.arrow("ping", "a", "b", 3000);
    });
    talk.manager().startMerge(false);
    IZVTreeNode* diagram = talk.diagramNode();
    ASSERT_NE(diagram, nullptr);
    // The diagram's child nodes have to exist before the dependencies are collected, otherwise
    // there is no arrow node to list with the message.
    diagram->buildChildren();
    talk.collectDependencies();
    IZVTreeNode* ping = talk.node("ping");
    auto* part = IZVCollaborationAggregate::fromNode(ping);
    ASSERT_NE(part, nullptr);
    ASSERT_NE(part->getGraphicNodes(), nullptr) << "the arrow's node is listed with the message";
    ASSERT_NE(part->getDependents(), nullptr);
    EXPECT_EQ(part->getDependents()->size(), 2u) << "both execution occurrences";
    // The two execution occurrences go by the message's name with ".s" and ".t" added.
    std::vector<IZVTreeNode*> followers{talk.node("ping.s"), talk.node("ping.t")};
    for (IZVTreeNode* graphic : *part->getGraphicNodes()) followers.push_back(graphic);
    // Two opposite decisions in a row force at least one real change, whatever state the followers
    // started in.
    for (enumZVMergeSide decision : {enumZVMergeSide::TakeRight, enumZVMergeSide::TakeLeft}) {
        ping->setDecision(decision, false);
        for (IZVTreeNode* follower : followers) {
            ASSERT_NE(follower, nullptr);
            EXPECT_EQ(follower->isIncluded(), decision == enumZVMergeSide::TakeLeft) << follower->getLabel();
        }
    }
}

} // namespace

// Which nodes the collaboration elements get, how they show, and the split of differing
// execution occurrences.
#include <gtest/gtest.h>

#include "gemdi/engine/manager/CZeltaVineManager.h"
#include "gemdi/engine/manager/ZVSettingsAccess.h"
#include "gemdi/nodes/IZVCollaborationAggregateDouble.h"
#include "gemdi/nodes/IZVCollaborationAggregateSingle.h"
#include "gemdi/nodes/ZVCollaborationNodes.h"
#include "tests/nodes/collab/CollaborationTestModel.h"

namespace {
using namespace collabtest;

// The tests share nothing but the node registration: each one builds its own models, so no tree or
// decision carries over from one to the next.
class CollaborationNodes : public ::testing::Test {
protected:
    // Runs once before the first test. The registration has to come before a Talk is constructed,
    // since the node classes asserted below depend on the makers installed here.
    static void SetUpTestSuite() { install(); }
};

// Checks the node class by where an element exists: "a" is made on both sides and gets the double
// class, "r" is made on the right alone and gets the single class with side index 1.
TEST_F(CollaborationNodes, CollaborationElementsGetTheirClassesAndTheCollaborationIsNoRow)
{
    // Talk calls this body for each side it builds, so an element becomes one-sided only through a
    // test on s.side.
    Talk talk([](Side& s) {
        s.role("a");
        if (s.side == ModelSide::Right) s.role("r");
        // The operand and the note are not made through the Side helpers that fill the name map,
        // so they are entered by hand; otherwise talk.node and talk.element would return null for
        // them.
        auto* operand = s.b.make<IInteractionOperand>(s.msc->getCollaboration(), "alt");
        s.named["alt"] = operand;
        s.named["note"] = s.b.comment(s.msc, "a note");
        s.b.tag(s.as<INObject>("a"), "t", "1");
    });
    IZVTreeNode* collaboration = talk.collaboration();
    ASSERT_NE(collaboration, nullptr);
    EXPECT_NE(dynamic_cast<IZVCollaborationAggregateDouble*>(collaboration), nullptr);
    EXPECT_TRUE(collaboration->isTopLevelClass()) << "a collaboration is no row of its own";
    EXPECT_NE(dynamic_cast<IZVCollaborationAggregateDouble*>(talk.node("a")), nullptr);
    EXPECT_FALSE(talk.node("a")->isTopLevelClass());
    EXPECT_NE(dynamic_cast<IZVCollaborationAggregateSingle*>(talk.node("r")), nullptr);
    EXPECT_EQ(talk.node("r")->getSide(), 1u);
    IZVTreeNode* operand = talk.node("alt");
    EXPECT_NE(IZVCollaborationAggregate::fromNode(operand), nullptr);
    EXPECT_FALSE(operand->isTopLevelClass()) << "an interaction operand is shown";
    EXPECT_TRUE(IZVCollaborationAggregate::fromNode(operand)->isGraphicMergeUnit());
    EXPECT_FALSE(IZVCollaborationAggregate::fromNode(collaboration)->isGraphicMergeUnit());
    // A tag under a lifeline is no collaboration element.
    IZVTreeNode* a = talk.node("a");
    // ChildrenOnly is enough here, because the tag was added directly to "a".
    IZVChildrenIterator it(a, IZVChildrenIterator::ChildrenOnly);
    int tags = 0;
    for (IZVTreeNode* child = it.first(); child; child = it.next())
        if (qlIsA<ITag>(child->getNodeElement())) {
            ++tags;
            EXPECT_EQ(IZVCollaborationAggregate::fromNode(child), nullptr);
        }
    // Without this count the check inside the loop would also pass if no tag node were found at
    // all.
    EXPECT_EQ(tags, 1);
    EXPECT_TRUE(isCollaborationAggregateElement(talk.element(ModelSide::Left, "note"), talk.diagramNode()))
        << "an annotation on a sequence diagram";
    // The same note gives the opposite answer when the parent of the diagram node is passed: the
    // result depends on the node given as context, not on the element alone.
    EXPECT_FALSE(isCollaborationAggregateElement(talk.element(ModelSide::Left, "note"), talk.diagramNode()->getParent()))
        << "but not elsewhere";
}

// Two levels are decided one after the other: first the collaboration with everything below it,
// then the nested "r" alone. The second decision must turn the answer for the collaboration from
// true to false.
TEST_F(CollaborationNodes, AllChildrenDecidedAsLooksThroughTheWholeSubtree)
{
    Talk talk([](Side& s) {
        s.role("a");
        if (s.side == ModelSide::Right) s.b.tag(s.role("r"), "t", "1");
    });
    talk.manager().startMerge(false);
    IZVTreeNode* collaboration = talk.collaboration();
    IZVTreeNode* r = talk.node("r");
    // Taking the left reaches down to "r". That role has no left element, so deciding for the left
    // means that it is not included, yet it still counts as decided for the left.
    collaboration->setDecision(enumZVMergeSide::TakeLeft, false);
    EXPECT_TRUE(collaboration->areAllChildrenDecidedAs(enumZVMergeSide::TakeLeft));
    EXPECT_FALSE(r->isIncluded());
    // This has to follow the decision on the collaboration, which would otherwise overwrite it.
    r->setDecision(enumZVMergeSide::TakeRight, false);
    EXPECT_FALSE(r->areAllChildrenDecidedAs(enumZVMergeSide::TakeLeft)) << "decided otherwise itself";
    EXPECT_TRUE(r->areAllChildrenDecidedAs(enumZVMergeSide::TakeRight));
    EXPECT_FALSE(collaboration->areAllChildrenDecidedAs(enumZVMergeSide::TakeLeft)) << "a child decided otherwise";
    // The free function has to agree with the member function on the same node.
    EXPECT_FALSE(areChildrenAllDecidedAs(collaboration, enumZVMergeSide::TakeLeft));
}

// Adds one node twice to the dependents and once to each of the other two lists. The collaboration
// node merely serves as an entry that is equal on both sides.
TEST_F(CollaborationNodes, ListsKeepEachNodeOnce)
{
    Talk talk([](Side& s) { s.role("a"); });
    IZVTreeNode* a = talk.node("a");
    auto* part = IZVCollaborationAggregate::fromNode(a);
    ASSERT_NE(part, nullptr);
    // The list pointer is null until something is added, so a caller has to test it before asking
    // for the size.
    EXPECT_EQ(part->getDependents(), nullptr) << "made on first add";
    IZVTreeNode* collaboration = talk.collaboration();
    part->addDependentNode(collaboration);
    part->addDependentNode(collaboration);
    part->addReferencingNode(collaboration);
    part->addGraphicNode(collaboration);
    ASSERT_NE(part->getDependents(), nullptr);
    EXPECT_EQ(part->getDependents()->size(), 1u);
    EXPECT_EQ(part->getReferencingNodes()->size(), 1u);
    EXPECT_EQ(part->getGraphicNodes()->size(), 1u);
    // One equal node in the graphic list is enough to make this false; here it is the only entry.
    EXPECT_FALSE(part->allGraphicNodesDiffer()) << "the listed node is equal";
}

// The description changed on the left makes "ping.t" differ while "ping.s" stays equal, so one
// message shows both outcomes: two one-sided nodes for the target end and one pair for the source
// end.
TEST_F(CollaborationNodes, ADifferingExecutionPairBecomesTwoFindableOneSidedNodes)
{
    for (bool threeWay : {false, true}) {
        SCOPED_TRACE(threeWay);
        Talk talk(
            [](Side& s) {
                // The order of these calls matters: the message looks up its roles by name, the
                // executions look up the message, and "ping.t" exists only after executions.
                // Looking up a name that was not entered yet throws.
                s.role("a");
                s.role("b");
                s.message("ping", "a", "b");
                s.executions("ping");
                if (s.side == ModelSide::Left) s.as<IDObject>("ping.t")->setAttr("description", "moved");
            },
            threeWay);
        IZVTreeNode* collaboration = talk.collaboration();
        ASSERT_NE(collaboration, nullptr);
        // The children are built explicitly before the lookups, since both halves of the split are
        // expected directly below the collaboration.
        collaboration->buildChildren();
        IDObject* left = talk.element(ModelSide::Left, "ping.t");
        IDObject* right = talk.element(ModelSide::Right, "ping.t");
        IZVTreeNode* leftNode = talk.manager().findNode(left);
        IZVTreeNode* rightNode = talk.manager().findNode(right);
        ASSERT_NE(leftNode, nullptr);
        ASSERT_NE(rightNode, nullptr);
        EXPECT_NE(leftNode, rightNode);
        EXPECT_FALSE(leftNode->isPairNode());
        EXPECT_EQ(leftNode->getSide(), 0u);
        EXPECT_EQ(rightNode->getSide(), 1u);
        EXPECT_EQ(leftNode->getParent(), collaboration);
        EXPECT_EQ(rightNode->getParent(), collaboration);
        // Changed on the left: the right, unchanged, keeps the base.
        EXPECT_EQ(leftNode->getBase().getObject(), nullptr);
        // Without a base side the expected object is null. With one, the right node carries the
        // base element, because the right did not change it.
        EXPECT_EQ(rightNode->getBase().getObject(), threeWay ? talk.element(ModelSide::Base, "ping.t") : nullptr);
        if (threeWay) {
            // The base element must lead to the node that carries it, so three elements share two
            // nodes: left to one, right and base to the other.
            EXPECT_EQ(talk.manager().findNode(talk.element(ModelSide::Base, "ping.t")), rightNode);
        }
        // The equal pair stays one node.
        IZVTreeNode* source = talk.node("ping.s");
        ASSERT_NE(source, nullptr);
        EXPECT_TRUE(source->isPairNode());
        // For an unsplit pair the lookup by the right element gives the same node as the lookup by
        // the left one.
        EXPECT_EQ(talk.manager().findNode(talk.element(ModelSide::Right, "ping.s")), source);
    }
}

// Covers a role on both sides with differing role names and a role on the left alone, each with
// the setting absent and then set.
TEST_F(CollaborationNodes, LifelinesAreNamedByTheirRoleNameUnlessSwitchedOff)
{
    for (bool disabled : {false, true}) {
        SCOPED_TRACE(disabled);
        Talk talk([disabled](Side& s) {
            // The body runs inside the constructor of Talk, so the setting is in place before the
            // test asks for names and labels. It is written again for each side with the same
            // value.
            if (disabled) ZVSettingsAccess::writeGeneralProfileString("DisableClassifierRoleFormalName", "1");
            s.role("a")->setAttr("roleName", s.side == ModelSide::Left ? "buyer" : "client");
            if (s.side == ModelSide::Left) s.role("solo")->setAttr("roleName", "alone");
        });
        IZVTreeNode* pair = talk.node("a");
        IZVTreeNode* single = talk.node("solo");
        ASSERT_NE(pair, nullptr);
        ASSERT_NE(single, nullptr);
        // The class name is read from the node, so the expected labels do not depend on its
        // wording.
        const std::string kind = pair->getMetaClassName();
        if (!disabled) {
            EXPECT_EQ(pair->getName(), "buyer");
            // The name uses the left role name alone, while the label joins both: "buyer" and
            // "client" give "buyer : client" after the class name.
            EXPECT_EQ(pair->getLabel(), kind + " buyer : client");
            EXPECT_EQ(single->getName(), "alone");
            EXPECT_EQ(single->getLabel(), kind + " alone");
        } else {
            EXPECT_EQ(pair->getName(), "a");
            EXPECT_EQ(single->getName(), "solo");
            EXPECT_EQ(pair->getLabel().find("buyer"), std::string::npos) << pair->getLabel();
            EXPECT_NE(single->getLabel().find("solo"), std::string::npos) << single->getLabel();
        }
    }
    // A role without role name is named by its element name.
    Talk plain([](Side& s) { s.role("a"); });
    EXPECT_EQ(plain.node("a")->getName(), "a");
}

// Asks the predicate directly about bare elements, without a comparison or a node tree.
TEST_F(CollaborationNodes, MessageEventsAndHiddenExecutionsAreNoBrowserRows)
{
    for (bool display : {false, true}) {
        SCOPED_TRACE(display);
        ZVTestProfile profile("collab");
        if (display) ZVSettingsAccess::writeGeneralProfileString("DisplayExecutionOccurrences", "1");
        IProject project;
        // The project takes ownership on the next line; the raw pointer stays usable for as long
        // as the project lives.
        auto* collaboration = new ICollaboration;
        project.addAggregate(std::unique_ptr<IDObject>(collaboration));
        auto* message = collaboration->add(std::make_unique<IMessage>());
        auto* execution = collaboration->add(std::make_unique<IExecutionOccurrence>());
        auto* role = collaboration->add(std::make_unique<IClassifierRole>());
        auto* event = collaboration->add(std::make_unique<CollEvent>());
        // The event is hidden with either setting, unlike the execution occurrence below.
        EXPECT_TRUE(isHiddenInteractionElement(event, false));
        EXPECT_FALSE(isHiddenInteractionElement(message, false)) << "a message has a row";
        // With display false the occurrence is expected to be hidden, with display true it is not.
        // Passing true as the second argument overrides the setting.
        EXPECT_EQ(isHiddenInteractionElement(execution, false), !display);
        EXPECT_FALSE(isHiddenInteractionElement(execution, true)) << "a link to it shows";
        EXPECT_FALSE(isHiddenInteractionElement(role, false));
        EXPECT_FALSE(isHiddenInteractionElement(collaboration, false));
    }
}

} // namespace

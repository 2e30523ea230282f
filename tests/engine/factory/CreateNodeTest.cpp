/*
 * Checks which kind of node the manager makes for a match of left, right and base elements, and
 * under which elements it registers that node. The models are built in memory and matches are
 * passed to the factory calls directly, without running a comparison. The result depends on the
 * sides present, on the element's kind and on the parent node. The last tests cover two helper
 * functions that judge elements by their kind and owner.
 */
#include <gtest/gtest.h>

#include "gemdi/engine/tree/IZVLinkNode.h"
#include "gemdi/engine/tree/IZVTNDouble.h"
#include "gemdi/engine/tree/IZVTNSingle.h"
#include "gemdi/engine/tree/SZVCmpNode.h"
#include "tests/engine/common/ZVTestManager.h"
#include "tests/support/ModelBuilder.h"

namespace {
// Tests hold the nodes they create in local smart pointers, so the nodes are destroyed before the
// builders and the manager of the fixture.
class CreateNodeTest : public ::testing::Test {
protected:
    ZVTestManager manager;
    ModelBuilder left{"Left"};
    ModelBuilder right{"Right"};
    ModelBuilder base{"Base"};

    // An event "evStart" on both sides, owned by the class "A" or by its package, and the node
    // of the class pair.
    struct ClassEvents {
        IEvent* left;
        IEvent* right;
        std::unique_ptr<IZVTreeNode> classNode;
    };
    // The flag moves the event on both sides from the package into the class, the difference that
    // decides between a link node and an element node. The caller must keep classNode alive while
    // it serves as a parent.
    ClassEvents classEvents(bool ownedByClass = false)
    {
        ISubsystem* lp = left.package("P");
        ISubsystem* rp = right.package("P");
        IClass* lc = left.cls(lp, "A");
        IClass* rc = right.cls(rp, "A");
        IEvent* le = ownedByClass ? left.make<IEvent>(lc, "evStart") : left.make<IEvent>(lp, "evStart");
        IEvent* re = ownedByClass ? right.make<IEvent>(rc, "evStart") : right.make<IEvent>(rp, "evStart");
        return {le, re, manager.createNode(SZVCmpNode{IZVCmpObject(lc), IZVCmpObject(rc)}, nullptr)};
    }
};

// An element found only in the base is gone from both compared models, so there is nothing to
// show. The registry must stay empty too: the base element is not entered without a node.
TEST_F(CreateNodeTest, AMatchWithoutSidesGivesNoNode)
{
    IClass* b = base.cls(base.package("P"), "A");
    SZVCmpNode match{IZVCmpObject(), IZVCmpObject(), IZVCmpObject(b)};
    EXPECT_EQ(manager.createNode(match, nullptr), nullptr);
    EXPECT_EQ(manager.getRegistrySize(), 0u);
}

TEST_F(CreateNodeTest, OneSidedMatchesTellTheirSide)
{
    IClass* l = left.cls(left.package("P"), "A");
    IClass* r = right.cls(right.package("P"), "A");
    IClass* b = base.cls(base.package("P"), "A");

    // The second argument is the side, 0 for left and 1 for right; the third is the base element,
    // which then leads to the same node as the left one.
    auto leftOnly = manager.createNode(SZVCmpNode(l, 0, b), nullptr);
    ASSERT_TRUE(dynamic_cast<IZVTNSingle*>(leftOnly.get()));
    EXPECT_EQ(leftOnly->getSide(), 0u);
    EXPECT_EQ(manager.findNode(l), leftOnly.get());
    EXPECT_EQ(manager.findNode(b), leftOnly.get());

    SZVCmpNode rightOnly{IZVCmpObject(), IZVCmpObject(r)};
    auto node = manager.createNode(rightOnly, nullptr);
    ASSERT_TRUE(dynamic_cast<IZVTNSingle*>(node.get()));
    EXPECT_EQ(node->getSide(), 1u);
    EXPECT_EQ(node->getRightElement(), r);
    EXPECT_EQ(manager.findNode(r), node.get());
}

// The lookup must work from whichever model an element comes from, so left, right and base have to
// give the same node.
TEST_F(CreateNodeTest, APairIsRegisteredUnderAllThreeElements)
{
    IClass* l = left.cls(left.package("P"), "A");
    IClass* r = right.cls(right.package("P"), "A");
    IClass* b = base.cls(base.package("P"), "A");
    auto node = manager.createNode(SZVCmpNode{IZVCmpObject(l), IZVCmpObject(r), IZVCmpObject(b)}, nullptr);
    ASSERT_TRUE(dynamic_cast<IZVTNDouble*>(node.get()));
    for (IDObject* e : {static_cast<IDObject*>(l), static_cast<IDObject*>(r), static_cast<IDObject*>(b)})
        EXPECT_EQ(manager.findNode(e), node.get());
}

// An event met under a class that does not own it stands for a reference to it.
TEST_F(CreateNodeTest, AnEventUnderAClassBecomesALinkNodeThatIsNotRegistered)
{
    auto [le, re, parent] = classEvents();
    // Taken after classEvents(), because the node of the class pair is already registered by then.
    // Comparing with this number shows that the event's link node added nothing.
    const std::size_t registered = manager.getRegistrySize();

    auto event = manager.createNode(SZVCmpNode{IZVCmpObject(le), IZVCmpObject(re)}, parent.get());
    ASSERT_TRUE(event);
    EXPECT_TRUE(event->isLinkNode());
    EXPECT_TRUE(event->isPairNode());
    EXPECT_FALSE(manager.isRegistered(le));
    EXPECT_EQ(manager.getRegistrySize(), registered);

    auto leftEvent = manager.createNode(SZVCmpNode(le, 0, nullptr), parent.get());
    ASSERT_TRUE(leftEvent && leftEvent->isLinkNode());
    // False stands for the left side, matching side 0 in the match.
    EXPECT_FALSE(static_cast<IZVLinkNode*>(leftEvent.get())->getSideFlag());

    // Outside a class an event is an ordinary element.
    auto plain = manager.createNode(SZVCmpNode{IZVCmpObject(le), IZVCmpObject(re)}, nullptr);
    EXPECT_FALSE(plain->isLinkNode());
}

// An event the class owns is an element of its own, merged like any other.
TEST_F(CreateNodeTest, AnEventOwnedByAClassGetsARegisteredElementNode)
{
    // True puts the events into the classes themselves, so the same parent that gave link nodes
    // before now gives element nodes.
    auto [le, re, parent] = classEvents(true);
    auto pair = manager.createNode(SZVCmpNode{IZVCmpObject(le), IZVCmpObject(re)}, parent.get());
    ASSERT_TRUE(dynamic_cast<IZVTNDouble*>(pair.get()));
    EXPECT_EQ(manager.findNode(le), pair.get());
    auto single = manager.createNode(SZVCmpNode(re, 1, nullptr), parent.get());
    ASSERT_TRUE(dynamic_cast<IZVTNSingle*>(single.get()));
}

// The class of node depends on the parent too, not only on the element's kind: the same kind
// of element, met again and again under different parents, gets each time what its parent says.
TEST_F(CreateNodeTest, AnEventsNodeFollowsItsParentEveryTime)
{
    auto [le, re, classNode] = classEvents();
    // Declared after classNode, so these nodes are destroyed before the parent they were created
    // under.
    std::vector<std::unique_ptr<IZVTreeNode>> made;   // registered nodes stay alive
    // The parent alternates between none and the class. A choice remembered per element kind from
    // the first pass would give a wrong node in the second, and one remembered from the second
    // would fail in the third.
    for (IZVTreeNode* parent : {static_cast<IZVTreeNode*>(nullptr), classNode.get(), static_cast<IZVTreeNode*>(nullptr),
                                classNode.get()}) {
        const bool underClass = parent != nullptr;
        auto pair = manager.createNode(SZVCmpNode{IZVCmpObject(le), IZVCmpObject(re)}, parent);
        ASSERT_TRUE(pair);
        EXPECT_EQ(pair->isLinkNode(), underClass);
        auto single = manager.createNode(SZVCmpNode(re, 1, nullptr), parent);
        ASSERT_TRUE(single);
        EXPECT_EQ(single->isLinkNode(), underClass);
        EXPECT_FALSE(single->isPairNode());
        made.push_back(std::move(pair));
        made.push_back(std::move(single));
    }
}

// For states the general factory returns null rather than a node of the wrong kind, so callers
// have to use createStatechartNode(), which registers both sides.
TEST_F(CreateNodeTest, StatechartPartsComeFromTheStatechartFactory)
{
    IClass* lc = left.cls(left.package("P"), "A");
    IClass* rc = right.cls(right.package("P"), "A");
    IState* ls = left.state(left.statechart(lc), "idle");
    IState* rs = right.state(right.statechart(rc), "idle");
    SZVCmpNode match{IZVCmpObject(ls), IZVCmpObject(rs)};
    EXPECT_EQ(manager.createNode(match, nullptr), nullptr);
    auto node = manager.createStatechartNode(match, nullptr, nullptr);
    ASSERT_TRUE(node);
    EXPECT_EQ(manager.findNode(ls), node.get());
    EXPECT_EQ(manager.findNode(rs), node.get());
}

// A link may be made before its target has a node. Its queries must then give neutral answers: no
// target node, no sides, the bare " (U)" as name, and a conflict that can still be resolved.
TEST_F(CreateNodeTest, ALinkWithoutTargetNodeIsUsable)
{
    IClass* target = left.cls(left.package("P"), "Target");
    IClass* owner = left.cls(left.package("Q"), "Owner");
    manager.registerNode(target, nullptr);   // known, but without a node yet
    auto parent = manager.createNode(SZVCmpNode(owner, 0, nullptr), nullptr);
    auto link = manager.createLinkNode(IZVCmpObject(target), false, false, parent.get(), SZVCmpNode());
    ASSERT_TRUE(link);
    EXPECT_EQ(link->getTargetNode(), nullptr);
    SZVCmpNode sides;
    link->getSides(sides);
    EXPECT_TRUE(sides.isEmpty());
    EXPECT_EQ(link->getName(), " (U)");
    EXPECT_FALSE(link->isGraphicItemNode());
    EXPECT_TRUE(link->isResolvable());
    EXPECT_EQ(link->getStatus(false).kind, enumZVDiffKind::Conflict);
    // There is no result to compare here; the two calls only have to cope with a missing target
    // node.
    link->applyRecursive();
    link->resetApplied();

    // Once the target has a node, the link finds it.
    auto targetNode = manager.createNode(SZVCmpNode(target, 0, nullptr), nullptr);
    // The link was not told about the new node, so it must look the target up when asked instead
    // of keeping the null it started with.
    EXPECT_EQ(link->getTargetNode(), targetNode.get());
    EXPECT_EQ(link->getName(), "Target");
}

// The pair P gets a pair node for A and a one-sided node for B. Destroying P must remove all five
// elements from the registry, since an entry left behind would lead to a deleted node.
TEST_F(CreateNodeTest, DestroyingANodeForgetsItsWholeSubtree)
{
    ISubsystem* lp = left.package("P");
    ISubsystem* rp = right.package("P");
    IClass* la = left.cls(lp, "A");
    IClass* ra = right.cls(rp, "A");
    IClass* lonely = left.cls(lp, "B");
    auto node = manager.createNode(SZVCmpNode{IZVCmpObject(lp), IZVCmpObject(rp)}, nullptr);
    node->buildChildren();
    // Without these two checks the final loop could pass simply because the children had never
    // been registered.
    ASSERT_NE(manager.findNode(la), nullptr);
    ASSERT_NE(manager.findNode(lonely), nullptr);
    manager.destroyNode(std::move(node));
    for (IDObject* e : {static_cast<IDObject*>(lp), static_cast<IDObject*>(rp), static_cast<IDObject*>(la),
                        static_cast<IDObject*>(ra), static_cast<IDObject*>(lonely)})
        EXPECT_FALSE(manager.isRegistered(e));
}

// Kind and owner are metaclass names that the test looks up at run time.
struct AggregateKindCase {
    const char* kind;
    const char* owner;
    bool expected;
};

class DiagramAggregateKindTest : public ::testing::TestWithParam<AggregateKindCase> {};

TEST_P(DiagramAggregateKindTest, ByKindAndOwner)
{
    const MetaClass* kind = MetaClass::find(GetParam().kind);
    const MetaClass* ownerKind = MetaClass::find(GetParam().owner);
    ASSERT_TRUE(kind && kind->create && ownerKind && ownerKind->create);
    // Both objects are created loose and are never joined, so the answer can rest only on the two
    // arguments and not on a stored owner.
    std::unique_ptr<IDObject> element(kind->create());
    std::unique_ptr<IDObject> owner(ownerKind->create());
    EXPECT_EQ(isDiagramAggregateKind(element.get(), owner.get()), GetParam().expected);
}

// The repeated kinds show that the owner counts: IAnchor passes under a comment but not under a
// class, and ISendAction under a state but not under a class.
INSTANTIATE_TEST_SUITE_P(Kinds, DiagramAggregateKindTest,
                         ::testing::Values(AggregateKindCase{"IMHyperLink", "IClass", true},
                                           AggregateKindCase{"IDependency", "IClass", true},
                                           AggregateKindCase{"IComment", "IClass", true},
                                           AggregateKindCase{"ITag", "IClass", true},
                                           AggregateKindCase{"IEmbededFile", "IClass", true},
                                           AggregateKindCase{"IAnchor", "IComment", true},
                                           AggregateKindCase{"IAnchor", "IClass", false},
                                           AggregateKindCase{"ISendAction", "IState", true},
                                           AggregateKindCase{"ISendAction", "IClass", false},
                                           AggregateKindCase{"IClass", "IClass", false}));

// The lookup owner skips the root state: inner leads to outer, but outer, whose parent is the
// root, leads straight to the statechart, as does the root itself. Elements of other kinds, such
// as the class, give their ordinary owner, and null gives null, so a climbing loop can end there.
TEST(OwnerForNodeLookupTest, StatesClimbToTheirParentStateOrStatechart)
{
    ModelBuilder model;
    IClass* cls = model.cls(model.package("P"), "A");
    IStateChart* chart = model.statechart(cls);
    IState* outer = model.state(chart, "outer");
    IState* inner = model.state(chart, "inner", outer);
    ITransition* t = model.transition(chart, outer, inner, "ev");
    EXPECT_EQ(getOwnerForNodeLookup(inner), outer);
    EXPECT_EQ(getOwnerForNodeLookup(outer), chart);   // its parent is ROOT
    EXPECT_EQ(getOwnerForNodeLookup(model.root(chart)), chart);
    EXPECT_EQ(getOwnerForNodeLookup(t), chart);   // the builder keeps transitions in the statechart
    EXPECT_EQ(getOwnerForNodeLookup(cls), cls->getOwner());
    EXPECT_EQ(getOwnerForNodeLookup(nullptr), nullptr);
}
} // namespace

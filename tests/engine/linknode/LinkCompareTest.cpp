/*
 * Checks the links that a comparison builds for the references of one class: their status, name,
 * relevance and target, and how a link behaves when it has no target. Tests add references to the
 * sides first and call compare afterwards, since that call hands the models to the manager. The
 * links are then read from the holder's node, except in the last test, which builds one by hand.
 */
#include "tests/engine/linknode/LinkFixture.h"

#include "gemdi/engine/tree/SZVCmpNode.h"
#include "tests/engine/common/ZVTestNodes.h"

namespace {
class LinkCompareTest : public LinkFixture {};

// One row of the status table: the first three fields set up the models, the last two are the
// expected status. In the three-way rows, value names the side that changed, 0 for left and 1 for
// right. A value present on the right and in the base was therefore deleted on the left, which
// gives Deleted with 0.
struct StatusCase {
    bool threeWay;
    bool onRight;
    bool withBase;
    enumZVDiffKind kind;
    std::uint32_t value;
};

class LinkStatusTest : public LinkFixtureT<::testing::TestWithParam<StatusCase>> {};

TEST_P(LinkStatusTest, OneSidedValueStatusFollowsTheComparisonAndTheBase)
{
    const StatusCase& c = GetParam();
    (c.onRight ? right : left).refer("uses", c.onRight ? right.x : left.x);
    // The base refers to its own X, which has the same id as the X of the sides.
    if (c.withBase) base.refer("uses", base.x);
    compare(c.threeWay);
    std::vector<IZVLinkNode*> links = holderLinks();
    ASSERT_EQ(links.size(), 1u);
    EXPECT_EQ(links[0]->getSideFlag(), c.onRight);
    EXPECT_FALSE(links[0]->isEqual(false));
    const SZVModification status = links[0]->getStatus(false);
    EXPECT_EQ(status.kind, c.kind);
    EXPECT_EQ(status.value, c.value);
    EXPECT_EQ(links[0]->getName(), "X");
    EXPECT_EQ(links[0]->getLabel(), "uses X");
}

// A one-sided value with a base reads as deleted on the other side, without one as added on its own.
INSTANTIATE_TEST_SUITE_P(Cases, LinkStatusTest,
                         ::testing::Values(StatusCase{false, false, false, enumZVDiffKind::Conflict, 0},
                                           StatusCase{false, true, false, enumZVDiffKind::Conflict, 0},
                                           StatusCase{true, true, true, enumZVDiffKind::Deleted, 0},
                                           StatusCase{true, true, false, enumZVDiffKind::Added, 1},
                                           StatusCase{true, false, true, enumZVDiffKind::Deleted, 1},
                                           StatusCase{true, false, false, enumZVDiffKind::Added, 0}));

// The two X are separate objects with the same id, so the two values become one pair link instead
// of two one-sided ones.
TEST_F(LinkCompareTest, ASameTargetOnBothSidesIsOneEqualPairLink)
{
    left.refer("uses", left.x);
    right.refer("uses", right.x);
    compare(true);
    std::vector<IZVLinkNode*> links = holderLinks();
    ASSERT_EQ(links.size(), 1u);
    EXPECT_TRUE(links[0]->isPairNode());
    EXPECT_EQ(links[0]->getStatus(false).kind, enumZVDiffKind::None);
}

TEST_F(LinkCompareTest, TargetsOutsideTheComparedUnitsAreMarkedUnresolvedExceptPredefinedTypes)
{
    // This third model is not handed to the manager, so its elements have no node in the
    // comparison.
    ModelBuilder outside("Other");
    IClass* foreign = outside.cls(outside.package("Lib"), "Foreign");
    ISubsystem* predefined = outside.package("PredefinedTypes");
    predefined->setAttr("isPredefinedTypes", "1");
    IType* builtIn = outside.type(predefined, "int");
    left.refer("uses", foreign);
    left.refer("typeOf", builtIn);
    compare(false);
    std::vector<IZVLinkNode*> links = holderLinks();
    ASSERT_EQ(links.size(), 2u);
    // Both links lack a target node, yet their names differ: the class shows its path and the mark
    // (U), the predefined type just its name.
    for (IZVLinkNode* link : links) {
        EXPECT_EQ(link->getTargetNode(), nullptr);
        if (link->getReferenceName() == "uses")
            EXPECT_EQ(link->getName(), "Lib::Foreign (U)");
        else
            EXPECT_EQ(link->getName(), "int");
    }
}

TEST_F(LinkCompareTest, SourceAndStateReferencesAreComparedButNotShown)
{
    left.refer("itsSource", left.x);
    left.refer("ofState", left.y);
    left.refer("uses", left.x);
    compare(false);
    std::vector<IZVLinkNode*> links = holderLinks();
    ASSERT_EQ(links.size(), 3u);
    for (IZVLinkNode* link : links) {
        // All three links exist and count as differences; only their relevance depends on the
        // reference name.
        EXPECT_EQ(link->isRelevant(), link->getReferenceName() == "uses") << link->getReferenceName();
        EXPECT_EQ(link->getStatus(false).kind, enumZVDiffKind::Conflict);
    }
}

TEST_F(LinkCompareTest, ADestroyedTargetNodeIsNeverReachedThroughTheLink)
{
    left.refer("uses", left.x);
    compare(false);
    std::vector<IZVLinkNode*> links = holderLinks();
    ASSERT_EQ(links.size(), 1u);
    IZVTreeNode* target = links[0]->getTargetNode();
    ASSERT_NE(target, nullptr);
    EXPECT_EQ(target, manager.findNode(left.x));

    // A node made for X and destroyed: the registry forgets X and the link must not keep it.
    SZVCmpNode match;
    match.left = IZVCmpObject(left.x);
    // The new node takes the place of the first one in the registry, so destroying it leaves X
    // without the entry that the link's target came from.
    std::unique_ptr<IZVTreeNode> doomed = manager.createNode(match, nullptr);
    EXPECT_EQ(manager.findNode(left.x), doomed.get());
    manager.destroyNode(std::move(doomed));
    IZVTreeNode* again = links[0]->getTargetNode();
    // The link has to agree with the registry, whatever the registry now answers for X.
    EXPECT_EQ(again, manager.findNode(left.x));
    SZVCmpNode sides;
    links[0]->getSides(sides);   // reads no destroyed node
    EXPECT_FALSE(links[0]->isGraphicItemNode());
}

TEST_F(LinkCompareTest, ALinkWithoutAnyTargetIsHarmless)
{
    compare(false);
    ZVTestNode parent;
    // Both the element and the target are empty objects, so each call below has nothing to
    // resolve.
    IZVLinkNode link(IZVCmpObject(), false, false, &parent, IZVCmpObject());
    link.setReferenceName("uses");
    EXPECT_EQ(link.getTargetNode(), nullptr);
    EXPECT_EQ(link.getTargetObject(), nullptr);
    // The name of the target is empty, which leaves only the mark with its leading space.
    EXPECT_EQ(link.getName(), " (U)");
    SZVCmpNode sides;
    link.getSides(sides);
    EXPECT_TRUE(sides.left.isEmpty());
    EXPECT_TRUE(sides.right.isEmpty());
    EXPECT_EQ(link.getStatus(false).kind, enumZVDiffKind::Conflict);
    link.initDecision(false, false);
    link.applyRecursive();
    EXPECT_EQ(link.findInconsistency(), nullptr);
    // The merge project is prepared before the link is asked for its merged target, so the empty
    // answer comes from the missing target.
    manager.prepareMergeProject();
    EXPECT_TRUE(link.getMergedTargetHandle().isEmpty());
    EXPECT_EQ(link.createMergedElement(), nullptr);
    EXPECT_TRUE(IZVLinkNode::takeLostValues().empty());
}
} // namespace

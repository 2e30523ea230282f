/*
 * Checks how decisions on links change what the merge includes. A manual decision on a value of a
 * single-valued reference is mirrored onto the competing value, while a value of a many-valued
 * reference is decided alone. The tests compare the models first and then build their own node
 * over the two holders, because that node says which reference is single-valued. Later tests cover
 * pair links, the initial decision and the effect on a link's target.
 */
#include "tests/engine/linknode/LinkFixture.h"

#include "tests/engine/common/ZVTestNodes.h"

namespace {
// A pair node whose "typeOf" holds one value and whose "uses" holds many.
class TypedNode : public IZVTNDouble {
public:
    using IZVTNDouble::IZVTNDouble;
    // Every name other than "typeOf" counts as many-valued, so the same pair of values can be
    // tested under both rules by changing only the reference name.
    bool isSingleValuedReference(const std::string& name) override { return name == "typeOf"; }
};

class LinkDecisionTest : public LinkFixture {
protected:
    // The links of a TypedNode on the holders (made after compare).
    std::vector<IZVLinkNode*> typedLinks()
    {
        // Each call replaces the earlier node, so links from a previous call must not be used
        // afterwards.
        node = std::make_unique<TypedNode>(left.holder, right.holder, nullptr, nullptr);
        std::vector<IZVLinkNode*> out;
        IZVChildrenIterator it(node.get(), IZVChildrenIterator::LinksOnly);
        for (IZVTreeNode* n = it.first(); n; n = it.next()) out.push_back(static_cast<IZVLinkNode*>(n));
        return out;
    }
    // Finds a one-sided link by reference and side. Pair links are passed over because they stand
    // for both sides, and null means there is no match.
    static IZVLinkNode* find(const std::vector<IZVLinkNode*>& links, const std::string& reference, bool right)
    {
        for (IZVLinkNode* link : links)
            if (link->getReferenceName() == reference && !link->isPairNode() && link->getSideFlag() == right)
                return link;
        return nullptr;
    }

    // Left refers to X and right to Y under reference; compares and finds both links.
    void competing(const std::string& reference)
    {
        // X and Y have different ids, so the values do not pair and each side gets its own link.
        left.refer(reference, left.x);
        right.refer(reference, right.y);
        compare(false);
        std::vector<IZVLinkNode*> links = typedLinks();
        toX = find(links, reference, false);
        toY = find(links, reference, true);
        // A failed ASSERT leaves only this helper, which is why the tests call it inside
        // ASSERT_NO_FATAL_FAILURE.
        ASSERT_TRUE(toX && toY);
    }

    std::unique_ptr<TypedNode> node;
    IZVLinkNode* toX = nullptr;
    IZVLinkNode* toY = nullptr;
};

TEST_F(LinkDecisionTest, TakingOneValueOfASingleValuedReferenceExcludesTheOtherAndFlipsBack)
{
    ASSERT_NO_FATAL_FAILURE(competing("typeOf"));
    ASSERT_EQ(toX->getCounterpartLink(), toY);
    ASSERT_EQ(toY->getCounterpartLink(), toX);

    // The second argument false marks a manual decision. Taking left includes the left value X and
    // gives the right link the same decision, which excludes Y.
    toX->setDecision(enumZVMergeSide::TakeLeft, false);
    EXPECT_TRUE(toX->isIncluded());
    EXPECT_TRUE(toY->isResolved());
    EXPECT_FALSE(toY->isIncluded());
    EXPECT_EQ(toY->getEffectiveDecision(), enumZVMergeSide::TakeLeft);
    EXPECT_FALSE(node->isChildPending(toX));
    EXPECT_FALSE(node->isChildPending(toY));

    toY->setDecision(enumZVMergeSide::TakeRight, false);
    EXPECT_TRUE(toY->isIncluded());
    EXPECT_FALSE(toX->isIncluded());

    // An automatic decision is not mirrored.
    toX->setDecision(enumZVMergeSide::TakeLeft, true);
    // Y was still included from the step before, so both values are now in the merge at once.
    EXPECT_TRUE(toX->isIncluded());
    EXPECT_TRUE(toY->isIncluded());
}

TEST_F(LinkDecisionTest, BothValuesIncludedIsReportedOnce)
{
    ASSERT_NO_FATAL_FAILURE(competing("typeOf"));
    // Both decisions are automatic, since a manual one would exclude the other value and leave no
    // inconsistency to find.
    toX->setDecision(enumZVMergeSide::TakeLeft, true);
    toY->setDecision(enumZVMergeSide::TakeRight, true);

    // The presenter is registered for as long as this object lives, so it has to exist before the
    // search that shows the message.
    LinkMessages messages;
    EXPECT_EQ(node->findInconsistency(), toX);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0], "Inconsistency encountered:\nOnly one of the typeOf objects can be included into "
                                 "merge. Please correct your decision and try again");
    EXPECT_EQ(messages.lastFlags & QlMB::IconError, QlMB::IconError);

    // Taking left on a link that exists only on the right excludes it, which leaves X as the
    // single value.
    toY->setDecision(enumZVMergeSide::TakeLeft, true);
    messages.shown.clear();
    EXPECT_EQ(node->findInconsistency(), nullptr);
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(LinkDecisionTest, AValueOfAManyValuedReferenceIsDecidedAlone)
{
    ASSERT_NO_FATAL_FAILURE(competing("uses"));
    EXPECT_EQ(toX->getCounterpartLink(), nullptr);
    // Taking right excludes this value because the right side does not have it, yet the link still
    // counts as resolved.
    toX->setDecision(enumZVMergeSide::TakeRight, false);
    EXPECT_FALSE(toX->isIncluded());
    EXPECT_TRUE(toX->isResolved());
    EXPECT_FALSE(toY->isResolved());
    enumZVMergeSide agreed = enumZVMergeSide::None;
    EXPECT_TRUE(toX->agreesWithDecision(agreed));
    EXPECT_EQ(agreed, enumZVMergeSide::TakeRight);
}

TEST_F(LinkDecisionTest, APairValueStaysIncludedWhateverIsDecided)
{
    left.refer("uses", left.x);
    right.refer("uses", right.x);
    compare(false);
    std::vector<IZVLinkNode*> links = typedLinks();
    ASSERT_EQ(links.size(), 1u);
    for (enumZVMergeSide d : {enumZVMergeSide::TakeLeft, enumZVMergeSide::TakeRight, enumZVMergeSide::TakeBase}) {
        links[0]->setDecision(d, false);
        EXPECT_TRUE(links[0]->isIncluded());
        // The value starts as TakeRight, so the pair link has to agree even when its own decision
        // was TakeLeft or TakeBase.
        enumZVMergeSide agreed = enumZVMergeSide::TakeRight;
        EXPECT_TRUE(links[0]->agreesWithDecision(agreed));
    }
}

TEST_F(LinkDecisionTest, InitialInclusionFollowsTheDiffOrder)
{
    left.refer("uses", left.x);
    right.refer("uses", right.y);
    right.refer("typeOf", right.x);
    left.refer("typeOf", left.x);
    compare(false);
    std::vector<IZVLinkNode*> links = typedLinks();
    IZVLinkNode* leftOnly = find(links, "uses", false);
    IZVLinkNode* rightOnly = find(links, "uses", true);
    IZVLinkNode* pair = nullptr;
    for (IZVLinkNode* link : links)
        if (link->isPairNode()) pair = link;
    ASSERT_TRUE(leftOnly && rightOnly && pair);
    // Without the reversed order the left value starts included and the right one excluded; with
    // it the two swap. The pair is included both times.
    for (bool reverse : {false, true}) {
        setting("ReverseDiffOrder", reverse);
        for (IZVLinkNode* link : links) link->initDecision(false, false);
        EXPECT_EQ(leftOnly->isIncluded(), !reverse);
        EXPECT_EQ(rightOnly->isIncluded(), reverse);
        EXPECT_TRUE(pair->isIncluded());
    }
}

TEST_F(LinkDecisionTest, AnIncludedValuePullsItsExcludedTargetIntoTheMerge)
{
    left.refer("uses", left.x);
    compare(false);
    std::vector<IZVLinkNode*> links = typedLinks();
    ASSERT_EQ(links.size(), 1u);
    IZVTreeNode* target = links[0]->getTargetNode();
    ASSERT_NE(target, nullptr);
    // The target starts excluded, so a later inclusion can only come from the link.
    target->setIncluded(false);
    // Taking right drops this left-only value, so applying it must leave the target alone.
    links[0]->setDecision(enumZVMergeSide::TakeRight, false);
    links[0]->applyRecursive();
    EXPECT_FALSE(target->isIncluded());

    links[0]->setDecision(enumZVMergeSide::TakeLeft, false);
    links[0]->applyRecursive();
    EXPECT_TRUE(target->isIncluded());
    EXPECT_TRUE(target->isIncludedByDescendant());
}
} // namespace

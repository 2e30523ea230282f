/*
 * Checks how a pair node gets from a recorded difference to a decision, the values it shows and
 * the element it puts into the merged model. Each test compares two models or builds the node
 * directly, then sets the decision by hand, by the automatic choice or through a merge policy. The
 * decision picks the shown values, and the merged element is made from those. Tests that expect a
 * merged element call prepareMergeProject() after the comparison and before asking for one.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "gemdi/engine/merge/IZVAbstractMergePolicy.h"
#include "gemdi/engine/tree/IZVChildrenIterator.h"
#include "gemdi/engine/tree/IZVLinkNode.h"
#include "gemdi/engine/manager/ZVEngineUtils.h"
#include "gemdi/engine/manager/ZVStrings.h"
#include "platform/repository/IPN.h"
#include "tests/engine/pairnode/PairNodeFixture.h"

namespace {
using D = enumZVMergeSide;

// The left still has the base value "public", so the right's "private" is the one change and is
// taken. As nothing competes with it, the node counts as resolved without a user's choice.
TEST_F(PairNodeFixture, AutomaticDecisionTakesTheSideThatChanged)
{
    const PairHook baseHook = setA("visibility", "public");
    compare(setA("visibility", "public"), setA("visibility", "private"), &baseHook);
    IZVTNDouble* node = pairOf(left.a);
    ASSERT_NE(node, nullptr);
    node->initDecision(true, false);
    EXPECT_EQ(node->getMergeDecision(), D::TakeRight);
    EXPECT_EQ(shown(*node, "visibility"), "private");
    EXPECT_TRUE(node->isResolved());
    EXPECT_TRUE(node->isIncluded());
}

// Both sides left "public", so the left is shown merely as a default. A side in getMergeDecision()
// is therefore no proof that somebody decided; isResolved() tells the two apart.
TEST_F(PairNodeFixture, AConflictTakesTheDefaultSideAndStaysUndecided)
{
    const PairHook baseHook = setA("visibility", "public");
    compare(setA("visibility", "private"), setA("visibility", "protected"), &baseHook);
    IZVTNDouble* node = pairOf(left.a);
    ASSERT_NE(node, nullptr);
    node->initDecision(true, false);
    EXPECT_EQ(node->getMergeDecision(), D::TakeLeft);
    EXPECT_EQ(shown(*node, "visibility"), "private");
    EXPECT_FALSE(node->isResolved());
}

// The same kind of conflict as above, but with the setting on, the default side is the right one.
TEST_F(PairNodeFixture, ReverseDiffOrderShowsTheRightValues)
{
    profile.profile().WriteProfileString("General", ZVStr::ReverseDiffOrder, std::string("TRUE"));
    // The setting is cached in state shared by the nodes, so the caches are dropped after writing
    // it. They are dropped again at the end, or a later test could still see TRUE.
    IZVTreeNode::resetSettingCaches();
    compare(setA("visibility", "private"), setA("visibility", "protected"), nullptr);
    IZVTNDouble* node = pairOf(left.a);
    ASSERT_NE(node, nullptr);
    node->initDecision(false, false);
    EXPECT_EQ(node->getMergeDecision(), D::TakeRight);
    EXPECT_EQ(shown(*node, "visibility"), "protected");
    IZVTreeNode::resetSettingCaches();
}

TEST_F(PairNodeFixture, OnlyLeftOrRightAreDecisionsOfAPair)
{
    compare(setA("visibility", "private"), setA("visibility", "protected"), nullptr);
    IZVTNDouble* node = pairOf(left.a);
    ASSERT_NE(node, nullptr);
    node->getAttributeRows();
    // Both values are ignored without an error: the decision stays None and the node unresolved. A
    // later TakeRight still works as usual.
    for (D ignored : {D::TakeBase, D::None}) {
        node->setDecision(ignored, false);
        EXPECT_EQ(node->getMergeDecision(), D::None);
        EXPECT_FALSE(node->isResolved());
    }
    node->setDecision(D::TakeRight, false);
    EXPECT_EQ(node->getMergeDecision(), D::TakeRight);
    EXPECT_EQ(shown(*node, "visibility"), "protected");
    EXPECT_TRUE(node->isResolved());
}

// Agreement is judged by the shown values and not by the stored decision. The private/protected
// row shows the left throughout, and the "note" row is changed to try the three outcomes.
TEST_F(PairNodeFixture, AgreementIgnoresEmptyShownValuesAndRejectsMixedOnes)
{
    compare(setA({{"visibility", "private"}, {"note", "L"}}), setA({{"visibility", "protected"}, {"note", "R"}}), nullptr);
    IZVTNDouble* node = pairOf(left.a);
    ASSERT_NE(node, nullptr);
    node->applyDecision(D::TakeLeft, false);
    node->setAttributeDisplayValue("note", "");
    // The argument works both ways: None on entry lets the rows settle the side, which is handed
    // back. Here "private" gives TakeLeft, and the emptied note has no say.
    D decision = D::None;
    EXPECT_TRUE(node->agreesWithDecision(decision));
    EXPECT_EQ(decision, D::TakeLeft);

    node->setAttributeDisplayValue("note", "R");
    // Set back because the call before wrote TakeLeft into it. Now one row shows the left and the
    // other the right, so no single side fits.
    decision = D::None;
    EXPECT_FALSE(node->agreesWithDecision(decision));

    node->setAttributeDisplayValue("note", "neither");
    // Even with a side given on entry, a value that belongs to neither side rules out agreement.
    decision = D::TakeLeft;
    EXPECT_FALSE(node->agreesWithDecision(decision));
}

// The two sides get different ids, and another element of the right model already holds the id
// that A needs. The fix must swap the two ids, or the right model would have one id twice.
TEST_F(PairNodeFixture, FixElementIdsGivesTheRightElementTheLeftId)
{
    auto rightHook = [](ModelBuilder& b, PairModel&) { b.cls(b.package("Q"), "Holder"); };
    compare(nullptr, rightHook, nullptr, /*rightSeed*/ 2);
    IDObject* holder = nullptr;
    for (const auto& child : right.project->aggregates())
        if (auto* named = dynamic_cast<INObject*>(child.get()); named && named->name() == "Q")
            holder = child->aggregates().front().get();
    ASSERT_NE(holder, nullptr);
    // Both ids are copied before the fix, since it changes the id of the right element.
    const QlId leftId = left.a->getID();
    const QlId rightId = right.a->getID();
    ASSERT_NE(leftId, rightId);
    // Sets up the clash: Holder now has the left A's id. After the fix right.a has leftId and
    // Holder has rightId.
    ASSERT_TRUE(setElementId(holder, leftId));

    IZVTNDouble node(left.a, right.a, nullptr, nullptr);
    node.fixElementIds();
    EXPECT_EQ(right.a->getID(), leftId);
    EXPECT_EQ(holder->getID(), rightId);

    // Nobody holds the other id: nothing changes.
    IZVTNDouble other(left.b, right.b, nullptr, nullptr);
    const QlId before = right.b->getID();
    other.fixElementIds();
    EXPECT_EQ(right.b->getID(), before);
}

TEST_F(PairNodeFixture, MergedClassIsANewElementOfTheLeftKindWithTheShownValues)
{
    compare(setA("visibility", "private"), setA("visibility", "protected"), nullptr);
    IZVTNDouble* node = pairOf(left.a);
    ASSERT_NE(node, nullptr);
    manager.prepareMergeProject();
    node->setDecision(D::TakeRight, false);
    IDObject* merged = node->createMergedElement();
    ASSERT_NE(merged, nullptr);
    EXPECT_TRUE(node->isApplied());
    // Asking again returns the same element, so the call can be repeated without making a second
    // copy.
    EXPECT_EQ(node->createMergedElement(), merged);
    auto* cls = dynamic_cast<IClass*>(merged);
    ASSERT_NE(cls, nullptr);
    EXPECT_EQ(cls->name(), "A");
    EXPECT_EQ(cls->getAttr("visibility"), "protected");
}

// Leaving a pair out shows up as a null result and a node that stays unapplied, so callers have to
// expect null.
TEST_F(PairNodeFixture, ExcludedPairGivesNoMergedElement)
{
    compare(nullptr, nullptr, nullptr);
    IZVTNDouble* node = pairOf(left.a);
    ASSERT_NE(node, nullptr);
    node->setIncluded(false);
    EXPECT_EQ(node->createMergedElement(), nullptr);
    EXPECT_FALSE(node->isApplied());
}

TEST_F(PairNodeFixture, TopLevelClassIsNotMadeWhileTheMergedPackageHasNoDefaultComposite)
{
    // Both sides get a default package, whose default composite is the top-level class that the
    // test needs as a pair.
    auto hook = [](ModelBuilder& b, PairModel&) { b.defaultPackage(); };
    compare(hook, hook, nullptr);
    IZVTreeNode* topLevel = nullptr;
    for (const auto& child : left.project->aggregates())
        if (auto* pkg = dynamic_cast<ISubsystem*>(child.get()); pkg && pkg->getDefaultComposite())
            topLevel = manager.findNode(IZVCmpObject(static_cast<IDObject*>(pkg->getDefaultComposite())));
    ASSERT_NE(topLevel, nullptr);
    ASSERT_EQ(topLevel->getName(), IPN::TopLevelClass);
    IZVTreeNode* package = topLevel->getParent();
    ASSERT_NE(package, nullptr);
    manager.prepareMergeProject();
    package->setDecision(D::TakeLeft, false);
    // A merged package without a default composite: the class is not made and stays unapplied.
    EXPECT_EQ(topLevel->createMergedElement(), nullptr);
    EXPECT_FALSE(topLevel->isApplied());
    auto* merged = dynamic_cast<ISubsystem*>(package->getMergedElement());
    // The test never asks the package for its merged element, yet it is there by now: the failed
    // child does not keep its package out of the merged model.
    ASSERT_NE(merged, nullptr);
}
} // namespace

namespace {
// Merges class A under the policy with the right visibility and its references named "kept",
// and leaves everything else out.
class TakeAPolicy : public IZVAbstractMergePolicy {
public:
    // A child without a left element is refused too, because the cast of a null pointer gives
    // null.
    bool chooseChild(IDObject* left, IDObject*, IDObject*, IDObject*, bool& changed) override
    {
        auto* named = dynamic_cast<INObject*>(left);
        changed = named && named->name() == "A";
        return changed;
    }
    bool chooseLink(std::string_view name, IDObject*, IDObject*, IDObject*, IDObject*, bool&) override
    {
        return name == "kept";
    }
    // Returning false leaves the value untouched and the choice to the node. Returning true makes
    // the right value the shown one.
    bool chooseAttributeValue(std::string_view name, const std::string&, const std::string& right, IDObject*,
                              IDObject*, bool&, std::string& value) override
    {
        if (name != "visibility") return false;
        value = right;
        return true;
    }
    void beginNode(IZVTreeNode* node) override { begun.push_back(node); }
    void endNode(IZVTreeNode* node) override { ended.push_back(node); }

    std::vector<IZVTreeNode*> begun;
    std::vector<IZVTreeNode*> ended;
};

// Both sides have the same two references and differ in visibility, so what is left out or shown
// can be traced to the answers of the policy.
TEST_F(PairNodeFixture, APolicyChoosesChildrenAndValues)
{
    const PairHook references = [](ModelBuilder&, PairModel& m) {
        m.a->setRef("kept", m.number);
        m.a->setRef("dropped", m.b);
    };
    auto with = [&references](PairHook values) {
        // The inner lambda copies both hooks because it runs during compare(), after with() and
        // its parameter are gone.
        return PairHook([values, references](ModelBuilder& b, PairModel& m) {
            values(b, m);
            references(b, m);
        });
    };
    compare(with(setA("visibility", "private")), with(setA("visibility", "protected")), nullptr);
    IZVTNDouble* package = pairOf(left.package);
    IZVTNDouble* a = pairOf(left.a);
    IZVTNDouble* b = pairOf(left.b);
    ASSERT_TRUE(package && a && b);
    // A null policy is refused with false. A real one is applied to the package and its children
    // within the call, so the results can be read right after it.
    EXPECT_FALSE(package->setMergePolicy(nullptr));
    TakeAPolicy policy;
    EXPECT_TRUE(package->setMergePolicy(&policy));
    EXPECT_EQ(shown(*a, "visibility"), "protected");
    // The policy declined this attribute, so the left value is shown.
    EXPECT_EQ(shown(*a, "id"), a->getAttributeRows()->left(std::size_t(a->findAttributeIndex("id"))));
    EXPECT_TRUE(a->isIncluded());
    EXPECT_FALSE(b->isIncluded());
    std::vector<std::string> included;
    for (const CMapAssociations::Entry& entry : a->getLinks().entries())
        for (const auto& link : entry.list)
            included.push_back(entry.name + (link->isIncluded() ? " included" : " excluded"));
    // Sorted so that the check does not depend on the order of the link map.
    std::sort(included.begin(), included.end());
    EXPECT_EQ(included, (std::vector<std::string>{"dropped excluded", "kept included"}));
    // The package and one chosen child are begun; refused children such as B get no call. The
    // package begins first and ends last, so its children are handled in between.
    ASSERT_EQ(policy.begun.size(), 2u);
    EXPECT_EQ(policy.begun.front(), package);
    EXPECT_EQ(policy.ended.back(), package);
}
} // namespace

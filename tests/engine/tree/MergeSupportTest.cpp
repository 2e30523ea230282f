/*
 * Checks the steps that prepare a merged result: packing shown values into attributes, keeping ids
 * unique, fixing the ids of matched elements, listing triggers and ordering children by the taken
 * side. Where a step can also run on a pool, the same input goes through the serial and the pooled
 * path and both must agree. The pooled runs switch a static test setting on and off again around
 * the call, so that it does not leak into later tests. Nodes work on rows that the test owns, so
 * changed ids are read back from the test's own vectors.
 */
#include <algorithm>
#include <cctype>
#include <memory>
#include <string>
#include <vector>
#include <gtest/gtest.h>

#include "gemdi/engine/merge/CZVMergedIds.h"
#include "gemdi/engine/tree/IZVTNDouble.h"
#include "gemdi/engine/tree/ZVParallelMerge.h"
#include "gemdi/engine/tree/ZVTreeBuildPhases.h"
#include "gemdi/engine/manager/ZVEngineUtils.h"
#include "platform/repository/IPN.h"
#include "platform/repository/Metaclasses.h"
#include "platform/repository/PackedObject.h"
#include "tests/engine/common/ZVTestManager.h"
#include "tests/engine/common/ZVTestNodes.h"
#include "tests/engine/common/ZVTestProfile.h"
#include "tests/support/ModelBuilder.h"

namespace {
TEST(MergeSupportTest, ShownValuesBecomeThePackedAttributesExceptExcludedOnes)
{
    ModelBuilder model;
    IClass* cls = model.cls(model.package("P"), "A");
    // This attribute is in the packed object but not among the shown rows. Putting the values must
    // replace the old set, not add to it, so it has to be gone afterwards.
    cls->setAttr("stale", "1");
    PackedObject packed(cls, PackMode::ScalarAttributes);
    ZVTestNode node;
    node.excluded = "VariabilityCondition";
    std::vector<std::string> shown{"B", "int", "cond"};
    node.setRows({"name", "type", "VariabilityCondition"}, shown);
    node.putAttributeValues(packed);
    const PackedObject::Attributes& attributes = packed.getNamesAndValuesAtt();
    // Three rows are shown and one is excluded, which leaves name and type.
    EXPECT_EQ(attributes.size(), 2u);
    EXPECT_EQ(attributes.value("name"), "B");
    EXPECT_EQ(attributes.value("type"), "int");
    EXPECT_FALSE(attributes.contains("stale"));
}

TEST(MergeSupportTest, TheFirstIncludedNodeKeepsAnIdAndLaterOnesGetFreshOnes)
{
    ZVTestNode root;
    root.setIncludedFlag(true);
    // The node works on this vector and not on a copy: a fresh id shows up in twinShown below. The
    // vector must therefore stay alive as long as the node uses its rows.
    std::vector<std::string> rootShown{"GUID 1"};
    root.setRows({"id"}, rootShown);
    ZVTestNode* twin = root.child(SZVModification());
    twin->setIncludedFlag(true);
    std::vector<std::string> twinShown{"GUID 1"};
    twin->setRows({"id"}, twinShown);
    // Its included flag is never set, so it keeps the repeated id and adds nothing to the map.
    ZVTestNode* excluded = root.child(SZVModification());
    std::vector<std::string> excludedShown{"GUID 1"};
    excluded->setRows({"id"}, excludedShown);

    IZVTreeNode::IdMap ids;
    root.makeUniqueIds(ids);
    EXPECT_EQ(rootShown[0], "GUID 1");
    EXPECT_NE(twinShown[0], "GUID 1");
    EXPECT_TRUE(twinShown[0].starts_with("GUID "));
    EXPECT_EQ(excludedShown[0], "GUID 1");
    // One entry is the id that root kept, the other is the fresh id given to twin.
    EXPECT_EQ(ids.size(), 2u);
}

// A tree four levels deep whose ids repeat within and across subtrees, some nodes left out:
// the pool reads the ids and this thread takes them in the walk's order, so the nodes that get
// fresh ids are the ones the walk on one thread gives them to.
TEST(MergeSupportTest, UniqueIdsOnThePoolGoToTheNodesOneThreadGivesThemTo)
{
    struct Tree {
        ZVTestNode root;
        // The nodes refer to the inner vectors, so those must not move when this outer vector
        // grows. Holding them through unique_ptr keeps their addresses fixed.
        std::vector<std::unique_ptr<std::vector<std::string>>> shown;
        void rows(ZVTestNode& node, std::string id, bool included)
        {
            node.setIncludedFlag(included);
            shown.push_back(std::make_unique<std::vector<std::string>>(std::vector<std::string>{std::move(id)}));
            node.setRows({"id"}, *shown.back());
        }
        // Creates 1 + 6 * (1 + 5 * (1 + 4)) = 157 nodes in pre-order, a parent before its
        // children, so an index into shown is also a position in that order.
        explicit Tree()
        {
            rows(root, "GUID r", true);
            int n = 0;
            for (int a = 0; a < 6; ++a) {
                ZVTestNode* pa = root.child(SZVModification());
                // The fifth node repeats "GUID a0". The sixth would repeat "GUID a1" but is left
                // out.
                rows(*pa, "GUID a" + std::to_string(a % 4), a != 5);
                for (int b = 0; b < 5; ++b) {
                    ZVTestNode* pb = pa->child(SZVModification());
                    rows(*pb, "GUID b" + std::to_string((a * 5 + b) % 7), b != 3);
                    for (int c = 0; c < 4; ++c) {
                        ZVTestNode* pc = pb->child(SZVModification());
                        // Each third leaf has an empty id. The counter does not advance for it,
                        // since n++ is evaluated in the other branch, so the nine leaf ids keep
                        // cycling without a gap.
                        rows(*pc, c == 2 ? "" : "GUID c" + std::to_string(n++ % 9), true);
                    }
                }
            }
        }
        // Which ids the walk kept as they were.
        std::vector<bool> kept(const std::vector<std::string>& before) const
        {
            std::vector<bool> out;
            // Compares by position, so before must come from a tree built in the same way. That is
            // why the serial tree's ids also serve for the pooled one.
            for (std::size_t i = 0; i < shown.size(); ++i) out.push_back((*shown[i])[0] == before[i]);
            return out;
        }
        std::vector<std::string> ids() const
        {
            std::vector<std::string> out;
            for (const auto& row : shown) out.push_back((*row)[0]);
            return out;
        }
    };
    ZVTestManager manager;
    ModelBuilder merge;
    // The manager is declared first and so outlives the builder. The pointer has to be taken back
    // before the builder goes, or the manager would be left with a dangling project.
    manager.setMergeProject(&merge.project());
    Tree serial;
    const std::vector<std::string> before = serial.ids();
    IZVTreeNode::IdMap serialIds;
    serial.root.makeUniqueIds(serialIds);

    ZVParallelMerge::setEveryTreeForTests(true);
    Tree pooled;
    IZVTreeNode::IdMap pooledIds;
    const bool onPool = ZVParallelMerge::makeUniqueIds(pooled.root, manager, pooledIds, 4);
    // Reset before the first expectation, so that the setting is back in place whatever the checks
    // below find.
    ZVParallelMerge::setEveryTreeForTests(false);
    manager.setMergeProject(nullptr);   // the builder's
    EXPECT_TRUE(onPool);
    const std::vector<bool> kept = serial.kept(before);
    // Compares which nodes kept their id, not the texts, because fresh ids need not be equal in
    // two runs.
    EXPECT_EQ(pooled.kept(before), kept);
    EXPECT_EQ(pooledIds.size(), serialIds.size());
    // Fresh ids went to some nodes, not to all.
    const auto fresh = std::count(kept.begin(), kept.end(), false);
    // With subtrees of left-out nodes skipped and empty ids kept, 1 + 13 + 51 = 65 nodes get fresh
    // ids: one on the first level, 20 - 7 on the second and 60 - 9 on the third. That is below 157
    // / 2 = 78, whereas walking into the left-out subtrees as well would give 99.
    EXPECT_GT(fresh, 20);
    EXPECT_LT(fresh, std::ptrdiff_t(kept.size()) / 2);
}

// Classes K in packages P0..P5 on both sides, matched by name. The right K1, K3 and K5 hold the
// left K0's, K2's and K4's ids, the other right classes fresh ones: fixing K0's pair swaps the
// right K0 and K1, after which K1's pair has nothing to do (fixing K1's first would swap the
// left ones instead). Answers the left and right class ids after fixing, on the pool or not.
std::vector<std::pair<QlId, QlId>> idsAfterFixing(bool onPool)
{
    IZVTreeNode::resetSettingCaches();
    ModelBuilder l("Model");
    ModelBuilder r("Model");
    std::vector<IDObject*> lefts, rights;
    for (int i = 0; i < 6; ++i) {
        lefts.push_back(l.cls(l.package("P" + std::to_string(i)), "K"));
        rights.push_back(r.cls(r.package("P" + std::to_string(i)), "K"));
    }
    // Must come before the next loop, which overwrites the odd ones. The even right classes keep
    // these ids until the fixing starts.
    for (int i = 0; i < 6; ++i) EXPECT_TRUE(setElementId(rights[i], QlId(0x1000 + i, 0x2000 + i)));
    for (int i = 0; i < 6; i += 2) EXPECT_TRUE(setElementId(rights[i + 1], lefts[i]->getID()));
    ZVTestManager manager;
    // The projects leave their builders here, but the element pointers in lefts and rights still
    // point into them and are used further down.
    IProject* left = l.release().release();
    IProject* right = r.release().release();
    manager.setComparedModels(left, left, right, right, false, nullptr, nullptr);
    IZVTreeNode* root = manager.createRoot();
    // Fixing works on matched pairs, so the whole tree has to exist before either path below
    // starts.
    ZVTreeBuildPhases::buildWholeTree(manager, 1);
    if (onPool) {
        ZVParallelMerge::setEveryTreeForTests(true);
        EXPECT_TRUE(ZVParallelMerge::fixElementIds(*root, manager, 4));
        ZVParallelMerge::setEveryTreeForTests(false);
    } else {
        root->fixElementIds();
    }
    std::vector<std::pair<QlId, QlId>> ids;
    // Copies the ids out as values, so the caller can compare two runs after the models of both
    // are out of reach.
    for (int i = 0; i < 6; ++i) ids.emplace_back(lefts[i]->getID(), rights[i]->getID());
    return ids;
}

TEST(MergeSupportTest, IdsFixedOnThePoolAreThoseTheWalkGives)
{
    const auto serial = idsAfterFixing(false);
    EXPECT_EQ(serial[0].first, serial[0].second);   // the right K0 took its pair's id
    // After the swap the right K1 holds the id that the right K0 had before, 0x1000 and 0x2000,
    // which is not the left K1's.
    EXPECT_NE(serial[1].first, serial[1].second);
    // This needs the builder to hand out the same left ids in both runs, as the pairs are compared
    // across two separately built models.
    EXPECT_EQ(idsAfterFixing(true), serial);
}

// Triggers at every depth of a merged model: the pool lists them in the model's pre-order.
TEST(MergeSupportTest, TriggersListedOnThePoolComeInTheModelsOrder)
{
    ModelBuilder model;
    std::vector<IDObject*> expected;
    // Notes each trigger at the moment it is made. Owners are created in pre-order, so expected
    // grows in the order that the listing has to return.
    auto trigger = [&](IDObject* owner, const std::string& name) {
        expected.push_back(model.make<IInterfaceItemTrigger>(model.make<ILabel>(owner, "L" + name), name));
    };
    for (int a = 0; a < 5; ++a) {
        ISubsystem* pa = model.package("P" + std::to_string(a));
        // The package's own trigger is made before its subpackages, so it must come ahead of the
        // triggers below them.
        if (a % 2 == 0) trigger(pa, "p" + std::to_string(a));
        for (int b = 0; b < 4; ++b) {
            ISubsystem* pb = model.package("Q" + std::to_string(b), pa);
            for (int c = 0; c < 3; ++c) {
                IClass* cls = model.cls(pb, "C" + std::to_string(c));
                // For fixed a and b, exactly one of the three values of c is skipped. That leaves
                // 40 of the 60 classes with a trigger, and 43 triggers with those of P0, P2 and
                // P4.
                if ((a + b + c) % 3 != 1) trigger(cls, std::to_string(a) + std::to_string(b) + std::to_string(c));
            }
        }
    }
    ZVTestManager manager;
    ModelBuilder merge;
    manager.setMergeProject(&merge.project());
    const std::vector<IDObject*> serial = ZVParallelMerge::listTriggers(model.project(), manager, 1);
    ZVParallelMerge::setEveryTreeForTests(true);
    const std::vector<IDObject*> pooled = ZVParallelMerge::listTriggers(model.project(), manager, 4);
    ZVParallelMerge::setEveryTreeForTests(false);
    manager.setMergeProject(nullptr);   // the builder's
    // Both lists are held against expected and not just against each other, so an error common to
    // both paths would still show.
    EXPECT_EQ(serial, expected);
    EXPECT_EQ(pooled, expected);
}

TEST(MergeSupportTest, MergedIdsTellTakenIdsInEitherCaseAndOtherTexts)
{
    IZVTreeNode::IdMap ids;
    std::vector<QlId> taken(5000);
    for (QlId& id : taken) {
        id = QlId::newUUID();
        ASSERT_TRUE(ids.insert(id.getQlIdStr()));
    }
    // Still found after the table grew many times, also in upper case.
    for (const QlId& id : taken) EXPECT_FALSE(ids.insert(id.getQlIdStr()));
    std::string upper = taken[7].getQlIdStr();
    // Starts at 5 to leave the "GUID " prefix alone, so the letters of the id itself are what
    // changes case.
    for (std::size_t i = 5; i < upper.size(); ++i) upper[i] = char(std::toupper(static_cast<unsigned char>(upper[i])));
    EXPECT_FALSE(ids.insert(upper));
    const std::string null = QlId().getQlIdStr();
    // The null id is an ordinary entry: the first insert succeeds and the second is refused.
    EXPECT_TRUE(ids.insert(null));
    EXPECT_FALSE(ids.insert(null));
    EXPECT_TRUE(ids.insert("GUID 1"));
    EXPECT_FALSE(ids.insert("GUID 1"));
    // The two extra entries are the null id and the short text "GUID 1". Refused inserts must not
    // count.
    EXPECT_EQ(ids.size(), taken.size() + 2);
}

// Both sides hold attributes x and y of a class A, in opposite order, so the children's order
// alone tells which side was followed.
class AggregateOrderTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        l = left.cls(left.package("P"), "A");
        r = right.cls(right.package("P"), "A");
        left.attribute(l, "x");
        left.attribute(l, "y");
        right.attribute(r, "y");
        right.attribute(r, "x");
    }
    std::vector<std::string> childNames(IZVTreeNode& node)
    {
        std::vector<std::string> out;
        for (const auto& child : node.getChildren()) out.push_back(child->getName());
        return out;
    }

    ZVTestProfile settings{"AggregateOrderTest"};
    ZVTestManager manager{ZVManagerMode::RoundTrip};
    ModelBuilder left{"Left"};
    ModelBuilder right{"Right"};
    IClass* l = nullptr;
    IClass* r = nullptr;
};

TEST_F(AggregateOrderTest, DecidedChildrenFollowTheTakenSide)
{
    IZVTNDouble node(l, r, nullptr, nullptr);
    node.buildChildren();
    // Before any decision the children stand in the left side's order.
    ASSERT_EQ(childNames(node), (std::vector<std::string>{"x", "y"}));
    node.setDecision(enumZVMergeSide::TakeRight, false);
    node.mergeAggregates();
    EXPECT_EQ(childNames(node), (std::vector<std::string>{"y", "x"}));
    // A decision can be changed: merging again has to restore the left order from the already
    // reordered children.
    node.setDecision(enumZVMergeSide::TakeLeft, false);
    node.mergeAggregates();
    EXPECT_EQ(childNames(node), (std::vector<std::string>{"x", "y"}));
}

TEST_F(AggregateOrderTest, NothingMovesWhenOrderDoesNotMatter)
{
    // Written before the node is built, so the setting applies from the start. The same TakeRight
    // decision gives y, x in the test above.
    settings.profile().WriteProfileString(IPN::General, "ignoreOrderDuringDiff", "TRUE");
    IZVTNDouble node(l, r, nullptr, nullptr);
    node.buildChildren();
    node.setDecision(enumZVMergeSide::TakeRight, false);
    node.mergeAggregates();
    EXPECT_EQ(childNames(node), (std::vector<std::string>{"x", "y"}));
}
} // namespace

/*
 * Builds small models, lets a tree node turn their references into link nodes, and checks which
 * links come out, in what order and in what state. The tests that compare elements add references
 * to a left and a right class, wrap the pair in an IZVTNDouble and collect its links through
 * linksOf. A target found on both sides becomes a pair link, and a target found on one side
 * becomes a one-sided link that stays pending. One test calls buildLinkNodes directly with empty
 * and null value lists.
 */
#include <gtest/gtest.h>

#include "gemdi/engine/tree/IZVChildrenIterator.h"
#include "gemdi/engine/tree/IZVTNDouble.h"
#include "tests/engine/common/ZVTestManager.h"
#include "tests/engine/common/ZVTestNodes.h"
#include "tests/support/ModelBuilder.h"

namespace {
// The order of the result is the iterator's own order, which the tests rely on. The static_cast is
// unchecked and holds because the iterator is created with LinksOnly.
std::vector<IZVLinkNode*> linksOf(IZVTreeNode& node)
{
    std::vector<IZVLinkNode*> out;
    IZVChildrenIterator it(&node, IZVChildrenIterator::LinksOnly);
    for (IZVTreeNode* n = it.first(); n; n = it.next()) out.push_back(static_cast<IZVLinkNode*>(n));
    return out;
}

TEST(LinksWalkOrderTest, BucketsAscendAndTheNewestNameOfABucketComesFirst)
{
    ZVTestManager manager;
    ModelBuilder model;
    IClass* left = model.cls(model.package("P"), "Left");
    IClass* right = model.cls(model.package("R"), "Right");
    IClass* target = model.cls(model.package("T"), "Target");
    // Inserted in this order; the buckets (hash % 17) are given for reading the expectation.
    const char* inserted[] = {"a",          /*12*/ "b",         /*13*/ "superClass",  /*12*/ "r",  /*12*/
                              "s",          /*13*/ "typeOf",    /*16*/ "dependsOn",   /*10*/ "itsSource", /*7*/
                              "stereotypes", /*10*/ "\xc3\xa9", /*8: bytes taken unsigned*/
                              "zzzzzzzzzzzzzzzzzzzz",           /*11: the hash wraps around*/
                              "returnType", /*7*/ "ofState",    /*7*/ "itsTarget" /*14*/};
    // The right class gets no references, so each name yields exactly one left link and the walk
    // shows nothing but the storage order.
    for (const char* name : inserted) left->addRef(name, target->getHandle());

    IZVTNDouble node(left, right, nullptr, nullptr);
    std::vector<std::string> walked;
    for (IZVLinkNode* link : linksOf(node)) walked.push_back(link->getReferenceName());
    // Bucket 12 shows the rule: 'a' is 97 and 97 % 17 = 12, and superClass and r land there after
    // it, so they are walked as r, superClass, a. Bucket 7 likewise turns itsSource, returnType,
    // ofState around. The buckets themselves go from 7 up to 16.
    const std::vector<std::string> expected{"ofState",   "returnType", "itsSource",            "\xc3\xa9",
                                            "stereotypes", "dependsOn", "zzzzzzzzzzzzzzzzzzzz", "r",
                                            "superClass", "a",          "s",                    "b",
                                            "itsTarget", "typeOf"};
    EXPECT_EQ(walked, expected);
}

// Two compared classes in package P of one model.
class LinkNodesTest : public ::testing::Test {
protected:
    ZVTestManager manager;
    ModelBuilder model;
    ISubsystem* pkg = model.package("P");
    IClass* left = model.cls(pkg, "Left");
    IClass* right = model.cls(pkg, "Right");
};

// Newest-first applies to different names that share a bucket. Two values under one name keep the
// order in which they were added.
TEST_F(LinkNodesTest, ValuesOfOneReferenceKeepTheirOrder)
{
    IClass* first = model.cls(pkg, "First");
    IClass* second = model.cls(pkg, "Second");
    left->addRef("uses", first->getHandle());
    left->addRef("uses", second->getHandle());

    IZVTNDouble node(left, right, nullptr, nullptr);
    std::vector<IZVLinkNode*> links = linksOf(node);
    // An ASSERT, because the lines below index into the vector and must not run when it is
    // shorter.
    ASSERT_EQ(links.size(), 2u);
    EXPECT_EQ(links[0]->getName(), "P::First (U)");
    EXPECT_EQ(links[1]->getName(), "P::Second (U)");
    EXPECT_FALSE(links[0]->getSideFlag());
    EXPECT_TRUE(node.isChildPending(links[0]));
}

TEST_F(LinkNodesTest, AReferenceThatMatchesNothingLeavesNoEntry)
{
    ZVTestNode node;
    const std::vector<IHandle> none;
    // Empty lists and null pointers must both count as no values, and neither may leave an empty
    // entry behind for its name.
    node.buildLinkNodes("typeOf", &none, &none, nullptr);
    node.buildLinkNodes("superClass", nullptr, nullptr, &none);
    EXPECT_TRUE(node.getLinks().empty());
}

TEST_F(LinkNodesTest, ASameTargetOnBothSidesIsOneEqualLink)
{
    IClass* type = model.cls(pkg, "Type");
    left->addRef("typeOf", type->getHandle());
    right->addRef("typeOf", type->getHandle());

    IZVTNDouble node(left, right, nullptr, nullptr);
    std::vector<IZVLinkNode*> links = linksOf(node);
    ASSERT_EQ(links.size(), 1u);
    // Both references lead to the same element, so they fold into one pair link without a
    // difference, and the node has nothing pending for it.
    EXPECT_TRUE(links[0]->isPairNode());
    EXPECT_TRUE(links[0]->isEqual(false));
    EXPECT_EQ(links[0]->getStatus(false).kind, enumZVDiffKind::None);
    EXPECT_FALSE(node.isChildPending(links[0]));
}

TEST_F(LinkNodesTest, ASingleValuedReferenceChangedOnOneSideGivesCounterparts)
{
    // A reference is single-valued when the node says so.
    class SingleValuedNode : public IZVTNDouble {
    public:
        using IZVTNDouble::IZVTNDouble;
        bool isSingleValuedReference(const std::string& name) override { return name == "typeOf"; }
    };
    left->addRef("typeOf", model.cls(pkg, "X")->getHandle());
    right->addRef("typeOf", model.cls(pkg, "Y")->getHandle());

    SingleValuedNode node(left, right, nullptr, nullptr);
    std::vector<IZVLinkNode*> links = linksOf(node);
    ASSERT_EQ(links.size(), 2u);
    // The two links must point at each other, left first. The side flag is false for the left link
    // and true for the right one.
    EXPECT_EQ(links[0]->getCounterpartLink(), links[1]);
    EXPECT_EQ(links[1]->getCounterpartLink(), links[0]);
    EXPECT_FALSE(links[0]->getSideFlag());
    EXPECT_TRUE(links[1]->getSideFlag());
    EXPECT_EQ(links[0]->getStatus(false).kind, enumZVDiffKind::Conflict);
}
} // namespace

/*
 * Checks the order and choice of nodes when walking a node's children and its links. The iterator
 * yields children in the order they were added, then the links list by list, and returns null at
 * the end; the mode can leave out either group. Walking also causes the node's children to be
 * built, which must happen once however many walks follow.
 */
#include <gtest/gtest.h>

#include "gemdi/engine/tree/IZVChildrenIterator.h"
#include "tests/engine/common/ZVTestNodes.h"

namespace {
using M = SZVModification;

// With startWithNext the walk never calls first(), so next() has to start it.
std::vector<IZVTreeNode*> walk(IZVTreeNode& node, std::uint32_t mode, bool startWithNext = false)
{
    std::vector<IZVTreeNode*> out;
    IZVChildrenIterator it(&node, mode);
    for (IZVTreeNode* n = startWithNext ? it.next() : it.first(); n; n = it.next()) out.push_back(n);
    return out;
}

class ChildrenIteratorTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        a = root.child(M());
        b = root.child(M());
        stdIZVLinkNodeList two = oneLink(M(), &root);
        two.push_back(std::make_unique<ZVTestLink>(M(), &root));
        // The raw pointers are taken before the list is moved into root. They stay valid because
        // the list holds unique_ptr, and moving it does not move the links themselves.
        l1 = two[0].get();
        l2 = two[1].get();
        root.addLinks("r", std::move(two));
        root.addLinks("b", {});   // an empty list is skipped
        stdIZVLinkNodeList one = oneLink(M(), &root);
        l3 = one[0].get();
        root.addLinks("a", std::move(one));
    }

    ZVTestNode root;
    IZVTreeNode* a = nullptr;
    IZVTreeNode* b = nullptr;
    IZVTreeNode* l1 = nullptr;
    IZVTreeNode* l2 = nullptr;
    IZVTreeNode* l3 = nullptr;
};

TEST_F(ChildrenIteratorTest, ModesChooseChildrenLinksOrBoth)
{
    // "a" and "r" share a bucket; "a" came last, so it is walked first.
    EXPECT_EQ(walk(root, IZVChildrenIterator::ChildrenAndLinks), (std::vector<IZVTreeNode*>{a, b, l3, l1, l2}));
    EXPECT_EQ(walk(root, IZVChildrenIterator::LinksOnly), (std::vector<IZVTreeNode*>{l3, l1, l2}));
    EXPECT_EQ(walk(root, IZVChildrenIterator::ChildrenOnly), (std::vector<IZVTreeNode*>{a, b}));
}

TEST_F(ChildrenIteratorTest, NextBeforeFirstStartsTheWalk)
{
    EXPECT_EQ(walk(root, IZVChildrenIterator::ChildrenAndLinks, true), (std::vector<IZVTreeNode*>{a, b, l3, l1, l2}));
}

// With no child to return, first() has to go on to the links instead of ending the walk.
TEST(ChildrenIteratorEdgeTest, ANodeWithoutChildrenStartsWithItsLinks)
{
    ZVTestNode node;
    stdIZVLinkNodeList list = oneLink(M(), &node);
    IZVTreeNode* link = list[0].get();
    node.addLinks("typeOf", std::move(list));
    EXPECT_EQ(walk(node, IZVChildrenIterator::ChildrenAndLinks), std::vector<IZVTreeNode*>{link});
    EXPECT_TRUE(walk(node, IZVChildrenIterator::ChildrenOnly).empty());
    ZVTestNode empty;
    EXPECT_TRUE(walk(empty, IZVChildrenIterator::ChildrenAndLinks).empty());
}

TEST(ChildrenIteratorEdgeTest, WalkingBuildsChildrenExactlyOnce)
{
    ZVTestNode node;
    EXPECT_FALSE(node.isChildrenBuilt());
    // This counter is shared by all nodes, so only its difference tells about this walk;
    // node.builds counts for the one node.
    const std::uint64_t before = IZVTreeNode::childrenBuildCount();
    walk(node, IZVChildrenIterator::ChildrenOnly);
    walk(node, IZVChildrenIterator::LinksOnly);
    EXPECT_TRUE(node.isChildrenBuilt());
    EXPECT_EQ(node.builds, 1);
    EXPECT_EQ(IZVTreeNode::childrenBuildCount() - before, 1u);
}
} // namespace

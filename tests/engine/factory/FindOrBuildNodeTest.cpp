/*
 * Checks that looking up the node of a deeply nested element builds the missing nodes below its
 * nearest owner that has one, and builds nothing on a repeat lookup. Setup compares two models and
 * builds just the root's children, so Outer has a node while Inner, Deep and depth have none. Both
 * tests start from that state and run once per manager mode, which also decides who frees the
 * projects and whether the new nodes come out included.
 */
#include <gtest/gtest.h>

#include "gemdi/engine/tree/IZVTreeNode.h"
#include "tests/engine/common/ZVTestManager.h"
#include "tests/support/ModelBuilder.h"

namespace {
// The left model holds a branch the right one lacks, so the branch gets one-sided nodes,
// which build their children only when walked.
class FindOrBuildNodeTest : public ::testing::TestWithParam<std::uint32_t> {
protected:
    void SetUp() override
    {
        ModelBuilder left("Left");
        ModelBuilder right("Right");
        ISubsystem* outer = left.package("Outer");
        ISubsystem* inner = left.package("Inner", outer);
        cls = left.cls(inner, "Deep");
        attr = left.attribute(cls, "depth");
        right.package("Other");
        leftProject = left.release();
        rightProject = right.release();

        manager = std::make_unique<ZVTestManager>(GetParam());
        manager->setComparedModels(leftProject.get(), leftProject.get(), rightProject.get(), rightProject.get(),
                                   false, nullptr, nullptr);
        // Has to follow setComparedModels, which still needs the pointers; in the other modes the
        // fixture keeps the projects and frees them itself.
        if (GetParam() == ZVManagerMode::Session) {   // a session manager owns the projects
            leftProject.release();
            rightProject.release();
        }
        manager->createRoot();
        manager->getRoot()->buildChildren();
        outerNode = manager->findNode(outer);
    }
    // The manager was handed raw project pointers, so it goes before the fixture frees the
    // projects.
    void TearDown() override { manager.reset(); }

    std::unique_ptr<IProject> leftProject;
    std::unique_ptr<IProject> rightProject;
    std::unique_ptr<ZVTestManager> manager;
    IClass* cls = nullptr;
    IAttribute* attr = nullptr;
    IZVTreeNode* outerNode = nullptr;
};

TEST_P(FindOrBuildNodeTest, BuildsDownFromTheNearestRegisteredOwner)
{
    ASSERT_NE(outerNode, nullptr);
    ASSERT_FALSE(outerNode->isChildrenBuilt());
    ASSERT_FALSE(manager->isRegistered(attr));

    // The counter is shared by all nodes and may have moved during setup, so only the difference
    // is checked.
    const std::uint64_t before = IZVTreeNode::childrenBuildCount();
    IZVTreeNode* node = manager->findNode(IZVCmpObject(attr));
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->getLeftElement(), attr);
    EXPECT_EQ(IZVTreeNode::childrenBuildCount() - before, 3u);   // Outer, Inner, Deep
    // Going up from Deep passes Inner and ends at the very node found in setup: Outer was filled
    // in, not replaced.
    EXPECT_EQ(manager->findNode(cls)->getParent()->getParent(), outerNode);

    // Found again without building anything.
    EXPECT_EQ(manager->findNode(IZVCmpObject(attr)), node);
    EXPECT_EQ(IZVTreeNode::childrenBuildCount() - before, 3u);
    EXPECT_EQ(manager->findNode(IZVCmpObject()), nullptr);
}

TEST_P(FindOrBuildNodeTest, NodesBuiltOnTheWayAreIncludedOnlyInTheMergeModes)
{
    IZVTreeNode* node = manager->findNode(IZVCmpObject(attr));
    ASSERT_NE(node, nullptr);
    const bool mergeMode = GetParam() != ZVManagerMode::Session;
    EXPECT_EQ(node->isIncluded(), mergeMode);
    EXPECT_EQ(manager->findNode(cls)->isIncluded(), mergeMode);
}

INSTANTIATE_TEST_SUITE_P(Modes, FindOrBuildNodeTest,
                         ::testing::Values(ZVManagerMode::Session, ZVManagerMode::RoundTrip,
                                           ZVManagerMode::MergeElementsAPI));
} // namespace

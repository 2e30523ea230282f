/*
 * Checks the project node of a comparison without applying a merge. The tests build the model
 * versions, change a side where needed before handing it to compare, and read the root node that
 * comes back: its rows for default package and component, the elements chosen after a decision,
 * and the children that take part. The last test starts a merge and checks what the verification
 * reports when a chosen element is left out.
 */
#include <algorithm>

#include "gemdi/engine/tree/IZVChildrenIterator.h"
#include "gemdi/nodes/IZVProjectDouble.h"
#include "gemdi/nodes/IZVSubsystemDouble.h"
#include "gemdi/res/ZVStringTable.h"
#include "tests/nodes/projectnodes/ProjectNodesFixture.h"

namespace {

// Walks the direct children only, in the iterator's order; a node without children gives an empty
// list.
std::vector<std::string> childNames(IZVTreeNode* node)
{
    std::vector<std::string> names;
    IZVChildrenIterator it(node, IZVChildrenIterator::ChildrenOnly);
    for (IZVTreeNode* child = it.first(); child; child = it.next()) names.push_back(child->getName());
    return names;
}

bool contains(const std::vector<std::string>& list, std::string_view item)
{
    return std::find(list.begin(), list.end(), item) != list.end();
}

using ProjectNodeTest = ProjectNodesFixture;

// The trees of the two- and three-way comparisons of these versions are the comparison cases
// project_nodes_two_way and project_nodes_three_way (tests/fixtures/cases).

TEST_F(ProjectNodeTest, PseudoRowsShowTheDefaultPackageAndComponentOfEachSide)
{
    auto l = buildProjectNodesModel(ModelVersion::Left);
    auto r = buildProjectNodesModel(ModelVersion::Right);
    // The right project's active component is Tool.
    r->setComponent(dynamic_cast<IComponent*>(findByPath(r.get(), {"Tool"})));
    // No base is passed, so this is a two-way comparison. The projects are moved away here, which
    // is why the component is set beforehand and the tests use left and right afterwards.
    auto* root = dynamic_cast<IZVProjectDouble*>(compare(std::move(l), std::move(r)));
    ASSERT_NE(root, nullptr);
    const PairRow pkg = rowOf(*root, "defaultSubsystem");
    EXPECT_TRUE(pkg.present);
    EXPECT_EQ(pkg.left, "Default");
    EXPECT_EQ(pkg.right, "Default");
    // The two default packages are different objects, but both show as Default, so there is no
    // difference to record.
    EXPECT_FALSE(pkg.hasRecord);
    const PairRow comp = rowOf(*root, "defaultComponent");
    EXPECT_EQ(comp.left, "App");
    EXPECT_EQ(comp.right, "Tool");
    EXPECT_TRUE(comp.hasRecord);

    root->applyDecision(enumZVMergeSide::TakeRight, false);
    EXPECT_EQ(root->getChosenComponent(), findByPath(right, {"Tool"}));
    // Equal names show as the left value.
    EXPECT_EQ(root->getChosenDefaultPackage(), left->getDefaultSubsystem());
    // Deciding again replaces the earlier choice: the component goes from the right Tool back to
    // the left App.
    root->applyDecision(enumZVMergeSide::TakeLeft, false);
    EXPECT_EQ(root->getChosenComponent(), findByPath(left, {"App"}));
}

TEST_F(ProjectNodeTest, ARightProjectWithoutDefaultPackageShowsTheDifferenceAndKeepsTheLeftOne)
{
    auto r = buildProjectNodesModel(ModelVersion::Right);
    r->setDefaultSubsystem(nullptr);
    auto* root = dynamic_cast<IZVProjectDouble*>(compare(buildProjectNodesModel(ModelVersion::Left), std::move(r)));
    ASSERT_NE(root, nullptr);
    const PairRow row = rowOf(*root, "defaultSubsystem");
    EXPECT_EQ(row.left, "Default");
    // A missing package shows as an empty value, which differs from Default and so counts as a
    // difference.
    EXPECT_EQ(row.right, "");
    EXPECT_TRUE(row.hasRecord);

    // Taking the empty side still leaves the merged project a default package: the left one.
    root->applyDecision(enumZVMergeSide::TakeRight, false);
    EXPECT_EQ(root->getChosenDefaultPackage(), left->getDefaultSubsystem());
    auto* pkg = dynamic_cast<IZVSubsystemDouble*>(nodeOf(left, {"Default"}));
    ASSERT_NE(pkg, nullptr);
    // The left package's node still counts as the default package although the right side was
    // taken.
    EXPECT_TRUE(pkg->isDefaultPackage());
}

TEST_F(ProjectNodeTest, PredefinedTypesPackagesAreComparedOnlyInRoundTripModes)
{
    struct Case {
        std::uint32_t mode;
        bool compared;
    };
    for (const Case& c : {Case{ZVManagerMode::Session, false}, Case{ZVManagerMode::RoundTrip, true},
                          Case{ZVManagerMode::MergeElementsAPI, true}}) {
        IZVTreeNode* root = compare(buildProjectNodesModel(ModelVersion::Left),
                                    buildProjectNodesModel(ModelVersion::Right), {}, c.mode);
        const auto names = childNames(root);
        EXPECT_EQ(contains(names, "PredefinedTypes"), c.compared) << "mode " << c.mode;
        // NoTop is there in each mode, so a missing PredefinedTypes means that this package was
        // left out and not that the child list is empty.
        EXPECT_TRUE(contains(names, "NoTop")) << "mode " << c.mode;
    }
}

// Messages 29002 and 29003 stop the verification at the project node.
TEST_F(ProjectNodeTest, AChosenDefaultPackageOrComponentLeftOutOfTheMergeIsReported)
{
    struct Case {
        const char* excluded;
        unsigned message;
    };
    // Each pass compares anew, so the exclusion of Default is gone when App is excluded.
    for (const Case& c : {Case{"Default", 29002}, Case{"App", 29003}}) {
        IZVTreeNode* root = compareVersions(true);
        manager->startMerge(false);
        // Nothing may be wrong before the exclusion; otherwise the later report could have another
        // cause.
        ASSERT_EQ(manager->findInconsistency(), nullptr) << c.excluded;
        // Drops messages collected so far, so that the count of one below covers only the second
        // verification.
        qlClearCollectedMessages();
        IZVTreeNode* node = nodeOf(left, {c.excluded});
        ASSERT_NE(node, nullptr);
        node->setIncluded(false);
        // The result is the project node, which holds the choice, and not the excluded node.
        EXPECT_EQ(manager->findInconsistency(), root) << c.excluded;
        ASSERT_EQ(qlCollectedMessages().size(), 1u) << c.excluded;
        EXPECT_EQ(qlCollectedMessages().front(), ZVStringTable::get(c.message));
    }
}

} // namespace

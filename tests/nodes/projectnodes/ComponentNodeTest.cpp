/*
 * Checks how a component's active configuration is shown in the comparison and verified before a
 * merge. Most tests compare prepared models through the shared fixture, find a component node by
 * its path and read its "active config" row or its chosen configuration. The verification tests
 * then leave the chosen configuration out and expect findInconsistency to return the component's
 * node and to collect one message. The collected messages are global, so they are cleared just
 * before the call whose messages are counted.
 */
#include "gemdi/nodes/IZVComponentDouble.h"
#include "gemdi/nodes/IZVComponentSingle.h"
#include "gemdi/res/ZVStringTable.h"
#include "tests/nodes/projectnodes/ProjectNodesFixture.h"

namespace {

using ComponentNodeTest = ProjectNodesFixture;

// "App" has Debug active on the left and Release on the right. The row shows both names, and the
// decision on the node selects which configuration is the chosen one.
TEST_F(ComponentNodeTest, TheActiveConfigRowShowsBothNamesWhenBothSidesHaveOne)
{
    compareVersions(true);
    auto* app = dynamic_cast<IZVComponentDouble*>(nodeOf(left, {"App"}));
    ASSERT_NE(app, nullptr);
    const PairRow row = rowOf(*app, "active config");
    ASSERT_TRUE(row.present);
    EXPECT_EQ(row.left, "Debug");
    EXPECT_EQ(row.right, "Release");
    EXPECT_TRUE(row.hasRecord);

    app->applyDecision(enumZVMergeSide::TakeRight, false);
    // Compares element pointers, so the chosen configuration must be the one in the right model
    // and not merely one with the same name.
    EXPECT_EQ(app->getChosenActiveConfig(), findByPath(right, {"App", "Release"}));
    app->applyDecision(enumZVMergeSide::TakeLeft, false);
    EXPECT_EQ(app->getChosenActiveConfig(), findByPath(left, {"App", "Debug"}));
}

// With an active configuration on one side there is no pair of values to show, so the row is
// absent and the chosen configuration is null.
TEST_F(ComponentNodeTest, NoRowWhenOnlyOneSideHasAnActiveConfiguration)
{
    compareVersions(true);
    auto* tool = dynamic_cast<IZVComponentDouble*>(nodeOf(left, {"Tool"}));
    ASSERT_NE(tool, nullptr);
    EXPECT_FALSE(rowOf(*tool, "active config").present);
    EXPECT_EQ(tool->getChosenActiveConfig(), nullptr);
}

TEST_F(ComponentNodeTest, AOneSidedComponentShowsItsActiveConfiguration)
{
    auto l = buildProjectNodesModel(ModelVersion::Left);
    ModelBuilder extra;
    // A component the left alone has, with an active configuration.
    auto* comp = l->add(std::make_unique<IComponent>());
    comp->qlxSetId(testId("00000000-0000-0000-0000-0000000000c1"));
    comp->setName("Extra");
    auto* cfg = comp->add(std::make_unique<ICodeGenConfigInfo>());
    cfg->qlxSetId(testId("00000000-0000-0000-0000-0000000000c2"));
    cfg->setName("Fast");
    // The reference points to a configuration that the component itself owns; the row shows the
    // name of that configuration.
    comp->setRef("configActive", cfg);
    compare(std::move(l), buildProjectNodesModel(ModelVersion::Right));
    auto* node = dynamic_cast<IZVComponentSingle*>(nodeOf(left, {"Extra"}));
    ASSERT_NE(node, nullptr);
    ASSERT_NE(node->getAttributeRows(), nullptr);
    // The index found by row name is also the position in the values. It must be checked for a
    // negative result before the cast to an unsigned type.
    const int index = node->findAttributeIndex("active config");
    ASSERT_GE(index, 0);
    EXPECT_EQ(node->getValues().at(std::size_t(index)), "Fast");
}

// Message 29001 names the configuration and its component and stops the verification there.
TEST_F(ComponentNodeTest, AChosenActiveConfigurationLeftOutOfTheMergeIsReported)
{
    compareVersions(true);
    manager->startMerge(false);
    auto* app = dynamic_cast<IZVComponentDouble*>(nodeOf(left, {"App"}));
    ASSERT_NE(app, nullptr);
    app->applyDecision(enumZVMergeSide::TakeRight, false);
    // Establishes that the merge is consistent with Release included, so the later report can come
    // only from excluding it.
    ASSERT_EQ(manager->findInconsistency(), nullptr);
    // Release is the active configuration on the right but is also found by its path in the left
    // model, which leads to the node to exclude.
    IZVTreeNode* release = nodeOf(left, {"App", "Release"});
    ASSERT_NE(release, nullptr);
    release->setIncluded(false);
    qlClearCollectedMessages();
    // The returned node is the component whose choice is broken, not the excluded configuration.
    EXPECT_EQ(manager->findInconsistency(), app);
    ASSERT_EQ(qlCollectedMessages().size(), 1u);
    EXPECT_EQ(qlCollectedMessages().front(), ZVStringTable::format(29001, {"Release", "App"}));
    // Checks the wording as well, since the comparison above takes its expected text from the same
    // string table.
    EXPECT_NE(qlCollectedMessages().front().find("The active configuration Release of component App"),
              std::string::npos);
}

// A stub component without a chosen active configuration is still examined below: a nested
// component whose active configuration is left out is reported, and the stub stays unloaded.
TEST_F(ComponentNodeTest, BelowAStubComponentInconsistenciesAreStillFound)
{
    compareVersions(false);
    auto* stub = dynamic_cast<IComponent*>(findByPath(left, {"Lib"}));
    auto* lib = dynamic_cast<IComponent*>(findByPath(right, {"Lib"}));
    ASSERT_NE(stub, nullptr);
    ASSERT_NE(lib, nullptr);
    ASSERT_TRUE(stub->isStub());
    // The nested component is added to the right model after the comparison has run, so the test
    // builds its own pair below instead of using the compared tree.
    auto* inner = lib->add(std::make_unique<IComponent>());
    inner->qlxSetId(testId("00000000-0000-0000-0000-0000000000d1"));
    inner->setName("Inner");
    auto* cfg = inner->add(std::make_unique<ICodeGenConfigInfo>());
    cfg->qlxSetId(testId("00000000-0000-0000-0000-0000000000d2"));
    cfg->setName("InnerCfg");
    inner->setRef("configActive", cfg);

    IZVComponentDouble pair(stub, lib, nullptr, nullptr);
    auto* innerNode = dynamic_cast<IZVComponentSingle*>(childNamed(&pair, "Inner"));
    ASSERT_NE(innerNode, nullptr);
    // The nested component is included first and its configuration excluded afterwards, which
    // leaves a component in the merge without its active configuration.
    innerNode->include(false);
    auto* cfgNode = dynamic_cast<IZVTNSingle*>(childNamed(innerNode, "InnerCfg"));
    ASSERT_NE(cfgNode, nullptr);
    cfgNode->exclude(false);
    qlClearCollectedMessages();
    EXPECT_EQ(pair.findInconsistency(), innerNode);
    ASSERT_EQ(qlCollectedMessages().size(), 1u);
    EXPECT_EQ(qlCollectedMessages().front(), ZVStringTable::format(29001, {"InnerCfg", "Inner"}));
    EXPECT_TRUE(stub->isStub());
    // The pair's nodes leave the registry with it.
    manager->clearRegistry();
}

} // namespace

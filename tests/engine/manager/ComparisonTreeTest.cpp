/*
 * Compares variants of one small model, with and without a base, and checks the tree of compare
 * nodes the manager builds from them. SetUp hands the projects to the manager, and each test
 * starts with createRoot(), which makes the root node but not its children. Walking the tree
 * builds the rest on demand, and findNode() then leads from a model element back to its node.
 * Differences between the variants are placed on purpose, so the expected node types and statuses
 * follow from buildModel().
 */
#include <gtest/gtest.h>

#include <set>

#include "gemdi/engine/tree/IZVChildrenIterator.h"
#include "gemdi/engine/tree/IZVTNDouble.h"
#include "gemdi/engine/tree/IZVTNSingle.h"
#include "gemdi/engine/tree/SZVCmpNode.h"
#include "tests/engine/common/ZVTestManager.h"
#include "tests/support/ModelBuilder.h"

namespace {
// Which version of the small model to build.
enum class Version { Base, Left, Right };

// A few packages, classes with attributes and operations, a dependency, an association and a tag.
// Left renames nothing but adds class Added and drops Gone; right changes a type and adds Extra.
std::unique_ptr<IProject> buildModel(Version v)
{
    ModelBuilder b("Model");
    ISubsystem* domain = b.package("Domain");
    ISubsystem* sub = b.package("Sub", domain);
    IType* number = b.type(domain, "Number", "int");
    IType* text = b.type(domain, "Text", "char*");
    IClass* engine = b.cls(domain, "Engine");
    IClass* wheel = b.cls(sub, "Wheel");
    // The type of "power" is the one difference inside an element that both sides have: Text on
    // the right, Number on the left and in the base.
    b.attribute(engine, "power", v == Version::Right ? text : number);
    b.operation(engine, "start", {{"level", number}}, number);
    b.operation(wheel, "turn");
    b.association(engine, wheel, "itsWheel");
    b.dependency(wheel, engine);
    b.tag(engine, "author", "me");
    // Present in the base and on the right, so a three-way comparison sees a deletion on the left.
    if (v != Version::Left) b.cls(sub, "Gone");
    if (v == Version::Left) b.attribute(b.cls(sub, "Added"), "flag");
    if (v == Version::Right) b.cls(domain, "Extra");
    b.package("Tools");
    return b.release();
}

// Nodes in the order visited, parents before their children. Link nodes are in the list too and
// are also counted apart, so the number of element nodes is the size less linkNodes.
struct Walked {
    std::vector<IZVTreeNode*> order;
    std::size_t linkNodes = 0;
};

// Depth-first walk that stops at link nodes. They are recorded but not entered, so an element is
// reached through its owner and not again through a reference to it.
void walkAll(IZVTreeNode* node, Walked& out)
{
    out.order.push_back(node);
    if (node->isLinkNode()) {
        ++out.linkNodes;
        return;
    }
    IZVChildrenIterator it(node, IZVChildrenIterator::ChildrenAndLinks);
    for (IZVTreeNode* n = it.first(); n; n = it.next()) walkAll(n, out);
}

// Follows ownership only, starting with the given element itself; references to other elements are
// not followed.
void collectElements(IDObject* element, std::vector<IDObject*>& out)
{
    out.push_back(element);
    for (const auto& child : element->aggregates()) collectElements(child.get(), out);
}

// The parameter tells whether the comparison has a base: true for three-way, false for two-way.
class ComparisonTreeTest : public ::testing::TestWithParam<bool> {
protected:
    void SetUp() override
    {
        const bool threeWay = GetParam();
        // The projects are released to the manager, which owns them in its default mode; the
        // fixture's pointers just look at them. A two-way run passes null as the base.
        left = buildModel(Version::Left).release();
        right = buildModel(Version::Right).release();
        base = threeWay ? buildModel(Version::Base).release() : nullptr;
        manager.setComparedModels(left, left, right, right, threeWay, base, base);
    }

    ZVTestManager manager;
    IProject* left = nullptr;
    IProject* right = nullptr;
    IProject* base = nullptr;
};

TEST_P(ComparisonTreeTest, TheRootStandsForTheComparedProjects)
{
    IZVTreeNode* root = manager.createRoot();
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root, manager.getRoot());
    EXPECT_TRUE(root->isPairNode());
    EXPECT_EQ(root->getLeftElement(), left);
    EXPECT_EQ(root->getRightElement(), right);
    EXPECT_EQ(manager.findNode(left), root);
    EXPECT_EQ(manager.findNode(right), root);
    if (base) {
        EXPECT_EQ(manager.findNode(base), root);
    }
    EXPECT_FALSE(root->isChildrenBuilt());
}

// A second walk must return the very same node pointers in the same order, which shows that
// children are built once and kept.
TEST_P(ComparisonTreeTest, WalkingBuildsEveryNodeOnceAndRegistersItUnderItsElements)
{
    IZVTreeNode* root = manager.createRoot();
    // The counter belongs to the class and carries over from earlier tests, so only the difference
    // is compared.
    const std::uint64_t before = IZVTreeNode::childrenBuildCount();
    Walked first;
    walkAll(root, first);
    const std::size_t elementNodes = first.order.size() - first.linkNodes;
    EXPECT_GT(first.linkNodes, 0u);
    // One build for each element node, including those that turn out to have no children; link
    // nodes build none.
    EXPECT_EQ(IZVTreeNode::childrenBuildCount() - before, elementNodes);

    Walked second;
    walkAll(root, second);
    EXPECT_EQ(second.order, first.order);
    EXPECT_EQ(IZVTreeNode::childrenBuildCount() - before, elementNodes);

    // Every node is registered under each of its elements ...
    std::set<IDObject*> covered;
    for (IZVTreeNode* node : first.order) {
        if (node->isLinkNode()) continue;
        SZVCmpNode sides;
        node->getSides(sides);
        // A one-sided node has no object on the other side, and the base may be absent, so empty
        // members are skipped.
        for (const IZVCmpObject* member : {&sides.left, &sides.right, &sides.base})
            if (IDObject* element = member->getObject()) {
                EXPECT_EQ(manager.findNode(element), node);
                covered.insert(element);
            }
    }
    // ... and every element of the compared models (the base only where a side has it) has a node.
    std::vector<IDObject*> elements;
    // The base is not collected, because an element found there alone need not have a node.
    collectElements(left, elements);
    collectElements(right, elements);
    for (IDObject* element : elements) EXPECT_TRUE(covered.count(element)) << IZVTreeNode::getElementName(element);
}

TEST_P(ComparisonTreeTest, OneSidedElementsGetOneSidedNodes)
{
    IZVTreeNode* root = manager.createRoot();
    Walked all;
    walkAll(root, all);
    std::map<std::string, IZVTreeNode*> byName;
    for (IZVTreeNode* node : all.order)
        if (!node->isLinkNode()) byName[node->getName()] = node;

    // Looking up an absent name in the map gives null, which the cast passes on, so a missing node
    // fails at the assertion below. Side 0 is the left and 1 the right.
    auto* added = dynamic_cast<IZVTNSingle*>(byName["Added"]);
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(added->getSide(), 0u);
    EXPECT_FALSE(added->getBase().isValid());

    auto* gone = dynamic_cast<IZVTNSingle*>(byName["Gone"]);
    ASSERT_NE(gone, nullptr);
    // The left dropped this class, so its node stands on the right, with a base member only when
    // there is a base.
    EXPECT_EQ(gone->getSide(), 1u);
    EXPECT_EQ(gone->getBase().isValid(), base != nullptr);

    auto* extra = dynamic_cast<IZVTNSingle*>(byName["Extra"]);
    ASSERT_NE(extra, nullptr);
    EXPECT_EQ(extra->getSide(), 1u);

    auto* engine = dynamic_cast<IZVTNDouble*>(byName["Engine"]);
    ASSERT_NE(engine, nullptr);
    EXPECT_EQ(engine->getBase().isValid(), base != nullptr);
    EXPECT_EQ(engine->getParent(), byName["Domain"]);

    if (base) {
        EXPECT_EQ(added->getStatus(false).kind, enumZVDiffKind::Added);
        EXPECT_EQ(gone->getStatus(false).kind, enumZVDiffKind::Deleted);
        EXPECT_EQ(gone->getStatus(false).value, 0u);
    } else {
        // Without a base nothing tells an addition on one side from a deletion on the other, so
        // the difference is a conflict.
        EXPECT_EQ(added->getStatus(false).kind, enumZVDiffKind::Conflict);
    }
}

TEST_P(ComparisonTreeTest, AChangedReferenceReachesTheRootStatus)
{
    // No walk comes first: the combined status has to reach down from a root whose children are
    // not built yet.
    IZVTreeNode* root = manager.createRoot();
    // The attribute "power" is typed Number on the left and Text on the right.
    const SZVModification status = root->getCombinedStatus(false);
    EXPECT_NE(status.kind, enumZVDiffKind::None);
    EXPECT_FALSE(root->isEqual(false));
}

// Runs the tests above twice and gives the runs readable suffixes instead of 0 and 1.
INSTANTIATE_TEST_SUITE_P(TwoAndThreeWay, ComparisonTreeTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "ThreeWay" : "TwoWay"; });
} // namespace

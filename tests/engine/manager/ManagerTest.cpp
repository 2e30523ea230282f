/*
 * Exercises the manager of a comparison: how it reads settings and properties, filters attributes,
 * names files, and creates and destroys the projects and the tree it holds. A manager in the
 * default mode owns the compared projects, while in RoundTrip mode they stay with the test's
 * builders. Much of what is read here is process-wide, such as setting overrides, cached switches,
 * the active project and the installed node makers, so tests reset what they change. Two helper
 * classes record destruction, to check that nodes go before elements and that a project shared by
 * several roles goes once.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "gemdi/engine/tree/IZVChildrenIterator.h"
#include "gemdi/engine/tree/IZVFactory.h"
#include "gemdi/engine/tree/IZVTNDouble.h"
#include "gemdi/engine/compare/IZVMetaAttributeSelector.h"
#include "gemdi/engine/tree/IZVTreeNode.h"
#include "gemdi/engine/tree/SZVCmpNode.h"
#include "platform/repository/ATMQlIdManager.h"
#include "platform/repository/IPN.h"
#include "platform/repository/IProperty.h"
#include "platform/repository/QlCast.h"
#include "tests/engine/common/ZVTestManager.h"
#include "tests/engine/common/ZVTestProfile.h"
#include "tests/support/ModelBuilder.h"

namespace {
// A package that knows whether it is still alive.
class WatchedPackage : public ISubsystem {
public:
    // Records its own address, which the destructor takes out again, so the set holds the living
    // packages.
    WatchedPackage() { live().insert(this); }
    ~WatchedPackage() override
    {
        live().erase(this);
        ++destroyed;
    }
    // Compares the address without reading through it, so it may be asked about an element that is
    // already destroyed.
    static bool isAlive(const IDObject* element) { return live().count(element) != 0; }
    static std::set<const IDObject*>& live()
    {
        static std::set<const IDObject*> set;
        return set;
    }
    // Runs on across tests; a test that counts sets it to zero first.
    static inline int destroyed = 0;
};

// The pair node of two packages, whose destructor reads its left element, as node classes do.
class ElementReadingNode : public IZVTNDouble {
public:
    using IZVTNDouble::IZVTNDouble;
    // Runs before the base class part is torn down, so m_left can still be read. The name is
    // fetched only if the element is alive; with the wrong order of destruction a marker is noted
    // instead, and the test fails on it without touching a dead object.
    ~ElementReadingNode() override
    {
        const bool alive = WatchedPackage::isAlive(m_left);
        names.push_back(alive ? qlCast<INObject>(m_left)->name() : "<destroyed before the node>");
    }
    // Static, because the names are read after the nodes are gone.
    static inline std::vector<std::string> names;
};

// Has the shape the factory expects of a maker for pair nodes: left, right, parent, base.
std::unique_ptr<IZVTreeNode> makeElementReadingNode(IDObject* left, IDObject* right, IZVTreeNode* parent,
                                                    IDObject* base)
{
    return std::make_unique<ElementReadingNode>(left, right, parent, base);
}

// Settings come from an empty profile in a scratch folder and from overrides only.
class ManagerTest : public ::testing::Test {
protected:
    // Comparing makes a project active, and builders destroy theirs at the end of a test. Clearing
    // the pointer keeps it from reaching the next test.
    void TearDown() override { CurrentProject::setProject(nullptr); }

    // Declared before profile, which is a reference into it.
    ZVTestProfile settings{"ManagerTest"};
    IAppProfileService& profile = settings.profile();
};

// A new manager is made for each check, so each reads the setting afresh. The suppression applies
// in the default mode; a RoundTrip manager answers false even with the override set.
TEST_F(ManagerTest, SuppressionIsReadWithoutProjectFromOverridesAndProfile)
{
    EXPECT_FALSE(ZVTestManager().isSuppressRenamePropagatedDiffs());
    CZeltaVineManager::setSettingOverride("SuppressRenamePropagatedDiffs", "TRUE");
    EXPECT_TRUE(ZVTestManager().isSuppressRenamePropagatedDiffs());
    EXPECT_FALSE(ZVTestManager(ZVManagerMode::RoundTrip).isSuppressRenamePropagatedDiffs());
}

TEST_F(ManagerTest, APendingSuppressionChoiceIsConsumedByTheNextSessionManager)
{
    CZeltaVineManager::setSettingOverride("SuppressRenamePropagatedDiffs", "TRUE");
    CZeltaVineManager::setSuppressRenamePropagatedDiffsOverride(false);
    // A RoundTrip manager does not use up the pending choice: the default-mode manager made next
    // still gets it.
    EXPECT_FALSE(ZVTestManager(ZVManagerMode::RoundTrip).isSuppressRenamePropagatedDiffs());
    EXPECT_FALSE(ZVTestManager().isSuppressRenamePropagatedDiffs());   // the choice
    EXPECT_TRUE(ZVTestManager().isSuppressRenamePropagatedDiffs());    // the setting again
}

// The pending choice says false, but the switch turns the result to true.
TEST_F(ManagerTest, TheGeneralSwitchForcesAPendingSuppressionOn)
{
    profile.WriteProfileString(IPN::General, "OverrideSuppressRenamePropagatedDiffs", "TRUE");
    CZeltaVineManager::setSuppressRenamePropagatedDiffsOverride(false);
    EXPECT_TRUE(ZVTestManager().isSuppressRenamePropagatedDiffs());
}

TEST_F(ManagerTest, PropertyReadersUseTheLeftProject)
{
    ZVTestManager manager(ZVManagerMode::RoundTrip);   // the projects stay with the builder
    ModelBuilder left("Left");
    left.project().setSiteProperty(IPN::ZeltaVine, IPN::General, "ElementMatchRule",
                                   std::make_unique<IProperty>(IProperty::String, "Default"));
    left.project().setSiteProperty(IPN::ZeltaVine, IPN::General, "Flag",
                                   std::make_unique<IProperty>(IProperty::Bool, "TRUE"));
    // Before any models are set there is no project to read from, so the result is an empty
    // string.
    EXPECT_EQ(manager.getStringProperty(IPN::ZeltaVine, IPN::General, "ElementMatchRule"), "");
    manager.setComparedModels(&left.project(), &left.project(), nullptr, nullptr, false, nullptr, nullptr);
    EXPECT_EQ(manager.getStringProperty(IPN::ZeltaVine, IPN::General, "ElementMatchRule"), "Default");
    EXPECT_TRUE(manager.getBoolProperty(IPN::ZeltaVine, IPN::General, "Flag", false));
    // A property that is not defined gives the default passed in.
    EXPECT_EQ(manager.getColorProperty(IPN::ZeltaVine, IPN::General, "Missing", 0x123456u), 0x123456u);
}

TEST_F(ManagerTest, ComparedModelsBecomeReadOnly)
{
    ModelBuilder left("Left");
    IClass* cls = left.cls(left.package("P"), "A");
    ZVTestManager manager(ZVManagerMode::RoundTrip);
    manager.setComparedModels(&left.project(), &left.project(), nullptr, nullptr, false, nullptr, nullptr);
    EXPECT_TRUE(left.project().isReadOnly());
    // The lock covers elements deep inside the project, not just the project itself.
    EXPECT_TRUE(cls->isReadOnly());
    EXPECT_EQ(CurrentWorkspace::GetActiveProject(), &left.project());
}

// The comparison respects case, so "Name" is free although "name" is reserved.
TEST_F(ManagerTest, ReservedNamesAreExact)
{
    for (const char* name : {"name", "id", "fileName", "persistAs", "isReference"})
        EXPECT_TRUE(CZeltaVineManager::isReservedAttributeName(name)) << name;
    EXPECT_FALSE(CZeltaVineManager::isReservedAttributeName("Name"));
    EXPECT_FALSE(CZeltaVineManager::isReservedAttributeName("description"));
}

TEST_F(ManagerTest, AttributeFiltersLeaveListedNamesOut)
{
    ZVTestManager manager;
    // A new manager has no filter and lets every name through, unlike one whose filter was set to
    // null, as checked at the end.
    EXPECT_TRUE(manager.isAttributeSelected("anything"));
    manager.setAttributeFilter(std::make_unique<IZVListAttributesSelector>("description,type"));
    EXPECT_FALSE(manager.isAttributeSelected("description"));
    EXPECT_FALSE(manager.isAttributeSelected("type"));
    // Names are matched whole and with case: neither "Type" nor the prefix "descr" is on the list.
    EXPECT_TRUE(manager.isAttributeSelected("Type"));
    EXPECT_TRUE(manager.isAttributeSelected("descr"));
    // The list is split at commas without trimming. "a, b" holds "a" and " b" with its space, so
    // plain "b" is not listed and stays selected.
    IZVListAttributesSelector spaced("a, b");
    EXPECT_TRUE(spaced.isSelected("b"));
    EXPECT_FALSE(spaced.isSelected(" b"));
    // An explicit null means that nothing is selected.
    manager.setAttributeFilter(nullptr);
    EXPECT_FALSE(manager.isAttributeSelected("anything"));
}

// An element saved with the compared root gets the file name given to the manager for that side.
// An element saved in another unit gets that unit's own full file name.
TEST_F(ManagerTest, ElementFileNamesComeFromTheRootsOrTheUnit)
{
    ModelBuilder left("Left");
    ISubsystem* pkg = left.package("P");
    IClass* compared = left.cls(pkg, "A");
    IClass* other = left.cls(pkg, "B");
    other->setFileName("B.unit");
    ZVTestManager manager(ZVManagerMode::RoundTrip);
    // The root of the comparison is class A, not the project, so B lies outside it although it has
    // the same package.
    manager.setComparedModels(&left.project(), compared, nullptr, nullptr, false, nullptr, nullptr);
    manager.setFileNames("/models/left.unit", "/models/right.unit", "", "");
    ASSERT_EQ(left.attribute(compared, "a")->getSaveUnit(), compared);
    std::string name;
    manager.getElementFileName(name, left.attribute(compared, "b"));
    EXPECT_EQ(name, "/models/left.unit");
    manager.getElementFileName(name, left.attribute(other, "c"));
    EXPECT_EQ(name, other->getFullFileName());
    EXPECT_NE(name, "");
    // Null clears the string, which still holds the name from the call before.
    manager.getElementFileName(name, nullptr);
    EXPECT_EQ(name, "");
}

// Walks through two rounds of an apply. reset() drops the id managers of the sides but keeps the
// merge project, so the second prepareMergeProject() must return the same one.
TEST_F(ManagerTest, TheMergeProjectIsMadeOnceAndTheIdManagersPerApply)
{
    ModelBuilder left("Left");
    ModelBuilder right("Right");
    ZVTestManager manager(ZVManagerMode::RoundTrip);
    manager.setComparedModels(&left.project(), &left.project(), &right.project(), &right.project(), false, nullptr,
                              nullptr);
    EXPECT_EQ(manager.getMergeProject(), nullptr);
    manager.prepareMergeProject();
    IProject* merge = manager.getMergeProject();
    ASSERT_NE(merge, nullptr);
    EXPECT_EQ(merge, manager.getKeptMergeProject());
    EXPECT_TRUE(merge->isStub());
    ASSERT_NE(merge->getDefaultSubsystem(), nullptr);
    EXPECT_EQ(merge->getDefaultSubsystem()->getName(), "temp_default");

    // True activates the left side and false the right. Each switch also installs that side's own
    // id manager as the current one.
    EXPECT_EQ(manager.activateSide(true), &left.project());
    ATMQlIdManager* leftIds = ATMQlIdManager::getATMQlIdManager();
    EXPECT_NE(leftIds, nullptr);
    EXPECT_EQ(manager.activateSide(false), &right.project());
    EXPECT_NE(ATMQlIdManager::getATMQlIdManager(), leftIds);
    manager.reset();
    EXPECT_EQ(ATMQlIdManager::getATMQlIdManager(), nullptr);

    manager.prepareMergeProject();
    EXPECT_EQ(manager.getMergeProject(), merge);
    // The default subsystem can be found by its id, so the kept project is still searchable after
    // the reset.
    EXPECT_EQ(manager.findMergedById(merge->getDefaultSubsystem()->getID()), merge->getDefaultSubsystem());
    EXPECT_EQ(manager.findMergedCounterpart(nullptr), nullptr);
}

TEST_F(ManagerTest, ASessionManagerOwnsItsProjectsAndForgetsTheTreeFirst)
{
    // Created with new so that the test can delete it at a chosen point and then look at the
    // global state.
    auto* manager = new ZVTestManager();
    IProject* left = ModelBuilder("Left").release().release();
    IProject* right = ModelBuilder("Right").release().release();
    manager->setComparedModels(left, left, right, right, false, nullptr, nullptr);
    manager->createRoot();
    manager->createRoot();   // replacing the root leaves nothing behind
    manager->prepareMergeProject();
    EXPECT_EQ(CZeltaVineManager::getGlobal(), manager);
    delete manager;
    EXPECT_EQ(CZeltaVineManager::getGlobal(), nullptr);
    // The active project was one the manager owned, so it must be cleared along with it.
    EXPECT_EQ(CurrentWorkspace::GetActiveProject(), nullptr);
}

// One project fills all six places, left, right and base with their roots. An owner that deleted
// each place separately would destroy it several times.
TEST_F(ManagerTest, ComparingAProjectWithItselfDestroysItOnce)
{
    auto manager = std::make_unique<ZVTestManager>();
    ModelBuilder builder("Same");
    builder.make<WatchedPackage>(nullptr, "P");
    IProject* same = builder.release().release();
    manager->setComparedModels(same, same, same, same, true, same, same);
    manager->createRoot();
    // Set to zero just before the manager goes, so that only this destruction is counted.
    WatchedPackage::destroyed = 0;
    manager.reset();
    EXPECT_EQ(WatchedPackage::destroyed, 1);
    EXPECT_TRUE(WatchedPackage::live().empty());
}

// The nodes go before the compared projects: a node's destructor may still read its element.
TEST_F(ManagerTest, TheTreeIsDestroyedWhileItsElementsAreAlive)
{
    // The factory's makers are shared by the whole process; the matching call with null after the
    // block takes this one out again.
    IZVFactory::installNodeMakers(ZVNodeKind::Subsystem, makeElementReadingNode, nullptr);
    ElementReadingNode::names.clear();
    {
        auto manager = std::make_unique<ZVTestManager>();
        ModelBuilder left("Left");
        ModelBuilder right("Right");
        left.make<WatchedPackage>(nullptr, "P");
        right.make<WatchedPackage>(nullptr, "P");
        IProject* l = left.release().release();
        IProject* r = right.release().release();
        manager->setComparedModels(l, l, r, r, false, nullptr, nullptr);
        // Asking for the first child is what builds the pair node of the two packages;
        // createRoot() alone would leave nothing to observe. The end of the block then destroys
        // the manager with its tree and projects.
        IZVChildrenIterator it(manager->createRoot(), IZVChildrenIterator::ChildrenOnly);
        ASSERT_NE(it.first(), nullptr);
    }
    IZVFactory::installNodeMakers(ZVNodeKind::Subsystem, nullptr, nullptr);
    // The two packages named P match and share one node, so there is one entry, and it is the real
    // name rather than the marker.
    EXPECT_EQ(ElementReadingNode::names, std::vector<std::string>{"P"});
    EXPECT_TRUE(WatchedPackage::live().empty());
}

TEST_F(ManagerTest, OrderIsSignificantUnlessTheGeneralSwitchSaysOtherwise)
{
    ZVTestManager manager;
    EXPECT_TRUE(manager.isOrderSignificant(nullptr));
    profile.WriteProfileString(IPN::General, "ignoreOrderDuringDiff", "TRUE");
    // The switch was read by the first call and is cached, so the new value shows only after
    // resetProcessCaches().
    EXPECT_TRUE(manager.isOrderSignificant(nullptr));   // read once per process
    CZeltaVineManager::resetProcessCaches();
    EXPECT_FALSE(manager.isOrderSignificant(nullptr));
}

TEST_F(ManagerTest, TheManagersIteratorWalksChildrenOnly)
{
    ZVTestManager manager;
    ModelBuilder left("Left");
    ModelBuilder right("Right");
    IClass* l = left.cls(left.package("P"), "A");
    IClass* r = right.cls(right.package("P"), "A");
    // A reference from the class to itself gives the node a link that the iterator has to pass
    // over.
    l->addRef("typeOf", l->getHandle());
    left.attribute(l, "x");
    right.attribute(r, "x");
    // Made directly, without a root or a parent, so the test owns the node. As the last of these
    // locals it goes before the models and the manager it depends on.
    auto node = manager.createNode(SZVCmpNode{IZVCmpObject(l), IZVCmpObject(r)}, nullptr);
    auto it = manager.newChildrenIterator(node.get());
    EXPECT_EQ(it->getMode(), IZVChildrenIterator::ChildrenOnly);
    std::size_t count = 0;
    for (IZVTreeNode* n = it->first(); n; n = it->next()) {
        EXPECT_FALSE(n->isLinkNode());
        ++count;
    }
    // The attribute x of both sides is matched into one child. The link exists as well, as the
    // next check shows, but is not counted.
    EXPECT_EQ(count, 1u);
    EXPECT_FALSE(node->getLinks().empty());
}
} // namespace

// Graphical merge of statecharts: who may be merged graphically, TakeBase, the container class.
#include "tests/nodes/statechart/StatechartFixture.h"

#include "gemdi/nodes/IZVStateChartDouble.h"
#include "gemdi/nodes/IZVStateChartSingle.h"
#include "platform/repository/IProject.h"
#include "platform/repository/QlCast.h"

namespace {
// Class Vehicle's statechart "Drive" and class Car's "CarDrive", which inherits from Drive on
// the sides that say so; Car also has a second, one-sided statechart on the right.
ModelVersion inheriting(bool leftInherits, bool rightInherits)
{
    // Both flags are captured by copy, because the returned builder runs later, once for each side
    // that compare builds, when this function's parameters no longer exist.
    return [=](ModelBuilder& b, ModelSide side) {
        ISubsystem* package = b.package("P");
        package->setRef("defaultComposite", b.cls(package, "TopLevel"));
        IStateChart* drive = b.statechart(b.cls(package, "Vehicle"), "Drive");
        // Base and right both have Stopped, so the state of Drive differs on the left only.
        // CarDrive is the mirror image: only the right says Cruising.
        b.state(drive, side == ModelSide::Left ? "Parked" : "Stopped");
        IClass* car = b.cls(package, "Car");
        IStateChart* carDrive = b.statechart(car, "CarDrive");
        b.state(carDrive, side == ModelSide::Right ? "Cruising" : "Moving");
        // The base follows the left's flag. With inheriting(true, false) the right has therefore
        // dropped an inheritance that the base had, and with inheriting(false, true) it has added
        // one.
        const bool inherits = side == ModelSide::Left ? leftInherits : side == ModelSide::Right ? rightInherits
                                                                                              : leftInherits;
        if (inherits) carDrive->setRef("inheritsFrom", drive);
    };
}

// Looks for a message whose whole text equals the given one; a message that merely contains it
// does not count. Order and repeats play no part.
bool collected(const std::string& text)
{
    for (const std::string& m : qlCollectedMessages())
        if (m == text) return true;
    return false;
}

class StatechartGraphicalMerge : public StatechartNodes {
protected:
    // Null both when no node is found and when the node is not a two-sided statechart, so one
    // ASSERT_NE in a test covers both.
    IZVStateChartDouble* carDrive() { return dynamic_cast<IZVStateChartDouble*>(nodeOf({"P", "Car", "CarDrive"})); }
    IZVStateChartDouble* drive() { return dynamic_cast<IZVStateChartDouble*>(nodeOf({"P", "Vehicle", "Drive"})); }
    // The expected texts come from the resources by id, so the tests hold whatever the wording is.
    const std::string differentBases = ZVSettingsAccess::loadResString(29004);
    const std::string basesNotMerged = ZVSettingsAccess::loadResString(29006);
};

TEST_P(StatechartGraphicalMerge, OneSideInheritingIsRefused)
{
    for (const auto& [l, r] : {std::pair{true, false}, std::pair{false, true}}) {
        compare(inheriting(l, r), true);
        ASSERT_NE(carDrive(), nullptr);
        // Messages left by the comparison or by the previous pass would spoil both the emptiness
        // check and the search below.
        qlClearCollectedMessages();
        EXPECT_FALSE(carDrive()->checkGraphicMergeAllowed(false));
        EXPECT_TRUE(qlCollectedMessages().empty());
        EXPECT_FALSE(carDrive()->checkGraphicMergeAllowed(true));
        EXPECT_TRUE(collected(differentBases)) << l << r;
        // Ends this pass's manager before the next compare changes the settings and builds new
        // models; compare itself drops the old manager only when it assigns the new one.
        manager.reset();
    }
}

TEST_P(StatechartGraphicalMerge, OnlyAnAskThatNotifiesTellsWhyNot)
{
    compare(inheriting(true, false), true);
    // This question is put with a merge under way, whereas checkGraphicMergeAllowed above is
    // already answered right after the comparison.
    manager->startMerge(false);
    ASSERT_NE(carDrive(), nullptr);
    qlClearCollectedMessages();
    // The row's menu asks on every right click: silently.
    EXPECT_FALSE(carDrive()->canMergeGraphically(false));
    EXPECT_TRUE(qlCollectedMessages().empty());
    EXPECT_FALSE(carDrive()->canMergeGraphically(true));
    EXPECT_TRUE(collected(differentBases));
}

TEST_P(StatechartGraphicalMerge, NestedOnesWaitForTheirBases)
{
    compare(inheriting(true, true), true);
    manager->startMerge(false);
    ASSERT_NE(carDrive(), nullptr);
    // Here both sides inherit from Drive, so the inheritance itself agrees; the refusal comes only
    // from Drive not being merged graphically yet.
    EXPECT_FALSE(carDrive()->checkGraphicMergeAllowed(true));
    EXPECT_TRUE(collected(basesNotMerged));
    // The base pair merged graphically lets the derived one follow.
    drive()->setDecision(enumZVMergeSide::TakeBase, false);
    ASSERT_TRUE(drive()->isMergedGraphically());
    // The same call as before now says yes, so the answer has to be worked out from the present
    // state of the base pair.
    EXPECT_TRUE(carDrive()->checkGraphicMergeAllowed(true));
}

TEST_P(StatechartGraphicalMerge, TakeBaseOpensTheBaseInAContainerClass)
{
    // Neither side inherits, so no other statechart has to be merged before Drive can take the
    // base.
    compare(inheriting(false, false), true);
    manager->startMerge(false);
    IZVStateChartDouble* node = drive();
    ASSERT_NE(node, nullptr);
    node->setDecision(enumZVMergeSide::TakeBase, false);
    EXPECT_EQ(node->getMergeDecision(), enumZVMergeSide::TakeBase);
    IClass* container = node->getContainerClass();
    // These are assertions because the container and the merged object are dereferenced below.
    ASSERT_NE(container, nullptr);
    ASSERT_NE(node->getMergedObject(), nullptr);
    ASSERT_TRUE(node->isMergedGraphically());
    EXPECT_EQ(container->name(), "Vehicle");
    // The base statechart, in the class under the merge project's default package.
    auto* merged = qlCast<IStateChart>(node->getMergedObject());
    ASSERT_NE(merged, nullptr);
    EXPECT_EQ(merged->getOwner(), container);
    EXPECT_EQ(container->getOwner(), manager->getMergeProject()->getDefaultSubsystem());
    // Joins the state names in stored order, each followed by a blank. Parked in this text would
    // mean that the left's statechart was copied.
    std::string states;
    for (const auto& a : merged->aggregates())
        if (auto* s = dynamic_cast<ISCNode*>(a.get())) states += s->name() + " ";
    EXPECT_EQ(states, "ROOT Stopped ");   // the left has Parked
}

TEST_P(StatechartGraphicalMerge, RefusedTakeBaseTellsTheUserAndKeepsTheDecision)
{
    compare(inheriting(true, false), true);
    manager->startMerge(false);
    IZVStateChartDouble* node = carDrive();
    ASSERT_NE(node, nullptr);
    // Compared with the decision after both attempts, so the test does not depend on which
    // decision startMerge leaves.
    const enumZVMergeSide before = node->getMergeDecision();
    qlClearCollectedMessages();
    node->setDecision(enumZVMergeSide::TakeBase, true);   // automatic: silent
    EXPECT_TRUE(qlCollectedMessages().empty());
    node->setDecision(enumZVMergeSide::TakeBase, false);   // the user's: told
    EXPECT_TRUE(collected(differentBases));
    EXPECT_EQ(node->getMergeDecision(), before);
    EXPECT_FALSE(node->isMergedGraphically());
}

TEST_P(StatechartGraphicalMerge, OneSidedStatechartBesideAnIncludedOne)
{
    compare([](ModelBuilder& b, ModelSide side) {
        ISubsystem* package = b.package("P");
        package->setRef("defaultComposite", b.cls(package, "TopLevel"));
        IClass* car = b.cls(package, "Car");
        if (side == ModelSide::Right) {
            b.statechart(car, "First");
            b.statechart(car, "Second");
        }
    }, false);
    // First and Second exist on the right only, so they are looked up from the right project; the
    // left's Car has no statechart to find.
    auto* first = dynamic_cast<IZVStateChartSingle*>(nodeOf({"P", "Car", "First"}, true));
    auto* second = dynamic_cast<IZVStateChartSingle*>(nodeOf({"P", "Car", "Second"}, true));
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    // Asked before first is included, to show that the inclusion is what turns the answer to no.
    EXPECT_TRUE(second->canBeIncluded());
    first->include(false);
    EXPECT_FALSE(second->canBeIncluded());
    // The free function has to agree with the node's own method.
    EXPECT_FALSE(canStateChartBeIncluded(second));
}

INSTANTIATE_TEST_SUITE_P(Modes, StatechartGraphicalMerge, ::testing::Values(true, false),
                         [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "Enhanced" : "Legacy"; });
} // namespace

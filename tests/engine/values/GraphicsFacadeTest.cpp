/*
 * Checks where the static functions of IZVCGIFacade take their answers from: without an instance
 * they give neutral results, with one they pass the call on to its overrides. Constructing a
 * FakeFacade makes it the current instance and destroying it ends that, so the tests steer this
 * shared state by object lifetime alone. The state outlives a single test, so each one must end
 * with no instance left.
 */
#include <gtest/gtest.h>

#include "gemdi/engine/manager/IZVCGIFacade.h"
#include "gemdi/engine/tree/IZVCmpObject.h"
#include "tests/support/ModelBuilder.h"

namespace {
// Answers every question with "yes" and a fixed name.
class FakeFacade : public IZVCGIFacade {
protected:
    void doAlignLifelines(IZVTreeNode*) override { ++aligned; }
    bool doSameCompartmentName(IDObject*, IDObject*) override { return true; }
    void doSetModelObject(IDObject*, IDObject*) override {}
    bool doIsMergeableGraphic(IDObject*) override { return true; }
    void doGetMessageExecutions(IDObject*, bool, IDObject*&, IDObject*&, bool, IDObject*& sourceGraphic,
                                IDObject*&) override
    {
        // Sets one of the four out-parameters and leaves the others as the caller passed them.
        sourceGraphic = marker;
    }
    IDObject* doCloneGraphicIntoMergedChart(const IZVCmpObject&) override { return marker; }
    void doDeleteGraphic(IDObject*) override {}
    void doSyncSequenceChartIds(IDObject*, IDObject*, IDObject*) override {}
    IDObject* doGetModelObject(IDObject*) override { return marker; }
    void doGetGraphicName(std::string& out, IDObject*) override { out = "box"; }
    IDObject* doFindStateChartGraphic(IDObject*) override { return marker; }
    void doGetGraphicDescription(std::string& out, IDObject*) override { out = "Graphical Element: box"; }
    bool doHaveSameCompareNode(IDObject*, IDObject*) override { return true; }
    bool doHasNoModelObject(IDObject*) override { return true; }
    bool doIsGraphic(IDObject*) override { return true; }
    bool doIsComparableGraphic(IDObject*) override { return true; }
    bool doIsTransitionGraphic(IDObject*) override { return true; }

public:
    // Counts the calls that reach the override, since alignLifelines returns nothing a test could
    // check.
    int aligned = 0;
    // Handed back wherever an object is asked for. A test that sets it can tell a forwarded answer
    // from the neutral null.
    IDObject* marker = nullptr;
};

TEST(GraphicsFacadeTest, WithoutInstanceEveryAnswerIsNeutral)
{
    ASSERT_EQ(IZVCGIFacade::instance(), nullptr);
    ModelBuilder model;
    IDObject* item = model.make<IAction>(nullptr);
    // Starts non-empty to prove that the string is cleared even when no instance fills it.
    std::string name = "stale";
    IZVCGIFacade::getGraphicName(name, item);
    EXPECT_EQ(name, "");
    EXPECT_FALSE(IZVCGIFacade::isGraphic(item));
    EXPECT_FALSE(IZVCGIFacade::isComparableGraphic(item));
    EXPECT_FALSE(IZVCGIFacade::haveSameCompareNode(item, item));
    EXPECT_EQ(IZVCGIFacade::getModelObject(item), nullptr);
    EXPECT_EQ(IZVCGIFacade::cloneGraphicIntoMergedChart(IZVCmpObject(item)), nullptr);
    // All four start non-null, so the loop below shows that each is overwritten and not merely
    // left alone.
    IDObject* outs[4] = {item, item, item, item};
    IZVCGIFacade::getMessageExecutions(item, true, outs[0], outs[1], true, outs[2], outs[3]);
    for (IDObject* out : outs) EXPECT_EQ(out, nullptr);
    // An element that is no named element shows its graphic name: empty without graphics.
    EXPECT_EQ(IZVCmpObject(item).getDisplayName(), "");
}

TEST(GraphicsFacadeTest, ForwardsToTheInstanceUntilItIsDeleted)
{
    ModelBuilder model;
    IDObject* item = model.make<IAction>(nullptr);
    auto facade = std::make_unique<FakeFacade>();
    facade->marker = item;
    EXPECT_EQ(IZVCGIFacade::instance(), facade.get());
    EXPECT_TRUE(IZVCGIFacade::isGraphic(item));
    EXPECT_EQ(IZVCGIFacade::getModelObject(item), item);
    EXPECT_EQ(IZVCmpObject(item).getDisplayName(), "box");
    IZVCGIFacade::alignLifelines(nullptr);
    EXPECT_EQ(facade->aligned, 1);

    // Destruction has to clear the instance pointer, or the static calls that follow would go
    // through a dangling one.
    facade.reset();
    EXPECT_EQ(IZVCGIFacade::instance(), nullptr);
    EXPECT_FALSE(IZVCGIFacade::isGraphic(item));
}

TEST(GraphicsFacadeTest, ASecondInstanceReplacesTheFirst)
{
    auto first = std::make_unique<FakeFacade>();
    auto second = std::make_unique<FakeFacade>();
    EXPECT_EQ(IZVCGIFacade::instance(), second.get());
    // The first facade is no longer current here. Its destructor may clear the pointer only if it
    // still points to itself, otherwise the second would be lost.
    first.reset();
    EXPECT_EQ(IZVCGIFacade::instance(), second.get());
    second.reset();
    EXPECT_EQ(IZVCGIFacade::instance(), nullptr);
}
} // namespace

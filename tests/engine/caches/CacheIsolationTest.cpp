// Several comparisons in one process (automation, several documents, tests) give exactly what
// each gives alone: one after another, two managers alive at once, and a comparison after a
// compared model was edited through the repository. "Alone" is a comparison right after the
// process caches were emptied.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>

#include "gemdi/engine/tree/IZVTreeNode.h"
#include "gemdi/engine/tree/ZVTreeDump.h"
#include "platform/repository/IProperty.h"
#include "tests/engine/common/ZVTestManager.h"
#include "tests/engine/common/ZVTestProfile.h"
#include "tests/support/ModelBuilder.h"

namespace {

enum class Side { Base, Left, Right };

struct Models {
    IProject* left;
    IProject* right;
    IProject* base;
};

// Package Shop: class Order (attribute total, operation submit) and class Customer, renamed to
// Client on the left: under the "Default" rule the renamed class pairs by id, else it shows as
// deleted on one side and added on the other.
IProject* buildSide(Side side, std::string_view rule)
{
    ModelBuilder b("Model");
    if (!rule.empty())
        b.project().setSiteProperty("ZeltaVine", "General", "ElementMatchRule",
                                    std::make_unique<IProperty>(IProperty::String, std::string(rule)));
    ISubsystem* shop = b.package("Shop");
    IType* number = b.type(shop, "Number", "int");
    IClass* order = b.cls(shop, "Order");
    b.attribute(order, "total", number);
    b.operation(order, "submit");
    IClass* customer = b.cls(shop, "Customer");
    b.attribute(customer, "name");
    if (side == Side::Left) ModelBuilder::rename(customer, "Client");
    if (side == Side::Right) ModelBuilder::describe(order, "A shop order");
    return b.release().release();
}

Models build(std::string_view rule)
{
    return {buildSide(Side::Left, rule), buildSide(Side::Right, rule), buildSide(Side::Base, rule)};
}

// The manager (the current one) compares the models, which it owns from here on.
IZVTreeNode* compare(CZeltaVineManager& manager, const Models& m)
{
    manager.setComparedModels(m.left, m.left, m.right, m.right, true, m.base, m.base);
    return manager.createRoot();
}

std::string dumpOf(CZeltaVineManager& manager)
{
    CZeltaVineManager::setGlobal(&manager);
    return ZVTreeDump::dump(manager.getRoot());
}

INObject* findNamed(IDObject* element, std::string_view name)
{
    if (auto* named = dynamic_cast<INObject*>(element); named && named->name() == name) return named;
    for (const auto& child : element->aggregates())
        if (INObject* found = findNamed(child.get(), name)) return found;
    return nullptr;
}

// An edit through the repository: the right side's Order gets another description and its
// attribute total another name.
void edit(IProject* project)
{
    INObject* order = findNamed(project, "Order");
    INObject* total = findNamed(project, "total");
    ASSERT_TRUE(order && total);
    ModelBuilder::describe(order, "An order of the shop");
    ModelBuilder::rename(total, "sum");
}

std::string alone(std::string_view rule, bool edited = false)
{
    ZVTestProfile profile("caches");
    ZVTestManager manager;
    const Models models = build(rule);
    if (edited) edit(models.right);
    compare(manager, models);
    return dumpOf(manager);
}

TEST(CacheIsolationTest, ComparisonsOneAfterAnotherEachReadTheirOwnMatchRule)
{
    const std::string byId = alone("Default");
    const std::string byName = alone("ByName");
    ASSERT_NE(byId, byName) << "the rule decides how the renamed class pairs";
    for (bool idFirst : {true, false}) {
        ZVTestProfile profile("caches");
        for (int i = 0; i < 2; ++i) {
            const bool byIdNow = (i == 0) == idFirst;
            ZVTestManager manager;
            compare(manager, build(byIdNow ? "Default" : "ByName"));
            EXPECT_EQ(dumpOf(manager), byIdNow ? byId : byName) << (idFirst ? "Default first" : "ByName first");
        }
    }
}

TEST(CacheIsolationTest, TwoManagersAliveAtOnceEachGiveTheirOwnResult)
{
    const std::string byId = alone("Default");
    const std::string byName = alone("ByName");
    ASSERT_NE(byId, byName);
    ZVTestProfile profile("caches");
    ZVTestManager first;
    compare(first, build("Default"));
    ZVTestManager second;
    compare(second, build("ByName"));
    // Both roots stand before either tree is built; the second is walked first.
    EXPECT_EQ(dumpOf(second), byName);
    EXPECT_EQ(dumpOf(first), byId);
    EXPECT_EQ(dumpOf(second), byName) << "walked again after the other";
    CZeltaVineManager::setGlobal(&first);
}

TEST(CacheIsolationTest, AComparisonAfterAnEditThroughTheRepositorySeesTheEdit)
{
    for (const char* rule : {"Default", "ByName"}) {
        const std::string expected = alone(rule, true);
        ZVTestProfile profile("caches");
        ZVTestManager manager;
        const Models models = build(rule);
        compare(manager, models);
        const std::string before = dumpOf(manager);
        EXPECT_EQ(before, alone(rule)) << rule;
        CZeltaVineManager::setGlobal(&manager);
        edit(models.right);
        manager.createRoot();
        EXPECT_EQ(dumpOf(manager), expected) << rule;
        EXPECT_NE(before, expected) << rule;
    }
}

} // namespace

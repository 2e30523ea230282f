// Name maps, sibling indexes and order names past the sizes that are searched by a scan.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "gemdi/engine/matching/CZVCmpNodeAggregateMatcher.h"
#include "gemdi/engine/matching/ZVChildMatching.h"
#include "gemdi/engine/matching/ZVNameMapMatching.h"
#include "gemdi/engine/matching/ZVNameMaps.h"
#include "platform/repository/IProperty.h"
#include "tests/engine/matching/MatchingFixture.h"

using namespace matching_test;

namespace {

class LargeMaps : public MatchingTest {
protected:
    void SetUp() override
    {
        MatchingTest::SetUp();
        manager();
    }
};

std::vector<std::string> namesOf(MapOfNames& group)
{
    std::vector<std::string> out;
    const std::string* name = nullptr;
    const ZVNameEntry* entry = nullptr;
    for (MapOfNames::Cursor c = group.first(); !group.atEnd(c);)
        if (group.getNextEntry(c, name, entry)) out.push_back(*name);
    return out;
}

// One group filled past the scanned size, with replaced, removed and re-added names, against
// a plain map of what it must hold.
TEST_F(LargeMaps, GroupKeepsEveryNameAcrossItsGrowth)
{
    IProject p;
    auto* pkg = add<ISubsystem>(&p, "P", 1);
    std::vector<IClass*> classes;
    for (std::uint64_t i = 0; i < 40; ++i) classes.push_back(add<IClass>(pkg, "C" + std::to_string(i), 10 + i));

    MapOfNames group;
    std::map<std::string, const IDObject*> expected;
    std::vector<std::string> order;
    for (std::size_t i = 0; i < classes.size(); ++i) {
        const std::string name = "n" + std::to_string(i);
        group.addName(name, ZVNameEntry{IZVCmpObject(classes[i]), std::int64_t(i)});
        expected[name] = classes[i];
        order.push_back(name);
        // Every name added so far is found at every size, the scanned ones and the hashed ones.
        for (const auto& [n, element] : expected) {
            ZVFoundName found = group.lookup(n);
            ASSERT_TRUE(found) << n << " after " << i + 1 << " names";
            EXPECT_EQ(found.entry->object.getObject(), element);
        }
    }
    EXPECT_EQ(group.getCount(), 40u);
    EXPECT_FALSE(group.lookup("n40"));

    // A name added again replaces its entry; addIfAbsent leaves it alone.
    group.addName("n3", ZVNameEntry{IZVCmpObject(classes[39]), 3});
    EXPECT_EQ(group.lookup("n3").entry->object.getObject(), classes[39]);
    ZVNameEntry other{IZVCmpObject(classes[0]), 99};
    EXPECT_FALSE(group.addIfAbsent("n3", other));
    EXPECT_EQ(other.object.getObject(), classes[0]) << "not taken";
    EXPECT_EQ(group.slotCount(), 40u);

    // Removed names are gone, the others stay in order; a removed name can come back.
    for (const char* n : {"n0", "n8", "n9", "n20"}) EXPECT_TRUE(group.removeName(n));
    EXPECT_FALSE(group.removeName("n8"));
    EXPECT_FALSE(group.lookup("n9"));
    EXPECT_EQ(group.getCount(), 36u);
    EXPECT_TRUE(group.addIfAbsent("n9", other));
    EXPECT_EQ(group.lookup("n9").entry->object.getObject(), classes[0]);
    std::erase_if(order, [](const std::string& n) { return n == "n0" || n == "n8" || n == "n9" || n == "n20"; });
    order.push_back("n9");
    EXPECT_EQ(namesOf(group), order);
}

// A map with more groups than are scanned: every group is found by its key, also after
// removals and after a removed key comes back as a new group.
TEST_F(LargeMaps, ManyGroupsAreFoundByKey)
{
    IProject p;
    auto* pkg = add<ISubsystem>(&p, "P", 1);
    auto* cls = add<IClass>(pkg, "C", 2);
    std::vector<IDObject*> elements{add<IClass>(pkg, "a", 3),       add<ISubsystem>(pkg, "b", 4),
                                    add<IActor>(pkg, "c", 5),       add<IUseCase>(pkg, "d", 6),
                                    add<IType>(pkg, "e", 7),        add<IStereotype>(pkg, "f", 8),
                                    add<IDependency>(pkg, "g", 9),  add<IComment>(pkg, "h", 10),
                                    add<IRequirement>(pkg, "i", 11), add<IConstraint>(pkg, "j", 12),
                                    add<IAttribute>(cls, "k", 13),  add<IOperation>(cls, "l", 14)};
    CZVMapOfNames map;
    for (IDObject* e : elements) map.addElement(static_cast<INObject*>(e)->name(), IZVCmpObject(e));
    ASSERT_EQ(map.getCount(), elements.size());
    for (IDObject* e : elements) {
        MapOfNames* group = map.getGroup(e->metaClass().name);
        ASSERT_NE(group, nullptr) << e->metaClass().name;
        EXPECT_EQ(group->lookup(static_cast<INObject*>(e)->name()).entry->object.getObject(), e);
    }

    map.removeGroup("IActor");
    map.removeGroup("IOperation");
    map.removeGroup("IActor");
    EXPECT_EQ(map.getCount(), elements.size() - 2);
    EXPECT_EQ(map.getGroup("IActor"), nullptr);
    EXPECT_EQ(map.getGroup("IOperation"), nullptr);
    EXPECT_NE(map.getGroup("IAttribute"), nullptr);

    // The key comes back as a new group at the end, its positions from 0.
    auto* second = add<IActor>(pkg, "c2", 15);
    map.addElement("c2", IZVCmpObject(second));
    ASSERT_NE(map.getGroup("IActor"), nullptr);
    EXPECT_EQ(map.getGroup("IActor")->lookup("c2").entry->position, 0);
    EXPECT_EQ(map.groups().back().key, "IActor");
    EXPECT_EQ(map.getCount(), elements.size() - 1);
}

// Siblings of many owners named in one scope: a name shared by two siblings of the same
// metaclass gets the GUID suffix under every owner, a name of its own stays plain.
TEST_F(LargeMaps, ManyOwnersInOneScope)
{
    IProject p;
    auto* pkg = add<ISubsystem>(&p, "P", 1);
    std::vector<std::pair<IDObject*, std::string>> expected;
    std::vector<IHandle> handles;
    for (std::uint64_t i = 0; i < 12; ++i) {
        auto* owner = add<IClass>(pkg, "Owner" + std::to_string(i), 100 + i);
        auto* a = add<IAttribute>(owner, "x", 1000 + 10 * i);
        auto* b = add<IAttribute>(owner, "x", 1001 + 10 * i);
        auto* c = add<IAttribute>(owner, "y" + std::to_string(i), 1002 + 10 * i);
        for (IDObject* e : {static_cast<IDObject*>(a), static_cast<IDObject*>(b), static_cast<IDObject*>(c)})
            handles.emplace_back(e);
        expected.emplace_back(a, "x.:" + idOf(1000 + 10 * i).getGuidStr());
        expected.emplace_back(b, "x.:" + idOf(1001 + 10 * i).getGuidStr());
        expected.emplace_back(c, "y" + std::to_string(i));
    }
    auto* holder = add<IClass>(pkg, "Holder", 2);
    holder->setRefs("members", handles);

    std::unique_ptr<CZVMapOfNames> map = buildNameMapOfReference("members", holder);
    ASSERT_NE(map, nullptr);
    MapOfNames* group = map->getGroup("IAttribute");
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->getCount(), expected.size());
    for (const auto& [element, name] : expected) {
        ZVFoundName found = group->lookup(name);
        ASSERT_TRUE(found) << name;
        EXPECT_EQ(found.entry->object.getObject(), element);
    }
}

// Two long lists of siblings pair by name: common names pair, the others stay one-sided.
TEST_F(LargeMaps, LongListsPairByName)
{
    IProject left, right;
    auto* l = add<IClass>(&left, "C", 1);
    auto* r = add<IClass>(&right, "C", 1);
    for (std::uint64_t i = 0; i < 30; ++i) add<IAttribute>(l, "a" + std::to_string(i), 100 + i);
    for (std::uint64_t i = 10; i < 45; ++i) add<IAttribute>(r, "a" + std::to_string(i), 300 + i);

    std::vector<SZVCmpNode> matches = ZVChildMatching::matchAggregates(l, r, nullptr);
    std::size_t both = 0, leftOnly = 0, rightOnly = 0;
    for (const SZVCmpNode& m : matches) {
        if (m.hasBothSides()) {
            ++both;
            EXPECT_EQ(static_cast<INObject*>(m.left.getObject())->name(),
                      static_cast<INObject*>(m.right.getObject())->name());
        } else {
            ++(m.left.isValid() ? leftOnly : rightOnly);
        }
    }
    EXPECT_EQ(both, 20u);
    EXPECT_EQ(leftOnly, 10u);
    EXPECT_EQ(rightOnly, 15u);
}

// Order names: an operation's signature (argument types by their type element, else by the
// "typeName" text), and for other elements the project's calculated name when one is set.
TEST_F(LargeMaps, OrderNames)
{
    IProject p;
    auto* pkg = add<ISubsystem>(&p, "P", 1);
    auto* type = add<IClass>(pkg, "Amount", 2);
    auto* cls = add<IClass>(pkg, "C", 3);
    auto* op = addOperation(cls, "pay", 4, {"int", "ignored"});
    static_cast<IArgument*>(op->aggregates()[1].get())->setRef("typeOf", type);
    auto* attribute = add<IAttribute>(cls, "total", 5);

    EXPECT_EQ(CZVCmpNodeAggregateMatcher::getOrderName(op), op->getSignature());
    EXPECT_EQ(CZVCmpNodeAggregateMatcher::getOrderName(op), "pay(int,Amount)");
    EXPECT_EQ(CZVCmpNodeAggregateMatcher::getOrderName(attribute), "total");

    p.setSiteProperty("AUTOSAR", "ARXML", "UnNamedCalculatedName",
                      std::make_unique<IProperty>(IProperty::String, "Calc"));
    EXPECT_EQ(CZVCmpNodeAggregateMatcher::getOrderName(attribute), "Calc");
    EXPECT_EQ(CZVCmpNodeAggregateMatcher::getOrderName(op), "pay(int,Amount)");
}

// In a session a class below a package shows its path from the project down, however deep.
TEST_F(LargeMaps, DisplayNameOfANestedClassIsItsFullPath)
{
    IProject p;
    IDObject* owner = &p;
    std::string path;
    for (std::uint64_t depth = 1; depth <= 70; ++depth) {
        owner = add<ISubsystem>(owner, "P" + std::to_string(depth), depth);
        path += (path.empty() ? "" : "::") + ("P" + std::to_string(depth));
        if (depth == 2 || depth == 70) {
            auto* cls = add<IClass>(owner, "C", 1000 + depth);
            EXPECT_EQ(IZVCmpObject(cls).getDisplayName(), path + "::C");
            EXPECT_EQ(IZVCmpObject(cls).getDisplayName(), cls->getFullPathName());
        }
    }
    auto* top = add<IClass>(&p, "Top", 2000);
    EXPECT_EQ(IZVCmpObject(top).getDisplayName(), "Top") << "owned by the project: its name";
}

} // namespace

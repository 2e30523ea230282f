/*
 * All iterators here share one protocol: first() starts or restarts a walk, next() goes on, and
 * null ends it. They are built in layers, with a selector iterator owning both its source iterator
 * and the selector that filters it. The recursive iterator takes a function that supplies the
 * child iterator for an element. The tests run these combinations over small models and compare
 * the elements that come out with the order in which they were added.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/repository/IObIterator.h"
#include "platform/repository/IObSelector.h"
#include "tests/support/ModelBuilder.h"

namespace {
std::vector<IDObject*> walk(IObIterator& it)
{
    std::vector<IDObject*> out;
    for (IDObject* o = it.first(); o; o = it.next()) out.push_back(o);
    return out;
}

// An element that is not an INObject becomes "?", so the list keeps its length and positions.
std::vector<std::string> names(const std::vector<IDObject*>& list)
{
    std::vector<std::string> out;
    for (IDObject* o : list) {
        auto* n = dynamic_cast<INObject*>(o);
        out.push_back(n ? n->name() : "?");
    }
    return out;
}
} // namespace

TEST(Iterators, AggregatesInModelOrderAndRestartable)
{
    ModelBuilder b;
    IClass* c = b.cls(b.package("P"), "C");
    b.attribute(c, "a");
    b.operation(c, "f");
    b.attribute(c, "b");
    IAggregatesIterator it(c);
    EXPECT_EQ(names(walk(it)), (std::vector<std::string>{"a", "f", "b"}));
    EXPECT_EQ(names(walk(it)), (std::vector<std::string>{"a", "f", "b"})) << "first() starts again";
    // A null owner is allowed and gives an empty walk.
    IAggregatesIterator none(nullptr);
    EXPECT_EQ(none.first(), nullptr);
}

TEST(Iterators, NameAndExactTypeSelectorsCountSiblings)
{
    ModelBuilder b;
    IClass* c = b.cls(b.package("P"), "C");
    IPrimitiveOperation* f1 = b.operation(c, "f");
    b.operation(c, "f");
    b.make<IConstructor>(c, "f");   // a subclass of the operation's metaclass: not the exact type
    b.attribute(c, "f");
    b.operation(c, "g");
    // Both conditions have to hold. Four of the five children are named f, and the exact type then
    // drops the constructor and the attribute, which leaves two.
    ISelectorIterator it(std::make_unique<IAggregatesIterator>(c),
                         std::make_unique<IAndSelector>(std::make_unique<IByNameSelector>("f"),
                                                        std::make_unique<IByExactTypeSelector>(f1->getUsrClassName())));
    auto found = walk(it);
    ASSERT_EQ(found.size(), 2u);
    for (IDObject* o : found) EXPECT_EQ(o->metaClass().name, "IPrimitiveOperation");
    // Selecting by type lets subclasses through: the three plain operations and the constructor
    // make four, and only the attribute is left out.
    ISelectorIterator byType(std::make_unique<IAggregatesIterator>(c),
                             std::make_unique<IByTypeSelector>(IOperation::staticMetaClass()));
    EXPECT_EQ(walk(byType).size(), 4u) << "operations of every kind";
}

TEST(Iterators, RecursiveWalkOverSavedUnits)
{
    ModelBuilder b;
    ISubsystem* p = b.package("P");
    IClass* c = b.cls(p, "C");
    b.attribute(c, "a");                 // a unit, but not saved in a file of its own
    ISubsystem* q = b.package("Q", p);
    IClass* d = b.cls(q, "D");
    b.make<IDependency>(c, "dep");      // not a unit: not walked into
    // The recursive iterator uses this to get the children of an element, so what it leaves out is
    // neither returned nor walked into. That is how the dependency stays away.
    auto units = [](const IDObject* o) -> std::unique_ptr<IObIterator> {
        return std::make_unique<IUnitAggregatesIterator>(o);
    };
    IRecursiveIterator all(p, units);
    // The start element comes first, and each element comes before its children: C and its
    // attribute are finished before Q begins.
    EXPECT_EQ(names(walk(all)), (std::vector<std::string>{"P", "C", "a", "Q", "D"}));
    // The selector filters what the walk returns and not where it goes. The same five elements are
    // visited, and only a drops out.
    ISelectorIterator saved(std::make_unique<IRecursiveIterator>(p, units), std::make_unique<IsSaveUnitSelector>());
    EXPECT_EQ(walk(saved), (std::vector<IDObject*>{p, c, q, d}));
    IRecursiveIterator plain(d);
    EXPECT_EQ(walk(plain), std::vector<IDObject*>{d});
}

// Events are grouped by message in model order, so two messages give four events, and the receive
// of m1 comes before the send of m2.
TEST(Iterators, CollaborationEventsSendThenReceivePerMessage)
{
    ModelBuilder b;
    IMSC* msc = b.sequenceDiagram(b.package("P"), "S");
    IClassifierRole* x = b.role(msc, "x");
    IClassifierRole* y = b.role(msc, "y");
    IMessage* m1 = b.message(msc, "m1", x, y);
    IMessage* m2 = b.message(msc, "m2", y, x);
    std::unique_ptr<IObIterator> it = msc->getCollaboration()->GetEventsIter();
    std::vector<std::pair<IMessage*, int>> events;
    for (IDObject* o = it->first(); o; o = it->next()) {
        auto* e = dynamic_cast<CollEvent*>(o);
        ASSERT_NE(e, nullptr);
        events.emplace_back(e->getMessage(), e->getType());
    }
    std::vector<std::pair<IMessage*, int>> want{
        {m1, CollEvent::Send}, {m1, CollEvent::Receive}, {m2, CollEvent::Send}, {m2, CollEvent::Receive}};
    EXPECT_EQ(events, want);
    EXPECT_EQ(m1->getMessage(), m1) << "a message stands for its send event";
    // A collaboration without messages ends the walk at first().
    EXPECT_EQ(b.make<ICollaboration>(nullptr, "empty")->GetEventsIter()->first(), nullptr);
}

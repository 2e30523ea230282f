/*
 * Checks an index from ids to the elements of an object tree. build walks down from a root, and
 * its predicate picks elements that are indexed themselves but not entered; erase takes out an
 * element together with what it owns. Tree gives each test a fresh model of five elements with new
 * ids.
 */
#include <gtest/gtest.h>

#include <memory>

#include "gemdi/engine/support/ZVIdIndex.h"
#include "platform/repository/Metaclasses.h"

namespace {

template <class T> T* child(IDObject* owner, const QlId& id)
{
    // The element gets its id before it joins the tree. The owner then holds it, and the returned
    // pointer is only borrowed.
    auto element = std::make_unique<T>();
    element->qlxSetId(id);
    return static_cast<T*>(owner->addAggregate(std::move(element)));
}

// A statechart with a state that owns a class, and a diagram that owns an item.
struct Tree {
    Tree()
    {
        root.qlxSetId(QlId::newUUID());
        state = child<IState>(&root, QlId::newUUID());
        nested = child<IClass>(state, QlId::newUUID());
        diagram = child<IStateChartDiagram>(&root, QlId::newUUID());
        item = child<IClass>(diagram, QlId::newUUID());
    }
    // Owns the four elements below, directly or through each other, so their pointers last as long
    // as it does.
    IStateChart root;
    IState* state;
    IClass* nested;
    IStateChartDiagram* diagram;
    IClass* item;
};

TEST(IdIndex, FindsTheSubtreeButNotInsideWhatIsKeptOut)
{
    Tree t;
    ZVIdIndex index;
    index.build(&t.root, [](IDObject* e) { return dynamic_cast<IStateChartDiagram*>(e) != nullptr; });
    EXPECT_EQ(index.root(), &t.root);
    EXPECT_EQ(index.find(t.root.getID()), &t.root);
    EXPECT_EQ(index.find(t.state->getID()), t.state);
    EXPECT_EQ(index.find(t.nested->getID()), t.nested);
    EXPECT_EQ(index.find(t.diagram->getID()), t.diagram);
    EXPECT_EQ(index.find(t.item->getID()), nullptr);
    // Five elements less the item, which lies inside the diagram that is not entered.
    EXPECT_EQ(index.size(), 4u);
}

TEST(IdIndex, EraseTakesOutTheElementAndItsAggregates)
{
    Tree t;
    ZVIdIndex index;
    index.build(&t.root, [](IDObject*) { return false; });
    index.erase(t.state);
    EXPECT_EQ(index.find(t.state->getID()), nullptr);
    EXPECT_EQ(index.find(t.nested->getID()), nullptr);
    EXPECT_EQ(index.find(t.item->getID()), t.item);
    index.erase(&t.root);
    EXPECT_EQ(index.root(), nullptr);
    EXPECT_EQ(index.size(), 0u);
}

TEST(IdIndex, AnIdMetTwiceNamesTheFirstInDocumentOrder)
{
    Tree t;
    // The twin is added to the root last, after the state that owns nested, so nested comes first
    // in the walk.
    IState* twin = child<IState>(&t.root, t.nested->getID());
    ZVIdIndex index;
    index.build(&t.root, [](IDObject*) { return false; });
    EXPECT_EQ(index.find(twin->getID()), t.nested);
    // Erasing the twin leaves the first alone.
    index.erase(twin);
    // The twin has the same id as nested, so erase must compare the element too; going by the id
    // alone would lose nested.
    EXPECT_EQ(index.find(t.nested->getID()), t.nested);
}

} // namespace

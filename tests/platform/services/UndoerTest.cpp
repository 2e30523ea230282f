/*
 * Checks how the undoer records changes inside transactions and replays them for undo and redo. A
 * test opens a transaction, records an element before changing it, closes the transaction and then
 * compares the model after undo and redo. Recording has to come before the change, because the
 * recorded state is what undo restores. The undoer is one shared instance, so the fixture discards
 * it around each test.
 */
#include <gtest/gtest.h>

#include "platform/repository/Undoer.h"
#include "tests/support/ModelBuilder.h"

namespace {
// Destroys the instance before as well as after, so history left by other code can't leak into a
// test.
class UndoerTest : public ::testing::Test {
protected:
    void SetUp() override { Undoer::destroyInstance(); }
    void TearDown() override { Undoer::destroyInstance(); }
};

class CountingUndoer : public Undoer {
public:
    int replays = 0;

protected:
    // Lets the base class replay the transaction first, then counts it, so a test can tell that
    // undo went through this override.
    void _unpack(Transaction& t, void* params) override
    {
        Undoer::_unpack(t, params);
        ++replays;
    }
};
} // namespace

TEST_F(UndoerTest, InstanceIsCreatedOnceUnlessInstalled)
{
    auto* mine = new CountingUndoer;
    Undoer::The_undoer = mine;
    EXPECT_EQ(Undoer::instance(), mine);
    Undoer::destroyInstance();
    Undoer* plain = Undoer::instance();
    EXPECT_NE(plain, nullptr);
    EXPECT_EQ(Undoer::instance(), plain);
}

TEST_F(UndoerTest, UndoAndRedoRestoreRecordedState)
{
    auto* undoer = new CountingUndoer;
    Undoer::The_undoer = undoer;
    ModelBuilder b;
    IClass* c = b.cls(b.package("P"), "C");
    IClass* d = b.cls(c->getOwner(), "D");
    undoer->startTransaction();
    // Only the outermost end closes the transaction, which is why canUndo is still false after the
    // first endTransaction.
    undoer->startTransaction();   // nested: one transaction
    undoer->recordChange(*c);
    c->setName("Renamed");
    c->setRef("dependsOn", d);
    // The first record wins. If this one replaced it, undo would stop at "Renamed" instead of
    // going back to "C".
    undoer->recordChange(*c);     // recorded once
    c->setAttr("description", "later");
    undoer->endTransaction();
    EXPECT_FALSE(undoer->canUndo());
    undoer->endTransaction();
    ASSERT_TRUE(undoer->canUndo());
    EXPECT_TRUE(undoer->undo());
    EXPECT_EQ(undoer->replays, 1);
    EXPECT_EQ(c->name(), "C");
    EXPECT_EQ(c->findRefs("dependsOn"), nullptr);
    EXPECT_EQ(c->getAttr("description"), "");
    EXPECT_TRUE(undoer->canRedo());
    EXPECT_TRUE(undoer->redo());
    EXPECT_EQ(c->name(), "Renamed");
    EXPECT_EQ(c->getRefObject("dependsOn"), d);
    // Set after the last recordChange, so redo restores the state the element had later than that,
    // not the one at recording.
    EXPECT_EQ(c->getAttr("description"), "later");
    EXPECT_FALSE(undoer->redo());
}

TEST_F(UndoerTest, EmptyAndNotUndoableTransactionsLeaveNoHistory)
{
    Undoer* undoer = Undoer::instance();
    ModelBuilder b;
    IClass* c = b.cls(b.package("P"), "C");
    undoer->recordChange(*c);   // outside a transaction: nothing
    undoer->startTransaction();
    undoer->endTransaction();
    {
        // While the guard lives, changes are made but leave no history, so the new name can't be
        // undone.
        UnUndoableTransaction guard;
        undoer->recordChange(*c);
        c->setName("X");
    }
    EXPECT_FALSE(undoer->canUndo());
    undoer->endTransaction();   // unbalanced end: ignored
    EXPECT_FALSE(undoer->isInTransaction());
}

TEST_F(UndoerTest, DeletedElementsAreForgotten)
{
    Undoer* undoer = Undoer::instance();
    // Held by pointer so the model can be destroyed while the undoer still holds a record of its
    // class.
    auto b = std::make_unique<ModelBuilder>();
    IClass* c = b->cls(b->package("P"), "C");
    undoer->startTransaction();
    undoer->recordChange(*c);
    c->setName("X");
    undoer->endTransaction();
    ASSERT_TRUE(undoer->canUndo());
    b.reset();   // the project and the class go away
    EXPECT_FALSE(undoer->remembers());
    EXPECT_FALSE(undoer->undo());
}

TEST_F(UndoerTest, OrderOfAggregatesRemovalsAndActionsAreUndone)
{
    Undoer* undoer = Undoer::instance();
    ModelBuilder b;
    ISubsystem* p = b.package("P");
    IClass* first = b.cls(p, "First");
    IClass* second = b.cls(p, "Second");
    IClass* third = b.cls(p, "Third");
    auto names = [p] {
        std::string out;
        // Aggregates without a name are skipped by the cast, so the text shows just the order of
        // the named ones.
        for (const auto& a : p->aggregates())
            if (auto* n = dynamic_cast<INObject*>(a.get())) out += n->name() + " ";
        return out;
    };
    const std::string before = names();
    int state = 1, other = 2;
    undoer->startTransaction();
    undoer->recordChange(*p);
    // Moves Third in front of First within the same package. With Second removed next, the order
    // goes from First, Second, Third to Third, First.
    third->moveTo(p, p->indexOfAggregate(first));   // reordered in place
    undoer->removeFromOwner(second);                 // kept by the transaction
    // The same action runs for undo and redo, so it must be its own inverse. The swap turns state
    // 3, other 1 into 1 and 3, and a second swap brings 3 back.
    undoer->recordAction(*p, [&state, &other] { std::swap(state, other); });
    state = 3;
    other = 1;
    undoer->endTransaction();
    const std::string after = names();
    ASSERT_NE(after, before);
    EXPECT_EQ(after.find("Second"), std::string::npos);
    ASSERT_TRUE(undoer->undo());
    EXPECT_EQ(names(), before);
    EXPECT_EQ(state, 1);
    ASSERT_TRUE(undoer->redo());
    EXPECT_EQ(names(), after);
    EXPECT_EQ(state, 3);
    // Outside a transaction the removal deletes at once.
    undoer->clearHistory();
    // With no transaction to keep the element, it is deleted here, and the pointer first must not
    // be used afterwards.
    undoer->removeFromOwner(first);
    EXPECT_EQ(names().find("First"), std::string::npos);
    EXPECT_FALSE(undoer->canUndo());
}

TEST_F(UndoerTest, AnActionGoesWithItsAnchor)
{
    Undoer* undoer = Undoer::instance();
    auto b = std::make_unique<ModelBuilder>();
    IClass* c = b->cls(b->package("P"), "C");
    bool called = false;
    undoer->startTransaction();
    // The action is tied to the class. When the class is deleted the action is dropped without
    // being called, and nothing is left to undo.
    undoer->recordAction(*c, [&called] { called = true; });
    undoer->endTransaction();
    ASSERT_TRUE(undoer->canUndo());
    b.reset();
    EXPECT_FALSE(undoer->remembers());
    EXPECT_FALSE(undoer->undo());
    EXPECT_FALSE(called);
}

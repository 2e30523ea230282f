#include <gtest/gtest.h>

#include "platform/repository/Undoer.h"
#include "tests/support/ModelBuilder.h"

namespace {
class UndoerTest : public ::testing::Test {
protected:
    void SetUp() override { Undoer::destroyInstance(); }
    void TearDown() override { Undoer::destroyInstance(); }
};

class CountingUndoer : public Undoer {
public:
    int replays = 0;

protected:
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
    undoer->startTransaction();   // nested: one transaction
    undoer->recordChange(*c);
    c->setName("Renamed");
    c->setRef("dependsOn", d);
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

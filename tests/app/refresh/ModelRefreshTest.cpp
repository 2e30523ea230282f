// The queued model refresh: the first request wins, the views flag accumulates, a flush waits for
// the left mouse button to be up and finds the elements again by their handles.
#include <gtest/gtest.h>

#include <QApplication>
#include <QGuiApplication>
#include <QTest>
#include <QWindow>

#include <memory>
#include <vector>

#include "gemdi/app/CQlnModelRefresh.h"
#include "platform/fx/CDocument.h"
#include "platform/graphics/CGIChart.h"
#include "platform/graphics/GraphicsMetaclasses.h"
#include "platform/repository/IProject.h"
#include "platform/repository/Metaclasses.h"
#include "platform/repository/Undoer.h"
#include "tests/support/ModelBuilder.h"

namespace {

// CQlnModelRefresh is a single instance whose queue and hooks outlive a test. It is therefore
// reset on both sides of each test, and the hooks are dropped afterwards.
class ModelRefresh : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // QApplication keeps references to argc and argv for its whole life, hence the statics. It
        // is created only if no application exists yet, and stays for the later tests.
        static int argc = 1;
        static char name[] = "test";
        static char* argv[] = {name, nullptr};
        if (!QGuiApplication::instance()) new QApplication(argc, argv);
        registerGraphicsMetaclasses();
    }
    void SetUp() override
    {
        refresh().Reset();
        a = builder.cls(pkg, "A");
        b = builder.cls(pkg, "B");
    }
    void TearDown() override
    {
        refresh().Reset();
        CQlnModelRefresh::SetHooks({});
    }
    static CQlnModelRefresh& refresh() { return CQlnModelRefresh::Instance(); }

    // The builder must be declared before pkg, whose initializer uses it.
    ModelBuilder builder;
    ISubsystem* pkg = builder.package("Pkg");
    IClass* a = nullptr;
    IClass* b = nullptr;
    CDocument document;
};

TEST_F(ModelRefresh, TwoRequestsGiveOneRefreshWithTheFirstObjectsAndTheSecondsViewsFlag)
{
    const std::vector<IDObject*> first{a};
    const std::vector<IDObject*> second{b};
    // Of the second request only its true flag survives: kind 7 and value 1 stay, 2 and 9 are
    // dropped.
    refresh().request(7, 1, &first, false);
    refresh().request(2, 9, &second, true);
    EXPECT_EQ(refresh().GetKind(), 7u);
    EXPECT_EQ(refresh().GetValue(), 1u);
    EXPECT_EQ(refresh().GetObjects(), first);
    EXPECT_TRUE(refresh().IsViewsPending());
    refresh().flush(&document);
    EXPECT_FALSE(refresh().IsPending());
    EXPECT_FALSE(refresh().IsViewsPending());
    // A flush ends the pending state but keeps the object list, so IsPending tells whether work is
    // queued, not the length of the list.
    EXPECT_EQ(refresh().GetObjects(), first);
    // The next request is a new one.
    refresh().request(2, 0, &second, false);
    EXPECT_EQ(refresh().GetObjects(), second);
}

TEST_F(ModelRefresh, AFlushWithTheLeftButtonHeldDoesNothing)
{
    QWindow window;
    window.resize(100, 100);
    window.show();
    const std::vector<IDObject*> objects{a};
    refresh().request(2, 0, &objects, true);
    QTest::mousePress(&window, Qt::LeftButton, {}, QPoint(10, 10));
    // Makes sure that Qt registered the press; otherwise the flush below would not be tested
    // against a held button.
    ASSERT_TRUE(QGuiApplication::mouseButtons() & Qt::LeftButton);
    refresh().flush(&document);
    EXPECT_TRUE(refresh().IsPending());
    EXPECT_TRUE(refresh().IsViewsPending());
    QTest::mouseRelease(&window, Qt::LeftButton, {}, QPoint(10, 10));
    refresh().flush(&document);
    EXPECT_FALSE(refresh().IsPending());
}

TEST_F(ModelRefresh, ElementsAreFoundAgainByHandleAndVanishedOnesDropOut)
{
    const std::vector<IDObject*> objects{a, b};
    refresh().request(2, 0, &objects, false);
    // A is reloaded (a new element with its id), B goes.
    const QlId id = a->getID();
    // removeAggregate hands over ownership, and the resets destroy both elements. The pointers
    // passed to the request now dangle, so the flush must not touch them.
    std::unique_ptr<IDObject> oldA = pkg->removeAggregate(a);
    std::unique_ptr<IDObject> oldB = pkg->removeAggregate(b);
    oldA.reset();
    oldB.reset();
    IClass* reloaded = builder.cls(pkg, "A");
    // The same id on a different object lets the handle resolve to it. Nothing carries the id of B
    // any more, so the list shrinks from two to one.
    reloaded->qlxSetId(id);
    refresh().flush(&document);
    EXPECT_EQ(refresh().GetObjects(), std::vector<IDObject*>{reloaded});
}

TEST_F(ModelRefresh, AGraphicsRefreshGoesByChartInFirstSeenOrder)
{
    // Static, so the lambda reaches it without a capture; cleared because it would otherwise keep
    // entries when the test is repeated.
    static std::vector<CGIChart*> refreshed;
    refreshed.clear();
    CQlnModelRefresh::SetHooks({[](CGIChart& chart, const std::vector<IDObject*>&) { refreshed.push_back(&chart); },
                                nullptr});
    auto first = std::make_unique<CGIChart>();
    auto second = std::make_unique<CGIChart>();
    CGIObject* item = first->add(std::make_unique<CGIObject>());
    CGIObject* other = second->add(std::make_unique<CGIObject>());
    CGIObject* again = first->add(std::make_unique<CGIObject>());
    // The charts seen are second, first, none for the class, second, first. Without repeats that
    // leaves second, then first.
    const std::vector<IDObject*> objects{second.get(), item, a, other, again};
    // The hook runs during this call, without a flush, and the request still remains queued.
    refresh().requestGraphicsRefresh(2, 0, &objects, false);
    EXPECT_EQ(refreshed, (std::vector<CGIChart*>{second.get(), first.get()}));
    EXPECT_TRUE(refresh().IsPending());
}

TEST_F(ModelRefresh, AFlushClosesAPendingUndoTransaction)
{
    Undoer* undo = Undoer::instance();
    ASSERT_TRUE(undo);
    undo->setPendingTransaction(true);
    // Neither a document nor a queued request is needed for the transaction to be closed.
    refresh().flush(nullptr);
    EXPECT_FALSE(undo->hasPendingTransaction());
}

} // namespace

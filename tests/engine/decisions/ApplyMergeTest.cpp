/*
 * Checks how decisions on comparison tree nodes turn into elements of the merge project. A test
 * builds two small models in memory, compares them through the manager, sets decisions on the
 * resulting nodes and calls applyMergeOfElement() on one of them. The returned copy is examined
 * first for identity, ids and placeholders. It is then moved into the merge project, because
 * references are handles that find their targets only there. Messages shown on the way are
 * captured, so a test can tell a quiet null result from a reported failure.
 */
#include <gtest/gtest.h>

#include <functional>

#include "gemdi/engine/tree/IZVChildrenIterator.h"
#include "gemdi/engine/tree/IZVTNSingle.h"
#include "gemdi/engine/merge/ZVMergeError.h"
#include "platform/repository/IDObject.h"
#include "platform/repository/Metaclasses.h"
#include "tests/engine/common/ZVTestManager.h"
#include "tests/engine/common/ZVTestProfile.h"
#include "tests/engine/decisions/MessageCapture.h"
#include "tests/support/ModelBuilder.h"

namespace {
// An operation kind the repository cannot make, so that copying one fails.
class UncopyableOperation : public ITriggered {
public:
    // The metaclass names ITriggered as its base, so nodes treat the element as an operation,
    // while the null last argument supplies no way to create an instance.
    static const MetaClass& staticMetaClass()
    {
        static const MetaClass mc{"ZVUncopyableOperation", &ITriggered::staticMetaClass(), false, true, nullptr};
        return mc;
    }
    const MetaClass& metaClass() const override { return staticMetaClass(); }
};

// Looks at direct children only and returns the first with that name, or null when there is none.
IZVTreeNode* child(IZVTreeNode* node, const std::string& name)
{
    IZVChildrenIterator it(node, IZVChildrenIterator::ChildrenOnly);
    for (IZVTreeNode* c = it.first(); c; c = it.next())
        if (c->getName() == name) return c;
    return nullptr;
}

// Aggregates that are not an INObject have no name to compare and are skipped. The first match is
// returned and stays owned by its owner; null means no match.
IDObject* aggregateNamed(IDObject* owner, const std::string& name)
{
    for (const auto& a : owner->aggregates())
        if (auto* named = dynamic_cast<INObject*>(a.get()); named && named->name() == name) return a.get();
    return nullptr;
}

// Member order matters: settings is declared first and so destroyed last, which keeps the scratch
// profile in force while the manager is torn down. The message capture is declared after the
// manager and ends before it.
class ApplyMergeTest : public ::testing::Test {
protected:
    // Left adds what edit makes under package P; right has P only (two-way).
    void build(const std::function<void(ModelBuilder&, ISubsystem*)>& edit)
    {
        // Settings cached by nodes of an earlier test would otherwise hide the fresh profile of
        // this one.
        IZVTreeNode::resetSettingCaches();
        ModelBuilder l("Model");
        edit(l, l.package("P"));
        ModelBuilder r("Model");
        r.package("P");
        // The second release() leaves a plain pointer, so the builder and the fixture no longer
        // delete the project. The edit has to be finished by then, because the builder gives its
        // model away here.
        left = l.release().release();
        IProject* right = r.release().release();
        manager.setComparedModels(left, left, right, right, false, nullptr, nullptr);
        package = child(manager.createRoot(), "P");
    }
    // Null has two meanings here: package has no such child, or the child is not a one-sided node.
    // Tests therefore assert the result before using it.
    IZVTNSingle* single(const std::string& name) { return dynamic_cast<IZVTNSingle*>(child(package, name)); }
    // Places a merged element in the merge project so that handles find it.
    void place(IDObject* merged)
    {
        ASSERT_NE(merged, nullptr);
        ASSERT_TRUE(merged->moveTo(manager.getMergeProject()));
    }

    ZVTestProfile settings{"ApplyMergeTest"};
    ZVTestManager manager;
    MessageCapture messages;
    IProject* left = nullptr;
    IZVTreeNode* package = nullptr;
};

// A and T exist on the left only and both are included. The checks fall into two stages: ids,
// attributes and nested elements are compared on the loose copy, while the typeOf reference of x
// is read after A and T have both been placed, since its handle must find the merged T and not the
// compared one.
TEST_F(ApplyMergeTest, AnIncludedElementIsCopiedWithItsIdAndReferencesReachTheMergedTargets)
{
    build([](ModelBuilder& b, ISubsystem* p) {
        IClass* t = b.cls(p, "T");
        IClass* a = b.cls(p, "A");
        ModelBuilder::describe(a, "the a");
        b.attribute(a, "x", t);
    });
    IZVTNSingle* a = single("A");
    IZVTNSingle* t = single("T");
    ASSERT_TRUE(a && t);
    a->include(false);
    t->include(false);

    IDObject* merged = a->applyMergeOfElement();
    ASSERT_NE(merged, nullptr);
    EXPECT_TRUE(messages.texts.empty());
    EXPECT_NE(merged, a->getObject());
    EXPECT_EQ(merged->getID(), a->getObject()->getID());
    EXPECT_EQ(merged->getAttr("description"), "the a");
    EXPECT_EQ(merged->metaClass().name, "IClass");
    EXPECT_FALSE(merged->isUR());
    IDObject* x = aggregateNamed(merged, "x");
    ASSERT_NE(x, nullptr);
    // Relies on x being the first aggregate of the compared class; nested elements keep their ids
    // just as the class does.
    EXPECT_EQ(x->getID(), a->getObject()->aggregates().front()->getID());

    IDObject* mergedT = t->getMergedElement();
    ASSERT_NE(mergedT, nullptr);
    EXPECT_NE(mergedT, t->getObject());
    place(merged);
    place(mergedT);
    EXPECT_EQ(x->getRefObject("typeOf"), mergedT);
    EXPECT_EQ(a->getMergedElement(), merged);
    EXPECT_EQ(a->createMergedElement(), merged);   // made once
}

// Null without a message is the normal answer for an excluded element. A failed copy also gives
// null, but with an error message, so callers can tell the two apart.
TEST_F(ApplyMergeTest, AnExcludedElementGivesNoMergedElement)
{
    build([](ModelBuilder& b, ISubsystem* p) { b.cls(p, "A"); });
    IZVTNSingle* a = single("A");
    ASSERT_NE(a, nullptr);
    a->exclude(false);
    EXPECT_EQ(a->applyMergeOfElement(), nullptr);
    EXPECT_TRUE(messages.texts.empty());
}

TEST_F(ApplyMergeTest, AnElementIncludedOnlyForADescendantBecomesAnUnresolvedPlaceholder)
{
    build([](ModelBuilder& b, ISubsystem* p) { b.cls(b.package("Q", p), "C"); });
    IZVTNSingle* q = single("Q");
    ASSERT_NE(q, nullptr);
    auto* c = dynamic_cast<IZVTNSingle*>(child(q, "C"));
    ASSERT_NE(c, nullptr);
    q->exclude(false);
    c->setDecision(enumZVMergeSide::TakeLeft, false);
    // The state is set by hand: Q's own flag is cleared and the descendant flag is set. The
    // assertion below shows that isIncluded() answers true from the second flag alone, which is
    // the case under test.
    q->setIncluded(false);
    q->setIncludedByDescendant(true);
    ASSERT_TRUE(q->isIncluded());

    IDObject* merged = q->applyMergeOfElement();
    ASSERT_NE(merged, nullptr);
    EXPECT_TRUE(merged->isUR());
    // The placeholder still carries its included descendant: Q is unresolved, while C inside it is
    // a full copy with the id of the compared class.
    IDObject* mergedC = aggregateNamed(merged, "C");
    ASSERT_NE(mergedC, nullptr);
    EXPECT_FALSE(mergedC->isUR());
    EXPECT_EQ(mergedC->getID(), c->getObject()->getID());
    place(merged);
}

TEST_F(ApplyMergeTest, TwoIncludedNodesWithOneIdGiveTheLaterOneAFreshId)
{
    // Captured by reference and filled inside build(), which runs the lambda before it returns, so
    // the value is ready for the checks below.
    QlId shared;
    build([&shared](ModelBuilder& b, ISubsystem* p) {
        IClass* first = b.cls(p, "A");
        IAttribute* one = b.attribute(first, "one");
        IAttribute* two = b.attribute(first, "two");
        shared = one->getID();
        // The same id twice (a corrupted model): the id index keeps one of them.
        two->deregisterAllIds();
        two->qlxSetId(shared);
    });
    IZVTNSingle* a = single("A");
    ASSERT_NE(a, nullptr);
    a->include(false);
    IDObject* merged = a->applyMergeOfElement();
    ASSERT_NE(merged, nullptr);
    IDObject* one = aggregateNamed(merged, "one");
    IDObject* two = aggregateNamed(merged, "two");
    ASSERT_TRUE(one && two);
    // The attribute copied first keeps the shared id and the second has to give way, so ids within
    // the merge stay unique.
    EXPECT_EQ(one->getID(), shared);
    EXPECT_NE(two->getID(), shared);
    // A null id would also differ from the shared one, so the inequality alone would not prove
    // that a new id was made.
    EXPECT_FALSE(two->getID().isNull());
    place(merged);
}

// Class C with operation ev (left out of the merge) and a label whose trigger names ev.
class TriggerMergeTest : public ApplyMergeTest {
protected:
    // The template argument chooses the outcome: ITriggered can be copied, UncopyableOperation
    // cannot. The operation and the trigger are both named "ev", but they have different owners,
    // so aggregateNamed() on the class finds the operation and on the label finds the trigger.
    template <class Operation> void buildClassWithTrigger()
    {
        build([](ModelBuilder& b, ISubsystem* p) {
            IClass* c = b.cls(p, "C");
            b.make<Operation>(c, "ev");
            b.make<IInterfaceItemTrigger>(b.make<ILabel>(c, "L"), "ev");
        });
        c = single("C");
        ASSERT_NE(c, nullptr);
        c->include(false);
        ev = dynamic_cast<IZVTNSingle*>(child(c, "ev"));
        ASSERT_NE(ev, nullptr);
        // Comes after the class is included, because that decision also reaches the members and
        // would bring ev back in.
        ev->exclude(false);
    }
    IZVTNSingle* c = nullptr;
    IZVTNSingle* ev = nullptr;
};

// Although ev is excluded, the merged class ends up with an ev that has the compared operation's
// id: the trigger needs an operation to refer to, so it is copied for the trigger's sake. The
// binding itself is read only once the class is in the merge project.
TEST_F(TriggerMergeTest, ATriggerIsBoundToTheOperationCopiedFromTheComparedClass)
{
    buildClassWithTrigger<ITriggered>();
    IDObject* merged = c->applyMergeOfElement();
    ASSERT_NE(merged, nullptr);
    EXPECT_TRUE(messages.texts.empty());
    IDObject* copied = aggregateNamed(merged, "ev");
    ASSERT_NE(copied, nullptr);
    EXPECT_EQ(copied->getID(), ev->getObject()->getID());
    IDObject* label = aggregateNamed(merged, "L");
    ASSERT_NE(label, nullptr);
    IDObject* trigger = aggregateNamed(label, "ev");
    ASSERT_NE(trigger, nullptr);
    place(merged);
    EXPECT_EQ(trigger->getRefObject("itsInterfaceItem"), copied);
}

// Copying ev for the trigger fails halfway through merging class C. The merge of the class then
// ends with null and exactly one error message, which must name the element that could not be
// copied.
TEST_F(TriggerMergeTest, AFailedCopyStopsTheMergeWithAMessage)
{
    buildClassWithTrigger<UncopyableOperation>();
    EXPECT_EQ(c->applyMergeOfElement(), nullptr);
    ASSERT_EQ(messages.texts.size(), 1u);
    EXPECT_NE(messages.texts[0].find("cannot be copied into the merge"), std::string::npos);
    // The spaces make sure that the name stands as a word of its own and is not found inside a
    // longer word.
    EXPECT_NE(messages.texts[0].find(" ev "), std::string::npos);
    EXPECT_EQ(messages.flags[0] & QlMB::IconMask, QlMB::IconError);
    // Called directly, the copying step reports the same failure as an exception;
    // applyMergeOfElement() is where it becomes a message and a null result.
    EXPECT_THROW(IZVTreeNode::copyElementInOwnProject(ev->getObject()), ZVMergeError);
    // The node may still hold a class that was made before the failure. It is moved into the merge
    // project like a finished one.
    if (IDObject* partial = c->getMergedElement()) place(partial);
}

// Needs no comparison, only a project with its default package and that package's default
// composite. Class K goes to the package and the component to the project. The statechart and the
// attribute go to the default composite although K owns them, which shows that the kind decides
// and not the present owner.
TEST_F(ApplyMergeTest, UnitsWaitForTheirReferencesUnderAnOwnerChosenByKind)
{
    ModelBuilder b("Merge");
    ISubsystem* package = b.defaultPackage();
    IClass* composite = package->getDefaultComposite();
    ASSERT_NE(composite, nullptr);
    IClass* cls = b.cls(package, "K");
    IStateChart* statechart = b.statechart(cls);
    IAttribute* attribute = b.attribute(cls, "a");
    IComponent* component = b.component("Comp");
    IProject* project = &b.project();
    EXPECT_EQ(IZVTreeNode::getTemporaryOwner(cls, project), package);
    EXPECT_EQ(IZVTreeNode::getTemporaryOwner(statechart, project), composite);
    EXPECT_EQ(IZVTreeNode::getTemporaryOwner(attribute, project), composite);
    EXPECT_EQ(IZVTreeNode::getTemporaryOwner(component, project), project);
}
} // namespace

namespace {
// The label sits in package Q inside P, so there is no class in which an operation "go" could be
// found or copied. The trigger still gets a reference, described only by name, kind and owner
// path.
TEST_F(ApplyMergeTest, ATriggerOutsideAnyClassRefersToAReceptionNothingHoldsYet)
{
    build([](ModelBuilder& b, ISubsystem* p) {
        auto* label = b.make<ILabel>(b.package("Q", p), "L");
        b.make<IInterfaceItemTrigger>(label, "go");
    });
    IZVTNSingle* q = single("Q");
    ASSERT_NE(q, nullptr);
    q->include(false);
    IDObject* merged = q->applyMergeOfElement();
    ASSERT_NE(merged, nullptr);
    IDObject* label = aggregateNamed(merged, "L");
    ASSERT_NE(label, nullptr);
    IDObject* trigger = aggregateNamed(label, "go");
    ASSERT_NE(trigger, nullptr);
    // The stored handle is read instead of the object it refers to, because no such reception
    // exists and a lookup would have nothing to return.
    const std::vector<IHandle>* item = trigger->findRefs("itsInterfaceItem");
    ASSERT_TRUE(item && item->size() == 1);
    const IHandle& h = item->front();
    EXPECT_FALSE(h.isEmpty());
    EXPECT_EQ(h.getNameString(), "go");
    ASSERT_NE(h.getMetaClass(), nullptr);
    EXPECT_EQ(h.getMetaClass()->name, "IReception");
    // The path names the outer package P, not Q, which holds the label.
    EXPECT_EQ(h.getOwnerPath(), "P");
    place(merged);
    EXPECT_EQ(label->getRefObject("itsTrigger"), trigger);
}
} // namespace

namespace {
// The default composite is a role that the package gives to one of its classes. The merged package
// must give it to its own copy of TopLevel, so the copy is compared with the merged element of
// TopLevel's node and, after placing, with getDefaultComposite().
TEST_F(ApplyMergeTest, ThePackagesTopLevelClassBecomesTheMergedPackagesDefaultComposite)
{
    build([](ModelBuilder& b, ISubsystem* p) {
        ISubsystem* q = b.package("Q", p);
        q->setDefaultComposite(b.cls(q, "TopLevel"));
        b.cls(q, "K");
    });
    IZVTNSingle* q = single("Q");
    ASSERT_NE(q, nullptr);
    q->include(false);
    auto* merged = dynamic_cast<ISubsystem*>(q->applyMergeOfElement());
    ASSERT_NE(merged, nullptr);
    IDObject* top = aggregateNamed(merged, "TopLevel");
    ASSERT_NE(top, nullptr);
    EXPECT_EQ(top, child(q, "TopLevel")->getMergedElement());
    place(merged);
    EXPECT_EQ(merged->getDefaultComposite(), top);
    // TopLevel and K make two; a third aggregate would mean that a separate default composite had
    // been left beside the copied one.
    EXPECT_EQ(merged->aggregates().size(), 2u);
}
} // namespace

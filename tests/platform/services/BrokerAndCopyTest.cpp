/*
 * Elements can live outside a project as kept, unowned ones: the broker makes them by name,
 * copyToProject returns them and keepUnowned takes back a detached one. From there moveTo or
 * doSetOwner places them in a model, detach hands them to a unique_ptr, or releaseObject gives
 * them up. Placing a subtree below a project's element makes its ids findable through that
 * project, and detaching it ends that. The kept elements are counted statically, so the tests that
 * check the count compare it with the value read at their start.
 */
#include <gtest/gtest.h>

#include "platform/repository/IDObjectCopier.h"
#include "platform/repository/IObjectBrokerFacade.h"
#include "tests/support/ModelBuilder.h"

TEST(ObjectBroker, MakesEmptyElementsByUserOrMetaclassName)
{
    std::size_t before = IDObject::unownedCount();
    struct Case {
        const char* name;
        const char* metaclass;   // null: no element
    };
    // A user name and its metaclass name lead to the same metaclass, as "Class" and "IClass" do.
    // The names that give null create nothing, so the loop has nothing to release for them.
    const Case cases[] = {
        {"Class", "IClass"},     {"IClass", "IClass"},         {"StateChart", "IStateChart"},
        {"Attribute", "IAttribute"}, {"Unit", nullptr},        {"INObject", nullptr},
        {"NoSuchThing", nullptr}, {"", nullptr},
    };
    for (const Case& c : cases) {
        IDObject* e = IObjectBrokerFacade::qlxString2Object(c.name);
        if (!c.metaclass) {
            EXPECT_EQ(e, nullptr) << c.name;
            continue;
        }
        ASSERT_NE(e, nullptr) << c.name;
        EXPECT_EQ(e->metaClass().name, c.metaclass);
        EXPECT_FALSE(e->getID().isNull());
        EXPECT_TRUE(e->aggregates().empty() && e->attributes().empty());
        EXPECT_TRUE(e->isKeptUnowned());
        // A kept element stays counted until it is released, and the final count check relies on
        // this call.
        IObjectBrokerFacade::releaseObject(e);
    }
    EXPECT_EQ(IDObject::unownedCount(), before);
}

TEST(ObjectBroker, KeptElementsArePlacedOrReleased)
{
    ModelBuilder b;
    ISubsystem* pkg = b.package("P");
    IDObject* cls = IObjectBrokerFacade::qlxString2Object("Class");
    IDObject* attr = IObjectBrokerFacade::qlxString2Object("Attribute");
    ASSERT_TRUE(attr->moveTo(cls));          // placed below another kept element: not registered yet
    EXPECT_FALSE(attr->isKeptUnowned());
    EXPECT_EQ(b.project().findById(attr->getID()), nullptr);
    ASSERT_TRUE(cls->moveTo(pkg));
    EXPECT_EQ(b.project().findById(attr->getID()), attr) << "the whole subtree is registered when placed";
    // attr is a child of cls here, so the move would close a cycle. It is refused and cls stays in
    // pkg, from where it is detached next.
    EXPECT_FALSE(cls->moveTo(attr)) << "an element never goes below itself";
    std::unique_ptr<IDObject> taken = cls->detach();
    EXPECT_EQ(b.project().findById(attr->getID()), nullptr);
    // Ownership goes from the unique_ptr back to the kept elements, so the raw pointer is again
    // enough to release it.
    IDObject* again = IDObject::keepUnowned(std::move(taken));
    EXPECT_TRUE(again->isKeptUnowned());
    IObjectBrokerFacade::releaseObject(again);
    // releaseObject also works on an element that has an owner: the attribute leaves C, which ends
    // with no children. C is the last child of pkg because cls was detached before.
    IObjectBrokerFacade::releaseObject(b.attribute(static_cast<IClassifier*>(b.cls(pkg, "C")), "x"));
    EXPECT_EQ(static_cast<IClassifier*>(pkg->aggregates().back().get())->aggregates().size(), 0u);
}

TEST(ObjectBroker, ManyKeptElementsAreFoundAfterOthersAreTaken)
{
    const std::size_t before = IDObject::unownedCount();
    std::vector<IDObject*> kept;
    for (int i = 0; i < 3000; ++i) kept.push_back(IObjectBrokerFacade::qlxString2Object(i % 2 ? "Class" : "Attribute"));
    // Take every third one, from both ends, so that probe runs close up around the holes.
    std::vector<IDObject*> left;
    for (std::size_t i = 0; i < kept.size(); ++i) {
        // Even i walks up from the front and odd i down from the back: 0, 2999, 1, 2998 and so on.
        // The two halves meet at 1499 and 1500, so each element is visited once.
        IDObject* e = kept[i % 2 ? kept.size() - 1 - i / 2 : i / 2];
        if (i % 3 == 0) {
            // The unique_ptr holds the element until the end of this block, so e may still be used
            // in the checks below.
            std::unique_ptr<IDObject> taken = e->detach();
            EXPECT_EQ(taken.get(), e);
            EXPECT_FALSE(e->isKeptUnowned());
            EXPECT_EQ(e->detach(), nullptr) << "taken once only";
        } else {
            left.push_back(e);
        }
    }
    for (IDObject* e : left) EXPECT_TRUE(e->isKeptUnowned());
    // Of the 3000 elements, 1000 have i divisible by 3 and were taken, so 2000 are still counted.
    EXPECT_EQ(IDObject::unownedCount(), before + left.size());
    for (IDObject* e : left) IObjectBrokerFacade::releaseObject(e);
    EXPECT_EQ(IDObject::unownedCount(), before);
}

// A copy keeps the ids, the stub state, the file name and the archive version, but not the
// read-only mark. Its references look for their objects in the target project, and it stays
// unowned until it is moved there.
TEST(ElementCopy, KeepsIdsAndBindsReferencesToTheTarget)
{
    ModelBuilder left("Left");
    ISubsystem* pkg = left.package("P");
    IClass* a = left.cls(pkg, "A");
    IClass* c = left.cls(pkg, "C");
    IAttribute* attr = left.attribute(c, "x", a);
    c->setFlag(UnitFlags::NotLoaded, true);
    c->setFileName("C.unit");
    c->setArchiveVersion(60001);
    left.project().setReadOnly(true);
    c->setReadOnly(true);

    ModelBuilder merged("Merged", 2);
    ISubsystem* target = merged.package("P");
    IDObject* copy = IDObjectCopier::copyToProject(c, &merged.project());
    ASSERT_NE(copy, nullptr);
    auto* cc = dynamic_cast<IClass*>(copy);
    ASSERT_NE(cc, nullptr);
    EXPECT_EQ(cc->getID(), c->getID());
    EXPECT_TRUE(cc->isStub());
    EXPECT_TRUE(cc->isSaveUnit());
    EXPECT_FALSE(cc->isReadOnly()) << "read-only belongs to the compared side";
    EXPECT_EQ(cc->getFileName(), "C.unit");
    EXPECT_EQ(cc->getArchiveVersion(), 60001);
    ASSERT_EQ(cc->aggregates().size(), 1u);
    IDObject* attrCopy = cc->aggregates()[0].get();
    EXPECT_EQ(attrCopy->getID(), attr->getID());
    EXPECT_NE(attrCopy, attr);
    EXPECT_EQ(attrCopy->findRefs("typeOf")->front().getProject(), &merged.project());
    EXPECT_TRUE(copy->isKeptUnowned());
    ASSERT_TRUE(copy->moveTo(target));
    // Each project finds elements by id on its own, so one id can lead to the copy here and to the
    // source in the left project.
    EXPECT_EQ(merged.project().findById(attr->getID()), attrCopy);
    EXPECT_EQ(left.project().findById(attr->getID()), attr) << "the source is untouched";
    EXPECT_EQ(attrCopy->getRefObject("typeOf"), nullptr) << "A is not in the merge project";
    IDObject* aCopy = IDObjectCopier::copyToProject(a, &merged.project());
    ASSERT_TRUE(aCopy->moveTo(target));
    // Nothing touched attrCopy in between: its reference resolves once an element with A's id has
    // been placed in the merge project.
    EXPECT_EQ(attrCopy->getRefObject("typeOf"), aCopy);
    EXPECT_EQ(IDObjectCopier::copyToProject(nullptr, &merged.project()), nullptr);
}

// The copy goes to the source's own project and keeps the mark set by setUR. It is released
// without being placed, so it never stands in the model beside an element with the same id.
TEST(ElementCopy, UnresolvedPlaceholderStaysOne)
{
    ModelBuilder b;
    IClass* ur = b.cls(b.package("P"), "Gone");
    ur->setUR(true);
    IDObject* copy = IDObjectCopier::copyToProject(ur, &b.project());
    EXPECT_TRUE(copy->isUR());
    IObjectBrokerFacade::releaseObject(copy);
}

TEST(ObjectBroker, UnitsMadeByTheBrokerAreAttachedBySetOwner)
{
    ModelBuilder b;
    ISubsystem* pkg = b.package("P");
    ISubsystem* other = b.package("Q");
    auto* cls = static_cast<IUnit*>(IObjectBrokerFacade::qlxString2Object("Class"));
    cls->doSetOwner(pkg);
    EXPECT_EQ(cls->getOwner(), pkg);
    EXPECT_EQ(b.project().findById(cls->getID()), cls);
    // On an element that already has an owner the same call moves it, here from P to Q.
    cls->doSetOwner(other);
    EXPECT_EQ(cls->getOwner(), other);
    other->doSetOwner(other);   // below itself: nothing happens
    EXPECT_EQ(other->getOwner(), &b.project());
}

TEST(ElementIds, DeregisterAndReregisterTheWholeSubtree)
{
    ModelBuilder b;
    ISubsystem* pkg = b.package("P");
    IClass* c = b.cls(pkg, "C");
    IAttribute* a = b.attribute(c, "a");
    // The class stays in its place in the tree and only the id lookup forgets it and its
    // attribute. The package above it can still be found.
    c->deregisterAllIds();
    EXPECT_EQ(b.project().findById(c->getID()), nullptr);
    EXPECT_EQ(b.project().findById(a->getID()), nullptr);
    EXPECT_EQ(b.project().findById(pkg->getID()), pkg);
    // Another element took the attribute's id meanwhile; re-registering wins it back.
    IClass* other = b.cls(pkg, "Other");
    other->qlxSetId(a->getID());
    EXPECT_EQ(b.project().findById(a->getID()), other);
    // Two elements have the attribute's id at this point, and the one registered last is the one
    // findById returns.
    c->reregisterAllIds();
    EXPECT_EQ(b.project().findById(c->getID()), c);
    EXPECT_EQ(b.project().findById(a->getID()), a);
}

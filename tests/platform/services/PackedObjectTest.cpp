/*
 * Pins down what packing a model element yields in each mode, and what unpacking or the Put calls
 * write back to an element. The tests build a small model, pack one element into a PackedObject,
 * and then read or edit its three parts: attribute rows, reference lists and aggregates. Edits
 * stay in the pack until unpack or a Put call lays them over an element, while rows nobody edited
 * still show the element's current values. The last tests ask the elements themselves about
 * single-valued references and property lookup.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/repository/IObjectBrokerFacade.h"
#include "platform/repository/IProperty.h"
#include "platform/repository/PackedObject.h"
#include "tests/support/ModelBuilder.h"

namespace {
// The caller owns the pack that comes back, so it is wrapped at once. Unedited rows read through
// to the element, so the model has to outlive the pack; the tests declare the model first for that
// reason.
std::unique_ptr<PackedObject> packOf(const IDObject* e, int mode) { return std::unique_ptr<PackedObject>(e->pack(4, 1, mode)); }

// Keeps the rows in the order the pack lists them, so a test can compare order as well as content.
std::vector<std::string> attributeNames(const PackedObject& p)
{
    std::vector<std::string> out;
    for (auto item : p.getNamesAndValuesAtt()) out.emplace_back(item.name);
    return out;
}

std::vector<std::string> referenceNames(const PackedObject& p)
{
    std::vector<std::string> out;
    for (auto item : p.getNamesAndValuesHandles()) out.emplace_back(item.name);
    return out;
}

// Members are initialised in the order they are declared, so the builder must stay first and the
// package must come before the classes made in it. The pointers are only borrowed from the
// builder's model. Order ends up with three aggregates: total, add and uses, in that order.
struct ShopModel {
    ModelBuilder b{"Shop"};
    ISubsystem* pkg = b.package("Sales");
    IClass* order = b.cls(pkg, "Order");
    IClass* item = b.cls(pkg, "Item");
    IAttribute* total = b.attribute(order, "total");
    IPrimitiveOperation* add = b.operation(order, "add", {{"item", item}});
    IDependency* uses = b.dependency(order, item);
    ShopModel()
    {
        ModelBuilder::describe(order, "An order");
        // A stored attribute besides the description, so the row order test has something to find
        // between the description and the identity rows.
        order->setAttr("isAbstract", "0");
        b.package("Inner", pkg);
    }
};
} // namespace

// Name and description are packed in each listed mode, and so is the owner handle. Mode 1 leaves
// out identity rows, references and aggregates; mode 3 leaves out references and aggregates but
// keeps the identity rows.
TEST(PackedObject, ModesSelectParts)
{
    ShopModel m;
    struct Case {
        int mode;
        bool identity, references, aggregates;
    };
    const Case cases[] = {
        {0, true, true, true}, {1, false, false, false}, {2, true, true, true},
        {3, true, false, false}, {4, true, true, true}, {6, true, true, true},
    };
    // Order needs a stored reference here, since without one "stereotypes" would be missing in the
    // modes that do pack references too.
    m.order->setRef("stereotypes", m.item);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        auto p = packOf(m.order, c.mode);
        const auto& attrs = p->getNamesAndValuesAtt();
        EXPECT_EQ(attrs.value("name"), "Order");
        EXPECT_EQ(attrs.value("description"), "An order");
        EXPECT_EQ(attrs.contains("id"), c.identity);
        EXPECT_EQ(attrs.contains("fileName"), c.identity);
        EXPECT_EQ(attrs.contains("persistAs"), c.identity);
        EXPECT_NE(p->getNamesAndValuesHandles().find("_ownerHandle"), nullptr) << "always present";
        EXPECT_EQ(p->getNamesAndValuesHandles().find("stereotypes") != nullptr, c.references);
        EXPECT_EQ(p->getAggrs().size(), c.aggregates ? m.order->aggregates().size() : 0u);
        // The pack's owner is the element that was packed, not the package that owns that element.
        EXPECT_EQ(p->getOwner(), m.order);
    }
}

TEST(PackedObject, RowOrderAndIdentityTexts)
{
    ShopModel m;
    auto p = packOf(m.order, 3);
    // Name and description lead, attributes stored on the element follow, and the identity rows
    // close the list. Mode 3 is enough, as it packs all of these without references or aggregates.
    std::vector<std::string> expected{"name", "description", "isAbstract", "id", "fileName", "persistAs"};
    EXPECT_EQ(attributeNames(*p), expected);
    // The id row holds the text form of the element's own id, so it can be compared directly.
    EXPECT_EQ(p->getNamesAndValuesAtt().value("id"), m.order->getID().getQlIdStr());
    EXPECT_EQ(p->getNamesAndValuesAtt().value("persistAs"), "Unit");
    // A non-unit has no file rows.
    auto dep = packOf(m.uses, 3);
    EXPECT_FALSE(dep->getNamesAndValuesAtt().contains("fileName"));
    EXPECT_TRUE(dep->getNamesAndValuesAtt().contains("id"));
}

// The owner is passed along as a reference row with one handle in it, which resolves to the owning
// element.
TEST(PackedObject, OwnerHandleNamesTheOwner)
{
    ShopModel m;
    auto p = packOf(m.total, 6);
    const auto* owner = p->getNamesAndValuesHandles().find("_ownerHandle");
    ASSERT_NE(owner, nullptr);
    ASSERT_EQ(owner->size(), 1u);
    EXPECT_EQ(owner->front().getObject(), m.order);
    auto project = packOf(&m.b.project(), 6);
    ASSERT_NE(project->getNamesAndValuesHandles().find("_ownerHandle"), nullptr);
    // The project has no owner, yet the row is still there with an empty list. Code that reads
    // this row must check for an empty list before it calls front().
    EXPECT_TRUE(project->getNamesAndValuesHandles().find("_ownerHandle")->empty());
}

TEST(PackedObject, SequenceLeftOutForModeZeroAndOddModesInSequenceDiagrams)
{
    ModelBuilder b;
    ISubsystem* pkg = b.package("P");
    IMSC* msc = b.sequenceDiagram(pkg, "Checkout");
    IClassifierRole* a = b.role(msc, "a");
    IClassifierRole* c = b.role(msc, "c");
    IMessage* inMsc = b.message(msc, "pay", a, c, "1.");
    // The same message in a collaboration that no sequence diagram owns keeps it.
    auto* other = b.make<ICollaboration>(pkg, "free");
    IMessage* loose = b.make<IMessage>(other, "ping");
    loose->setAttr("Sequence", "2.");
    for (int mode : {0, 1, 2, 3, 4, 5, 6}) {
        SCOPED_TRACE(mode);
        // Drops the row for modes 0, 1, 3 and 5 and keeps it for 2, 4 and 6. Mode 0 needs its own
        // test because it is even.
        bool drop = mode == 0 || mode % 2 == 1;
        EXPECT_EQ(packOf(inMsc, mode)->getNamesAndValuesAtt().contains("Sequence"), !drop);
        EXPECT_TRUE(packOf(loose, mode)->getNamesAndValuesAtt().contains("Sequence"));
    }
    // Asking by name alone, without a mode, also hides the value for a message in a sequence
    // diagram, although one was given when the message was built.
    EXPECT_EQ(inMsc->getAttributeValue("Sequence"), "");
    EXPECT_EQ(loose->getAttributeValue("Sequence"), "2.");
}

TEST(PackedObject, AttributeAccessAgreesWithModeThree)
{
    ShopModel m;
    // The element type is spelled out because the pointers have different types, from which a
    // plain braced list could not deduce one. The mix covers classes, members, a dependency, a
    // package and the project.
    for (const IDObject* e : std::initializer_list<const IDObject*>{m.order, m.total, m.add, m.uses, m.pkg, &m.b.project()}) {
        auto p = packOf(e, 3);
        // Walks the rows the pack has, so this shows that each packed value can also be read by
        // name, not that each readable name is packed.
        for (auto item : p->getNamesAndValuesAtt())
            EXPECT_EQ(e->getAttributeValue(item.name, 4), item.value) << item.name;
    }
    // An unknown name gives an empty text, so the result alone can't tell a missing attribute from
    // an empty one.
    EXPECT_EQ(m.order->getAttributeValue("noSuchAttribute"), "");
}

TEST(PackedObject, ChangingThePackLeavesTheElement)
{
    ShopModel m;
    auto p = packOf(m.order, 6);
    auto& attrs = p->getNamesAndValuesAtt();
    // Setting a name that is already there replaces its value in place, while a new name such as
    // "added" goes to the end of the list.
    attrs.set("name", "Renamed");
    attrs.set("added", "1");
    EXPECT_TRUE(attrs.remove("description"));
    // The row is gone after the first call, and remove reports whether it found something to take
    // out.
    EXPECT_FALSE(attrs.remove("description"));
    EXPECT_EQ(attrs.value("name"), "Renamed");
    EXPECT_EQ(attrs.nameAt(attrs.size() - 1), "added");
    EXPECT_EQ(m.order->name(), "Order");
    EXPECT_EQ(m.order->getAttr("description"), "An order");

    auto& handles = p->getNamesAndValuesHandles();
    handles.set("configActive", {IHandle(m.item)});
    // Order has no reference called "extra", so edit has to make the list before a handle can be
    // pushed into it.
    handles.edit("extra").push_back(IHandle(m.total));
    EXPECT_EQ(handles.find("configActive")->front().getObject(), m.item);
    EXPECT_EQ(m.order->findRefs("configActive"), nullptr);
    // Drops the packed references, including the two just added, but leaves the owner handle,
    // which is kept in the same list.
    handles.clearReferences();
    EXPECT_EQ(referenceNames(*p), std::vector<std::string>{"_ownerHandle"});

    attrs.clear();
    EXPECT_TRUE(attrs.empty());
    EXPECT_EQ(m.order->name(), "Order");
}

TEST(PackedObject, UntouchedEntriesFollowTheElement)
{
    ShopModel m;
    auto p = packOf(m.order, 6);
    auto& attrs = p->getNamesAndValuesAtt();
    // Setting a row gives the pack its own value for it, which cuts that row off from later
    // changes of the element.
    attrs.set("description", "kept");
    // Growing the element's attribute list must not disturb what the pack reads.
    for (int i = 0; i < 50; ++i) m.order->setAttr("a" + std::to_string(i), std::string(i, 'x'));
    // The name is changed after packing and was not set in the pack, so the pack shows "Order2".
    // The description was set there and stays "kept".
    m.order->setName("Order2");
    EXPECT_EQ(attrs.value("name"), "Order2");
    EXPECT_EQ(attrs.value("description"), "kept");
}

TEST(PackedObject, UnpackIntoAnElementOfAnotherProject)
{
    ShopModel m;
    ModelBuilder merged("Merged", 7);
    ISubsystem* target = merged.package("Sales");
    // The current project is process-wide state. It is switched before the broker creates the
    // element and set back to null at the end, before later tests run.
    CurrentProject::setProject(&merged.project());
    IDObject* copy = IObjectBrokerFacade::qlxString2Object("Class");
    ASSERT_NE(copy, nullptr);
    auto p = packOf(m.order, 6);
    // The handle names an element of the source model, which has no counterpart in the merged
    // project at this point.
    p->getNamesAndValuesHandles().set("dependsOnX", {IHandle(m.item)});
    // Unpacking moves the listed aggregates to the receiving element, so the list is emptied to
    // leave Order's members in the source model.
    p->getAggrs().clear();
    copy->unpack(*p, 1, 6);
    // The copy takes over the id of the packed element. Both can carry it because they belong to
    // different projects.
    EXPECT_EQ(copy->getID(), m.order->getID());
    EXPECT_EQ(copy->getAttr("description"), "An order");
    EXPECT_TRUE(static_cast<IUnit*>(copy)->isSaveUnit());
    // Until this move the copy has no owner. Moving it under a package puts it into the project,
    // which can then find it by id.
    ASSERT_TRUE(copy->moveTo(target));
    EXPECT_FALSE(copy->isKeptUnowned());
    EXPECT_EQ(merged.project().findById(m.order->getID()), copy);
    // References resolve in the element's project: the item is not there yet.
    EXPECT_EQ(copy->getRefObject("dependsOnX"), nullptr);
    IDObject* itemCopy = IObjectBrokerFacade::qlxString2Object("IClass");
    // The temporary pack lives until the end of the full statement, so it is still valid
    // throughout the unpack call.
    itemCopy->unpack(*std::unique_ptr<PackedObject>(m.item->pack(4, 1, 6)), 1, 6);
    ASSERT_TRUE(itemCopy->moveTo(target));
    // The handle was not touched since the first lookup. It now finds the copy because lookup
    // happens on each access, by the id that the item's copy took over.
    EXPECT_EQ(copy->getRefObject("dependsOnX"), itemCopy);
    CurrentProject::setProject(nullptr);
}

TEST(PackedObject, PutLaysPartsOverTheElement)
{
    ShopModel m;
    m.order->setRef("component", m.item);
    std::unique_ptr<PackedObject> p(m.item->pack(4, 1, 6));   // packing another element, then filling it
    auto& attrs = p->getNamesAndValuesAtt();
    // The rows of Item are dropped first, because otherwise its name and other attributes would be
    // laid over Order as well.
    attrs.clear();
    attrs.set("description", "new text");
    auto& handles = p->getNamesAndValuesHandles();
    handles.clear();
    handles.set("component", {});
    handles.set("_ownerHandle", {IHandle(m.pkg)});
    // The two Put calls each carry one part of the pack, attributes and then references. The
    // aggregates are not applied, so Order keeps its own.
    m.order->PutAttributeNamesAndValues(*p, 4);
    m.order->PutHandlesNamesAndValues(*p, 4);
    EXPECT_EQ(m.order->getAttr("description"), "new text");
    EXPECT_EQ(m.order->name(), "Order") << "attributes not packed stay";
    EXPECT_EQ(m.order->findRefs("component"), nullptr) << "an empty list removes the reference";
    EXPECT_EQ(m.order->findRefs("_ownerHandle"), nullptr) << "the owner handle is never stored";
    EXPECT_EQ(m.order->getOwner(), m.pkg);
}

// Source and target are the same element here, so unpack reads unedited rows from the element
// while it writes to it.
TEST(PackedObject, UnpackIntoItselfAfterEditing)
{
    ShopModel m;
    auto p = packOf(m.order, 6);
    auto& attrs = p->getNamesAndValuesAtt();
    // A text this long lives on the heap, which makes a read from storage that was already
    // replaced more likely to show.
    attrs.set("name", "Order with a long name that does not fit a short string buffer");
    auto& aggrs = p->getAggrs();
    std::reverse(aggrs.begin(), aggrs.end());
    // A copy, taken before unpacking, so the expectation can't change along with the pack's own
    // list. It reads uses, add, total.
    std::vector<IDObject*> expected = aggrs;
    m.order->unpack(*p, 1, 6);
    EXPECT_EQ(m.order->name(), "Order with a long name that does not fit a short string buffer");
    ASSERT_EQ(m.order->aggregates().size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(m.order->aggregates()[i].get(), expected[i]);
    // Reordering takes children out and puts them back, and the project's id table must still lead
    // to the same object afterwards.
    EXPECT_EQ(m.b.project().findById(m.total->getID()), m.total) << "reordering keeps the ids registered";
}

TEST(PackedObject, AggregatesAreMovedInListOrderAfterTheOthers)
{
    ShopModel m;
    IClass* other = m.b.cls(m.pkg, "Other");
    IAttribute* moved = m.b.attribute(other, "moved");
    IDObject* fresh = IObjectBrokerFacade::qlxString2Object("Attribute");
    static_cast<INObject*>(fresh)->setName("fresh");
    // Built directly from the element and a mode, without going through pack, since only the
    // aggregate list matters here.
    PackedObject list(m.order, 6);
    // A floating element, one of another owner, one of this element, a repeat, null, and the
    // element's own owner (which would make a cycle).
    list.getAggrs() = {fresh, moved, m.total, moved, nullptr, m.pkg};
    // Children that are not listed, add and uses, keep their place at the front. The listed ones
    // follow in list order: fresh, moved and total. total already belongs to Order and goes to the
    // back, the second moved changes nothing, and null and the owning package are skipped.
    m.order->PutAggrValues(list, 4);
    std::vector<IDObject*> got;
    for (auto& a : m.order->aggregates()) got.push_back(a.get());
    std::vector<IDObject*> want{m.add, m.uses, fresh, moved, m.total};
    EXPECT_EQ(got, want);
    EXPECT_TRUE(other->aggregates().empty());
    EXPECT_EQ(moved->getOwner(), m.order);
    // Once it has an owner, the floating element stops being kept as unowned and can be found by
    // id in the project.
    EXPECT_FALSE(fresh->isKeptUnowned());
    EXPECT_EQ(m.b.project().findById(fresh->getID()), fresh);
    EXPECT_EQ(m.pkg->getOwner(), &m.b.project());
}

TEST(PackedObject, StatechartModeFourListsNodesFlat)
{
    ModelBuilder b;
    IClass* c = b.cls(b.package("P"), "Lamp");
    IStateChart* sc = b.statechart(c);
    IState* off = b.state(sc, "off");
    IState* on = b.state(sc, "on");
    ITransition* t = b.transition(sc, off, on, "evOn");
    // A sub-state stored inside its parent state is listed too, right after it.
    auto dim = std::make_unique<IState>();
    dim->setName("dim");
    // The statechart's model takes ownership of the state, and the returned plain pointer is what
    // the expected list below needs.
    IDObject* dimState = on->addAggregate(std::move(dim));
    auto p4 = packOf(sc, 4);
    // The list runs depth first: the root state, then off, then on with dim directly behind it,
    // and the transition last.
    std::vector<IDObject*> want{b.root(sc), off, on, dimState, t};
    EXPECT_EQ(p4->getAggrs(), want);
    auto p6 = packOf(sc, 6);
    EXPECT_EQ(p6->getAggrs().size(), sc->aggregates().size()) << "other modes list the direct aggregates";
}

TEST(PackedObject, SingleValuedReferences)
{
    ModelBuilder b;
    ISubsystem* pkg = b.package("P");
    IClass* c = b.cls(pkg, "C");
    IStateChart* sc = b.statechart(c);
    IMSC* msc = b.sequenceDiagram(pkg, "S");
    struct Case {
        const IDObject* element;
        const char* reference;
        bool single;
    };
    // The answer depends on the kind of element together with the reference name, and a name the
    // element does not know counts as not single. Some rows create roles or an attribute while the
    // table is built.
    const Case cases[] = {
        {&b.project(), "defaultSubsystem", true}, {&b.project(), "component", true},
        {pkg, "defaultComposite", true},          {b.root(sc), "parent", true},
        {b.root(sc), "outEdges", false},          {b.role(msc, "r"), "realization", true},
        {b.role(msc, "q"), "Base", true},         {c, "stereotypes", false},
        {c, "noSuchReference", false},            {b.attribute(c, "a"), "typeOf", true},
    };
    for (const Case& k : cases) EXPECT_EQ(k.element->isSingleValuedReference(k.reference), k.single) << k.reference;
}

TEST(PackedObject, ReadOnlyModelsKeepTheirAggregates)
{
    ShopModel compared;
    // The flag is set on the class alone, yet it also stops its child total from being moved away,
    // as the last moveTo shows.
    compared.order->setReadOnly(true);
    ModelBuilder merged("Merged", 3);
    IClass* target = merged.cls(merged.package("P"), "Order");
    auto p = packOf(compared.order, 6);   // the compared side's children, not merged copies
    target->unpack(*p, 1, 6);
    EXPECT_EQ(compared.total->getOwner(), compared.order);
    // The three are total, add and uses: none left, even though the pack listed them and the
    // target was asked to take them.
    EXPECT_EQ(compared.order->aggregates().size(), 3u);
    EXPECT_TRUE(target->aggregates().empty());
    EXPECT_FALSE(compared.total->moveTo(target));
    EXPECT_EQ(target->getAttr("description"), "An order") << "attributes are still copied";
}

TEST(PackedObject, PropertiesComeFromTheSiteThenTheFactory)
{
    ModelBuilder b;
    IClass* c = b.cls(b.package("P"), "C");
    // Factory properties are set through a static function, so they are not tied to this test's
    // project.
    IProject::setFactoryProperty("ZeltaVine", "General", "PackTestKey", std::make_unique<IProperty>(IProperty::Bool, "False"));
    ASSERT_NE(c->doGetProperty("ZeltaVine", "General", "PackTestKey"), nullptr);
    EXPECT_FALSE(c->doGetProperty("ZeltaVine", "General", "PackTestKey")->getBool());
    // The site value for the same key hides the factory value, so the lookup changes from False to
    // True.
    b.project().setSiteProperty("ZeltaVine", "General", "PackTestKey", std::make_unique<IProperty>(IProperty::Bool, "True"));
    EXPECT_TRUE(c->doGetProperty("ZeltaVine", "General", "PackTestKey")->getBool());
    EXPECT_EQ(c->doGetProperty("ZeltaVine", "General", "NoSuchKey"), nullptr);
    IDObject* unplaced = IObjectBrokerFacade::qlxString2Object("Class");
    EXPECT_EQ(unplaced->doGetProperty("ZeltaVine", "General", "PackTestKey"), nullptr) << "no project, no properties";
    // The element was never given an owner that would delete it, so it is released by hand.
    IObjectBrokerFacade::releaseObject(unplaced);
    // Takes back the static entry, which would otherwise outlast this test's model and be seen by
    // other tests.
    IProject::setFactoryProperty("ZeltaVine", "General", "PackTestKey", nullptr);
}

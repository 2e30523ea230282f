// A packed object filled again for another element, and rows read through the places the
// element's attributes and references had when packed.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/repository/Metaclasses.h"
#include "platform/repository/PackedObject.h"

namespace {

// Compares packed objects by value: rowsOf flattens one into Rows, and freshRows does so for a new
// pack that serves as the expected result. Model supplies a large and a small element with
// different owners, so whatever a refill leaves behind from the large one is visible in the small
// one. Other tests keep one pack while its element changes, store a key twice, look up rows near a
// given place, and fill a single object over and over with its attribute rows made on demand.
struct Rows {
    std::vector<std::pair<std::string, std::string>> attributes;
    std::vector<std::pair<std::string, std::vector<QlId>>> references;
    std::vector<IDObject*> aggregates;
    IDObject* owner = nullptr;
    int mode = -1;
    bool operator==(const Rows&) const = default;
};

// Names, values and ids are copied out, so the result stays valid after the packed object is
// refilled or destroyed. References are reduced to the ids of their handles, and both lists keep
// the order of the rows, which makes the comparison sensitive to order as well.
Rows rowsOf(const PackedObject& p)
{
    Rows out;
    for (auto item : p.getNamesAndValuesAtt()) out.attributes.emplace_back(item.name, item.value);
    for (auto item : p.getNamesAndValuesHandles()) {
        std::vector<QlId> ids;
        for (const IHandle& h : item.handles()) ids.push_back(h.getId());
        out.references.emplace_back(item.name, std::move(ids));
    }
    out.aggregates = p.getAggrs();
    out.owner = p.getOwner();
    out.mode = p.getMode();
    return out;
}

// The temporary pack lives until the end of the full expression, long enough for rowsOf to copy
// everything out of it.
Rows freshRows(const IDObject& e, int mode) { return rowsOf(*std::unique_ptr<PackedObject>(e.pack(0, 0, mode))); }

struct Model {
    IProject project;
    ISubsystem* package = nullptr;
    IClass* big = nullptr;
    IClass* small = nullptr;
    IClass* target = nullptr;
    Model()
    {
        package = static_cast<ISubsystem*>(project.addAggregate(std::make_unique<ISubsystem>()));
        // Big belongs to the package and small to the project, so an owner left over from an
        // earlier fill cannot pass for the right one.
        big = static_cast<IClass*>(package->addAggregate(std::make_unique<IClass>()));
        small = static_cast<IClass*>(project.addAggregate(std::make_unique<IClass>()));
        target = static_cast<IClass*>(project.addAggregate(std::make_unique<IClass>()));
        big->setName("Big");
        for (int i = 0; i < 30; ++i) big->setAttr("b" + std::to_string(i), "v" + std::to_string(i));
        for (int i = 0; i < 12; ++i) big->setRef("r" + std::to_string(i), target);
        for (int i = 0; i < 5; ++i) big->addAggregate(std::make_unique<IAttribute>());
        small->setName("Small");
        small->setAttr("description", "small text");
        small->setRef("uses", target);
    }
};

TEST(PackedReuse, AFilledAgainObjectHoldsOnlyTheNewElement)
{
    Model m;
    // One object serves all three modes, so each round also starts with what the previous round
    // left in it.
    PackedObject packed(nullptr, 0);
    for (int mode : {PackMode::Children, PackMode::ScalarAttributes, PackMode::None}) {
        SCOPED_TRACE(mode);
        // The first fill uses the fullest mode whatever the mode under test, so that the second
        // has attributes, references and aggregates to get rid of.
        m.big->packInto(packed, PackMode::Children);
        // Edits of the first pack: replaced and added values and lists, the owner list read.
        packed.getNamesAndValuesAtt().set("b3", "replaced");
        packed.getNamesAndValuesAtt().set("onlyInThePack", "x");
        packed.getNamesAndValuesHandles().edit("r2").clear();
        packed.getNamesAndValuesHandles().set("listOfThePack", {IHandle(m.target)});
        // Reading the owner list before the refill matters: a list built for big and kept would
        // name the package, and the check after the refill expects the project.
        ASSERT_NE(packed.getNamesAndValuesHandles().find("_ownerHandle"), nullptr);
        EXPECT_EQ(packed.getNamesAndValuesAtt().value("id"), m.big->getID().getQlIdStr());

        m.small->packInto(packed, mode);
        // This covers the aggregates, the owner and the mode too; the checks below name the
        // likeliest leftovers one by one so that a failure says which it was.
        EXPECT_EQ(rowsOf(packed), freshRows(*m.small, mode));
        const std::vector<IHandle>* owner = packed.getNamesAndValuesHandles().find("_ownerHandle");
        ASSERT_NE(owner, nullptr);
        ASSERT_EQ(owner->size(), 1u);
        EXPECT_EQ(owner->front().getId(), m.project.getID()) << "the owner of the new element";
        EXPECT_FALSE(packed.getNamesAndValuesAtt().contains("onlyInThePack"));
        EXPECT_EQ(packed.getNamesAndValuesHandles().find("listOfThePack"), nullptr);
    }
}

TEST(PackedReuse, RowsFollowTheElementWhenItsListsShift)
{
    Model m;
    // The pack is made before the edits and never refilled, so the values compared below must come
    // from the element as it is now. "b20" reads "changed" although it was "v20" when packed.
    auto p = std::unique_ptr<PackedObject>(m.big->pack(0, 0, PackMode::Children));
    const PackedObject::Attributes& attrs = p->getNamesAndValuesAtt();
    const PackedObject::Handles& handles = p->getNamesAndValuesHandles();
    // Removing early entries moves every later one of the element down.
    ASSERT_TRUE(m.big->removeAttr("b0"));
    ASSERT_TRUE(m.big->removeAttr("b1"));
    m.big->setRefs("r0", {});
    m.big->setAttr("b20", "changed");
    for (std::size_t i = 0; i < attrs.size(); ++i) {
        const std::string name(attrs.nameAt(i));
        // The "id" row is no stored attribute of the element, so there is nothing to compare it
        // with.
        if (name == "id") continue;
        EXPECT_EQ(attrs.valueAt(i), m.big->getAttributeValue(name)) << name;
    }
    EXPECT_EQ(attrs.value("b20"), "changed");
    EXPECT_EQ(attrs.value("b0"), "") << "a row whose attribute went reads empty";
    for (std::size_t i = 0; i < handles.size(); ++i) {
        const std::string name(handles.nameAt(i));
        if (name == "_ownerHandle") continue;
        const std::vector<IHandle>* own = m.big->findRefs(name);
        // findRefs may answer null for a name without a list, as can happen for "r0" after it was
        // emptied; the row must then read as an empty list.
        EXPECT_EQ(handles.listAt(i).size(), own ? own->size() : 0u) << name;
    }
    EXPECT_TRUE(handles.find("r0")->empty());
}

// An element whose stored lists name a key twice (readers reject that; a raw setter can make it):
// every row of that key reads the first entry, as the element's own lookups do.
TEST(PackedReuse, AKeyStoredTwiceReadsItsFirstEntry)
{
    Model m;
    const AttrKey twice = attrKey("twice");
    const AttrKey other = attrKey("other");
    // The rows follow the stored order: "other" is row 0 and the two entries of "twice" are rows 1
    // and 2.
    m.small->setAttributes({{other, "o"}, {twice, "first"}, {twice, "second"}});
    m.small->setReferences({{twice, {IHandle(m.target)}}, {twice, {IHandle(m.package), IHandle(m.big)}}});
    auto p = std::unique_ptr<PackedObject>(m.small->pack(0, 0, PackMode::Children));
    const PackedObject::Attributes& attrs = p->getNamesAndValuesAtt();
    ASSERT_EQ(attrs.keyAt(1), twice);
    ASSERT_EQ(attrs.keyAt(2), twice);
    EXPECT_EQ(attrs.valueAt(1), "first");
    EXPECT_EQ(attrs.valueAt(2), "first");
    EXPECT_EQ(attrs.indexOf(twice, 2), 1u) << "the first place, even when asked near the second";
    const PackedObject::Handles& handles = p->getNamesAndValuesHandles();
    ASSERT_EQ(handles.keyAt(2), twice);
    // The first list holds one handle and the second two, so a size of 1 shows which was read.
    EXPECT_EQ(handles.listAt(2).size(), 1u);
}

TEST(PackedReuse, LookupNearAPlaceFindsTheFirstRowOfTheKey)
{
    Model m;
    auto p = std::unique_ptr<PackedObject>(m.big->pack(0, 0, PackMode::ScalarAttributes));
    const PackedObject::Attributes& attrs = p->getNamesAndValuesAtt();
    const AttrKey b5 = attrKey("b5");
    const std::size_t at = attrs.indexOf(b5);
    ASSERT_NE(at, PackedObject::Attributes::npos);
    // The near value is only a hint and must not change the answer. The cases give the exact
    // place, a place too early, one past the end of the table, and two keys that big does not
    // have.
    struct Case {
        AttrKey key;
        std::size_t near, expected;
    };
    const Case cases[] = {
        {b5, at, at},
        {b5, 0, at},
        {b5, attrs.size() + 10, at},
        {attrKey("neverStoredHere"), at, PackedObject::Attributes::npos},
        {attrKey("description"), 0, PackedObject::Attributes::npos},
    };
    for (const Case& c : cases) EXPECT_EQ(attrs.indexOf(c.key, c.near), c.expected) << attrKeyName(c.key);
}

} // namespace

// Attribute rows made on demand are the rows made at once, for every mode and for a kept object
// filled again before or after its rows were asked for.
TEST(PackedReuse, AttributeRowsMadeOnDemandAreThoseMadeAtOnce)
{
    Model m;
    auto* message = static_cast<IMessage*>(m.project.addAggregate(std::make_unique<IMessage>()));
    message->setAttr("Sequence", "1.");
    // A sequence diagram's message: odd modes and mode 0 leave its "Sequence" out.
    IDObject* diagram = m.project.addAggregate(std::make_unique<IMSC>());
    IDObject* collaboration = diagram->addAggregate(std::make_unique<ICollaboration>());
    auto* inDiagram = static_cast<IMessage*>(collaboration->addAggregate(std::make_unique<IMessage>()));
    inDiagram->setAttr("Sequence", "2.");
    // These two asserts check the premise: the nested message loses "Sequence" in mode 3 and keeps
    // it in mode 6. Without that difference the comparisons below would not exercise the rule.
    ASSERT_FALSE(std::unique_ptr<PackedObject>(inDiagram->pack(0, 0, 3))->getNamesAndValuesAtt().contains("Sequence"));
    ASSERT_TRUE(std::unique_ptr<PackedObject>(inDiagram->pack(0, 0, 6))->getNamesAndValuesAtt().contains("Sequence"));
    const IDObject* elements[] = {m.big, m.small, m.package, &m.project, message, inDiagram};
    // The same object goes through every mode and element in turn, so each fill also replaces the
    // rows of a different element or mode.
    PackedObject packed(nullptr, 0);
    for (int mode : {PackMode::None, PackMode::GraphicAttributes, PackMode::References, PackMode::ScalarAttributes,
                     PackMode::Aggregates, PackMode::Children}) {
        for (const IDObject* e : elements) {
            SCOPED_TRACE(testing::Message() << "mode " << mode << " " << e->metaClass().name);
            // The third argument asks for attribute rows on demand; rowsOf is then the first to
            // read them.
            e->packInto(packed, mode, true);
            EXPECT_EQ(rowsOf(packed), freshRows(*e, mode));
            // Asked through a const view first, and rows added after the demand follow them.
            e->packInto(packed, mode, true);
            // Going through a const reference picks the const accessor, which must produce the
            // pending rows just as the other one does.
            const PackedObject& view = packed;
            EXPECT_EQ(view.getNamesAndValuesAtt().size(), freshRows(*e, mode).attributes.size());
            packed.addStoredAttribute(attrKey("derivedRow"));
            // The added row has to come last. Had it been stored ahead of the rows made on demand,
            // it would stand before the element's own.
            EXPECT_EQ(packed.getNamesAndValuesAtt().nameAt(packed.getNamesAndValuesAtt().size() - 1), "derivedRow");
        }
    }
    // Left on demand and filled again for another element: only the new element's rows.
    m.big->packInto(packed, PackMode::Children, true);
    // Nobody read the rows of the first fill, so it is still pending when the second arrives and
    // must be dropped, not carried out later.
    m.small->packInto(packed, PackMode::Children, true);
    EXPECT_EQ(rowsOf(packed), freshRows(*m.small, PackMode::Children));
    m.big->packInto(packed, PackMode::Children, true);
    // This second fill makes its rows at once and in another mode, so the pending request for big
    // has to be cancelled by it as well.
    m.small->packInto(packed, PackMode::ScalarAttributes);
    EXPECT_EQ(rowsOf(packed), freshRows(*m.small, PackMode::ScalarAttributes));
}

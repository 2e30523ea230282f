/*
 * Checks the maps that sort elements into groups by key and, within a group, by name, and the
 * pairing of two such maps into nodes. Tests fill a CZVMapOfNames directly or through the
 * functions that build one from an element, a reference or a list of handles, then look names up
 * or read the groups back through entriesOf. matchNameMaps takes a left and a right map and
 * returns the nodes. The mode decides how duplicates and unresolved handles are treated and which
 * class the groups have, so a test that needs another mode sets it before making its maps.
 */
#include <gtest/gtest.h>

#include "gemdi/engine/matching/MapOfNamesForMergeElementsAPI.h"
#include "gemdi/engine/compare/PackedObjectHolder.h"
#include "gemdi/engine/matching/ZVNameMapMatching.h"
#include "gemdi/engine/matching/ZVNameMaps.h"
#include "platform/repository/PackedObject.h"
#include "tests/engine/matching/MatchingFixture.h"

using namespace matching_test;

namespace {

// Gives every test a manager before its body runs. A test that needs a certain mode calls manager
// again with that mode.
class NameMaps : public MatchingTest {
protected:
    void SetUp() override
    {
        MatchingTest::SetUp();
        manager();
    }
};

// A copy of one map entry for comparison after the walk; the element is still owned by its
// project.
struct Entry {
    std::string name;
    // Counts from 0 within a group, in the order of adding.
    std::int64_t position;
    const IDObject* element;
};

// Reads a group in cursor order. The loop has no increment because getNextEntry moves the cursor
// itself. Its result only tells whether an entry was delivered, so the end is tested separately
// with atEnd and a step without an entry is skipped. The name is copied, since the cursor hands
// out a pointer to it.
std::vector<Entry> entriesOf(MapOfNames& group)
{
    std::vector<Entry> out;
    const std::string* name = nullptr;
    const ZVNameEntry* entry = nullptr;
    for (MapOfNames::Cursor c = group.first(); !group.atEnd(c);)
        if (group.getNextEntry(c, name, entry)) out.push_back({*name, entry->position, entry->object.getObject()});
    return out;
}

} // namespace

// A key is the metaclass name, followed by "::stub" and then "::UR" where those flags are set.
// Connectors also carry their connector type, so the two named "c" fall into different groups
// despite having the same metaclass.
TEST_F(NameMaps, GroupKeys)
{
    IProject p;
    auto* pkg = add<ISubsystem>(&p, "P", 1);
    auto* cls = add<IClass>(pkg, "C", 2);
    auto* stub = add<IClass>(pkg, "S", 3);
    stub->setStub(true);
    auto* ur = add<IAttribute>(cls, "u", 4);
    ur->setUR(true);
    auto* stubUr = add<IClass>(pkg, "SU", 5);
    stubUr->setStub(true);
    stubUr->setUR(true);
    auto* sc = add<IStateChart>(cls, "sc", 6);
    auto* cond = add<IConnector>(sc, "c", 7);
    cond->setAttr("connectorType", "Condition");
    auto* junction = add<IConnector>(sc, "c", 8);
    junction->setAttr("connectorType", "Junction");

    auto keyOf = [](IDObject* e) { return CZVMapOfNames::getGroupKey(IZVCmpObject(e)); };
    EXPECT_EQ(keyOf(cls), "IClass");
    EXPECT_EQ(keyOf(sc), "IStateChart");
    EXPECT_EQ(keyOf(stub), "IClass::stub");
    EXPECT_EQ(keyOf(ur), "IAttribute::UR");
    EXPECT_EQ(keyOf(stubUr), "IClass::stub::UR");
    EXPECT_NE(keyOf(cond), keyOf(junction));
    EXPECT_EQ(keyOf(nullptr), "");
    // No element with this id was added to the project, so the handle resolves to nothing. It has
    // no group key even though it knows its metaclass.
    IHandle unloaded(QlId(9, 9), &IClass::staticMetaClass(), "Gone", &p);
    EXPECT_EQ(CZVMapOfNames::getGroupKey(IZVCmpObject(&unloaded)), "");
}

TEST_F(NameMaps, DuplicateNamesByMode)
{
    struct Case {
        std::uint32_t mode;
        std::vector<std::string> names;
        std::vector<std::uint64_t> ids;
    } cases[] = {
        // Session: every element keeps an entry; the later duplicate gets name + GUID.
        {4, {"x", "y", "x.:" + idOf(12).getGuidStr()}, {10, 11, 12}},
        // Round trip and merge elements: the first element of a name wins.
        {16, {"x", "y"}, {10, 11}},
        {512, {"x", "y"}, {10, 11}},
    };
    for (const Case& c : cases) {
        // The map below takes its mode from this manager, so each case tests one mode from start
        // to end.
        TestManager& mgr = manager(c.mode);
        IProject p;
        auto* owner = add<IClass>(&p, "C", 1);
        auto* x1 = add<IAttribute>(owner, "x", 10);
        auto* y = add<IAttribute>(owner, "y", 11);
        auto* x2 = add<IAttribute>(owner, "x", 12);
        CZVMapOfNames map(mgr.getMode());
        for (INObject* e : {static_cast<INObject*>(x1), static_cast<INObject*>(y), static_cast<INObject*>(x2)})
            map.addElement(e->getName(), IZVCmpObject(e));
        MapOfNames* group = map.getGroup("IAttribute");
        ASSERT_NE(group, nullptr);
        std::vector<Entry> entries = entriesOf(*group);
        ASSERT_EQ(entries.size(), c.names.size()) << "mode " << c.mode;
        for (std::size_t i = 0; i < entries.size(); ++i) {
            // In mode 4 the first x keeps its plain name when the second arrives, and only the
            // later one is extended. Names given earlier therefore stay valid while the map grows.
            EXPECT_EQ(entries[i].name, c.names[i]) << "mode " << c.mode;
            EXPECT_EQ(entries[i].position, std::int64_t(i)) << "mode " << c.mode;
            EXPECT_EQ(entries[i].element->getID(), idOf(c.ids[i])) << "mode " << c.mode;
        }
    }
}

TEST_F(NameMaps, HandleBasedGroupUnlessDisabled)
{
    IProject p;
    IHandle unloaded(QlId(9, 9), &IClass::staticMetaClass(), "Gone", &p);
    // An unresolved handle is stored under this text, not under the name passed to addElement,
    // which is why "ignored" is not found below.
    std::string text = unloaded.handle2StringAsIs();
    {
        CZVMapOfNames map(4u);
        map.addElement("ignored", IZVCmpObject(&unloaded));
        MapOfNames* group = map.getGroup(CZVMapOfNames::HandleBasedGroup);
        ASSERT_NE(group, nullptr);
        EXPECT_TRUE(group->lookup(text));
        EXPECT_FALSE(group->lookup("ignored"));
    }
    {
        // Not in the other modes.
        manager(16);
        // The same call as in the block above, but in mode 16 the unresolved handle is dropped and
        // not even an empty group is made.
        CZVMapOfNames map(16u);
        map.addElement("ignored", IZVCmpObject(&unloaded));
        EXPECT_EQ(map.getCount(), 0u);
    }
    // Back to mode 4, in which the handle was accepted above, so that the zero count below is due
    // to the profile switch alone.
    manager(4);
    setProfileSwitch("DisableNonExistingURMerge", "TRUE");
    CZVMapOfNames map(4u);
    map.addElement("ignored", IZVCmpObject(&unloaded));
    EXPECT_EQ(map.getCount(), 0u);
    // An empty reference is never added.
    setProfileSwitch("DisableNonExistingURMerge", "FALSE");
    // The switch is off again by now, so the count stays zero because of the empty reference and
    // not because of the switch.
    map.addElement("x", IZVCmpObject());
    EXPECT_EQ(map.getCount(), 0u);
}

// The names passed in differ, "a" and "b", but both handles have the same id, metaclass and name
// and so the same text. They meet in the handle group and give one node with both sides.
TEST_F(NameMaps, UnresolvedHandlesPairByHandleText)
{
    IProject left, right;
    IHandle l(QlId(9, 9), &IClass::staticMetaClass(), "Gone", &left);
    IHandle r(QlId(9, 9), &IClass::staticMetaClass(), "Gone", &right);
    CZVMapOfNames lm(4u), rm(4u);
    lm.addElement("a", IZVCmpObject(&l));
    rm.addElement("b", IZVCmpObject(&r));
    SZVCmpNodeList out = matchNameMaps(&lm, &rm, nullptr, false, false);
    ASSERT_EQ(out.size(), 1u);
    EXPECT_TRUE(out[0].hasBothSides());
}

// Name and id are equal, yet the keys are "IClass" and "IClass::stub". Pairing works group by
// group, so the result is two one-sided nodes, the left one first.
TEST_F(NameMaps, StubAndLoadedUnitDoNotMatch)
{
    IProject left, right;
    auto* loaded = add<IClass>(&left, "U", 10);
    auto* stub = add<IClass>(&right, "U", 10);
    stub->setStub(true);
    auto lm = mapOf({loaded});
    auto rm = mapOf({stub});
    SZVCmpNodeList out = matchNameMaps(lm.get(), rm.get(), nullptr, false, false);
    ASSERT_EQ(out.size(), 2u);
    EXPECT_EQ(out[0].left.getObject(), loaded);
    EXPECT_EQ(out[1].right.getObject(), stub);
}

TEST_F(NameMaps, MergeElementsMapsMatchByUuidAndHandOutOnce)
{
    // Must come before the mapOf calls: the maps they make get the group class of this mode, as
    // the dynamic_cast below checks.
    manager(512);
    IProject left, right;
    // Adds an attribute with a child tag "uuid" holding the given value. The tag's id is ten times
    // the attribute's, so 10 gives 100 and 20 gives 200, clear of the other ids.
    auto tagged = [](IDObject* owner, const char* name, const char* uuid, std::uint64_t id) {
        auto* a = add<IAttribute>(owner, name, id);
        auto* tag = add<ITag>(a, "uuid", id * 10);
        tag->setAttr("value", uuid);
        return a;
    };
    auto* lc = add<IClass>(&left, "C", 1);
    auto* rc = add<IClass>(&right, "C", 1);
    auto* la = tagged(lc, "a", "U1", 10);
    auto* rb = tagged(rc, "b", "U1", 20);   // renamed, same uuid
    auto* lplain = add<IAttribute>(lc, "p", 11);
    auto* rplain = add<IAttribute>(rc, "p", 21);
    auto lm = mapOf({la, lplain});
    auto rm = mapOf({rb, rplain});
    MapOfNames* group = lm->getGroup("IAttribute");
    ASSERT_NE(dynamic_cast<MapOfNamesForMergeElementsAPI*>(group), nullptr);
    EXPECT_TRUE(group->lookup("U1"));
    // A tagged element is found under its uuid and also under its own name with this prefix.
    EXPECT_TRUE(group->lookup("!UUID!:a"));

    SZVCmpNodeList out = matchNameMaps(lm.get(), rm.get(), nullptr, false, false);
    // Attribute a is reachable by two keys but must be handed out once, so there are two nodes and
    // not three. The first joins a and b through U1 in spite of the new name; the second joins the
    // untagged p attributes by name.
    ASSERT_EQ(out.size(), 2u);
    EXPECT_EQ(out[0].left.getObject(), la);
    EXPECT_EQ(out[0].right.getObject(), rb);
    EXPECT_EQ(out[1].left.getObject(), lplain);
    EXPECT_EQ(out[1].right.getObject(), rplain);
}

// The class has four children: two operations f, an attribute and a comment. T is only referred
// to, so it can reach a map through the reference and not through the aggregates.
TEST_F(NameMaps, BuildFromAggregatesAndReferences)
{
    IProject p;
    auto* cls = add<IClass>(&p, "C", 1);
    addOperation(cls, "f", 10, {"int"});
    addOperation(cls, "f", 11, {"char"});
    add<IAttribute>(cls, "x", 12);
    auto* comment = add<IComment>(cls, "note", 13);
    auto* target = add<IClass>(&p, "T", 14);
    cls->addRef("uses", IHandle(target));
    cls->addRef("uses", IHandle(comment));

    auto all = buildNameMapOfElement(cls, false, nullptr, nullptr);
    ASSERT_NE(all, nullptr);
    MapOfNames* ops = all->getGroup("IOperation");
    ASSERT_NE(ops, nullptr);
    EXPECT_EQ(ops->getCount(), 2u);
    EXPECT_TRUE(ops->lookup("f" + idOf(10).getGuidStr()));   // overloaded, nothing to compare with
    EXPECT_NE(all->getGroup("IAttribute"), nullptr);

    // Only the kinds a diagram takes as its own.
    auto diagramOnly = buildNameMapOfElement(cls, true, nullptr, nullptr);
    ASSERT_NE(diagramOnly, nullptr);
    // This counts groups: of the four children, the comment alone is left when the diagram flag is
    // set.
    EXPECT_EQ(diagramOnly->getCount(), 1u);
    EXPECT_NE(diagramOnly->getGroup("IComment"), nullptr);

    auto refs = buildNameMapOfReference("uses", cls);
    ASSERT_NE(refs, nullptr);
    EXPECT_NE(refs->getGroup("IClass"), nullptr);
    EXPECT_NE(refs->getGroup("IComment"), nullptr);
    // A reference that the element does not have gives null and not an empty map, and so does a
    // null element. Callers have to test the result before using it.
    EXPECT_EQ(buildNameMapOfReference("noSuchReference", cls), nullptr);
    EXPECT_EQ(buildNameMapOfElement(nullptr, false, nullptr, nullptr), nullptr);

    // Contexts reach the calculated names: f(int) exists once on the other side.
    IProject other;
    auto* oc = add<IClass>(&other, "C", 1);
    addOperation(oc, "f", 20, {"int"});
    auto withContext = buildNameMapOfElement(cls, false, oc, nullptr);
    // Without a context this operation was named by its GUID. Now the signature f(int) is found in
    // the other class, so the same operation of cls is listed under it.
    EXPECT_TRUE(withContext->getGroup("IOperation")->lookup("f(int)"));
}

// The state chart owns all four states directly, so nesting is expressed by the "parent" reference
// alone. Asking for the id of top finds s1 and s2. s3 has s1 as its parent and is left out,
// because the search does not descend further, and top itself has no parent.
TEST_F(NameMaps, StatesWithReferenceId)
{
    IProject p;
    auto* cls = add<IClass>(&p, "C", 1);
    auto* sc = add<IStateChart>(cls, "sc", 2);
    auto* top = add<IState>(sc, "top", 3);
    auto* s1 = add<IState>(sc, "s1", 4);
    auto* s2 = add<IState>(sc, "s2", 5);
    auto* elsewhere = add<IState>(sc, "s3", 6);
    s1->setRef("parent", top);
    s2->setRef("parent", top);
    elsewhere->setRef("parent", s1);
    PackedObjectHolder packed(sc, 4);
    CZVMapOfNames map(4u);
    addStatesWithReferenceId(packed, top->getID(), map);
    MapOfNames* states = map.getGroup("IState");
    ASSERT_NE(states, nullptr);
    std::vector<Entry> entries = entriesOf(*states);
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].element, s1);
    EXPECT_EQ(entries[1].element, s2);
}

TEST_F(NameMaps, HolderAccessors)
{
    IProject p;
    auto* cls = add<IClass>(&p, "C", 1);
    auto* target = add<IClass>(&p, "T", 2);
    cls->addRef("uses", IHandle(target));
    // A holder made without an element is invalid but can still be asked: lookups give null, and
    // building a map from it gives null as well.
    PackedObjectHolder empty(nullptr, 6);
    EXPECT_FALSE(empty.isValid());
    EXPECT_EQ(empty.getFirstHandle("uses"), nullptr);
    EXPECT_EQ(buildNameMapOfAggregates(empty, false, nullptr, nullptr), nullptr);

    PackedObjectHolder holder(cls, 6);
    ASSERT_TRUE(holder.isValid());
    EXPECT_EQ(holder.getOwner(), cls);
    EXPECT_EQ(holder.getOwnerNObject(), cls);
    ASSERT_NE(holder.getFirstHandle("uses"), nullptr);
    EXPECT_EQ(holder.getReferencedName("uses"), "T");
    std::string name;
    // A missing reference is reported through the return value.
    EXPECT_FALSE(holder.tryGetReferencedName("other", name));
    // Removes the handles from the holder's own data, so later lookups through this holder find
    // nothing.
    holder.removeHandles("uses");
    EXPECT_EQ(holder.lookupHandles("uses"), nullptr);
    EXPECT_NE(cls->findRefs("uses"), nullptr);   // the element keeps it
}

TEST_F(NameMaps, HandleListsByDisplayName)
{
    IProject p;
    auto* pkg = add<ISubsystem>(&p, "P", 1);
    auto* nested = add<IClass>(pkg, "C", 2);
    auto* top = add<IClass>(&p, "T", 3);
    IHandle gone(QlId(9, 9), &IClass::staticMetaClass(), "Gone", &p);
    // The unresolved handle stands in the middle on purpose of the check below: resolved must
    // close the gap and keep the order of the others.
    std::vector<IHandle> handles{IHandle(nested), gone, IHandle(top)};
    std::vector<IHandle> resolved;
    auto map = buildNameMapOfHandles(&handles, &p, &resolved);
    ASSERT_NE(map, nullptr);
    MapOfNames* classes = map->getGroup("IClass");
    ASSERT_NE(classes, nullptr);
    EXPECT_TRUE(classes->lookup("P::C"));   // nested classes by their path
    EXPECT_TRUE(classes->lookup("T"));
    EXPECT_NE(map->getGroup(CZVMapOfNames::HandleBasedGroup), nullptr);
    // Two of the three handles lead to an element. The third is still in the map, in the handle
    // group, but does not appear in this list.
    ASSERT_EQ(resolved.size(), 2u);
    EXPECT_EQ(resolved[0].getId(), nested->getID());
    EXPECT_EQ(resolved[1].getId(), top->getID());
    EXPECT_EQ(buildNameMapOfHandles(nullptr, &p, &resolved), nullptr);
}

// Maps made one after another (their groups' storage is reused): a new map starts empty, its
// positions from 0, and its groups are of its own mode's class.
TEST_F(NameMaps, LaterMapsStartEmpty)
{
    IProject p;
    auto* pkg = add<ISubsystem>(&p, "P", 1);
    auto* a = add<IClass>(pkg, "a", 2);
    auto* b = add<IClass>(pkg, "b", 3);
    auto* actor = add<IActor>(pkg, "c", 4);
    {
        // Lives in its own block so that it is destroyed, and its storage given back, before the
        // maps below are made.
        CZVMapOfNames first(4u);
        first.addElement("a", IZVCmpObject(a));
        first.addElement("b", IZVCmpObject(b));
        first.addElement("c", IZVCmpObject(actor));
        first.removeGroup("IActor");
        // The count is of groups: IClass is left after IActor was removed, although it holds two
        // names.
        ASSERT_EQ(first.getCount(), 1u);
    }
    // Goes from mode 4 to 512 and back, so that a group of one class is also asked for right after
    // groups of the other were released.
    for (std::uint32_t mode : {4u, 512u, 4u}) {
        CZVMapOfNames map(mode);
        EXPECT_EQ(map.getCount(), 0u);
        EXPECT_TRUE(map.groups().empty());
        EXPECT_EQ(map.getGroup("IClass"), nullptr);
        EXPECT_EQ(map.getFirstGroup(), nullptr);
        map.addElement("b", IZVCmpObject(b));
        MapOfNames* group = map.getGroup("IClass");
        ASSERT_NE(group, nullptr);
        EXPECT_EQ(group->getCount(), 1u) << "mode " << mode;
        // The first map held "a" at position 0 and "b" at 1. A group with leftovers would still
        // find "a" here, or give "b" position 1 below.
        EXPECT_FALSE(group->lookup("a")) << "mode " << mode;
        ASSERT_TRUE(group->lookup("b")) << "mode " << mode;
        EXPECT_EQ(group->lookup("b").entry->position, 0) << "mode " << mode;
        // Only the groups of mode 512 have an alias map, so its presence shows that a group of the
        // right class was made.
        EXPECT_EQ(group->getAliasMap() != nullptr, mode == 512u) << "mode " << mode;
    }
}

// Elements added one after another land in the group of their own key, whatever came just
// before: runs of one metaclass, placeholders and stubs in a run, connectors of one metaclass
// with other keys, an add through another entry, and a group removed in between.
TEST_F(NameMaps, ResolvedElementsFollowTheirKeyAcrossRuns)
{
    IProject p;
    auto* pkg = add<ISubsystem>(&p, "P", 1);
    auto* cls = add<IClass>(pkg, "C", 2);
    auto* a1 = add<IAttribute>(cls, "a1", 3);
    auto* a2 = add<IAttribute>(cls, "a2", 4);
    auto* placeholder = add<IAttribute>(cls, "u", 5);
    placeholder->setUR(true);
    auto* a3 = add<IAttribute>(cls, "a3", 6);
    auto* a4 = add<IAttribute>(cls, "a4", 7);
    auto* a5 = add<IAttribute>(cls, "a5", 8);
    auto* stub = add<IClass>(pkg, "s", 9);
    stub->setStub(true);
    auto* stubUr = add<IClass>(pkg, "su", 10);
    stubUr->setStub(true);
    stubUr->setUR(true);
    auto* sub = add<ISubsystem>(pkg, "q", 11);
    auto* sc = add<IStateChart>(cls, "sc", 12);
    auto* cond = add<IConnector>(sc, "c1", 13);
    cond->setAttr("connectorType", "Condition");
    auto* junction = add<IConnector>(sc, "c2", 14);
    junction->setAttr("connectorType", "Junction");

    CZVMapOfNames map(4u);
    // The cast from IDObject is unchecked, so nothing but named elements may be passed in.
    auto addResolved = [&](IDObject* e) {
        map.addResolved(e, static_cast<INObject*>(e)->getName(), IZVCmpObject(e));
    };
    for (IDObject* e : std::initializer_list<IDObject*>{a1, a2, placeholder, a3}) addResolved(e);
    // The key is taken as given: a4 has no UR flag and still lands in this group. The next
    // attribute, a5, must go back to "IAttribute" by its own key.
    map.addToGroup("IAttribute::UR", "a4", IZVCmpObject(a4));   // another entry into another group
    for (IDObject* e : std::initializer_list<IDObject*>{a5, cls, stub, stubUr, cls, sub, cond, junction})
        addResolved(e);

    // Writes a group as "name@position" texts; a group that does not exist gives an empty list.
    auto names = [&](std::string_view key) {
        std::vector<std::string> out;
        if (MapOfNames* group = map.getGroup(key))
            for (const Entry& e : entriesOf(*group)) out.push_back(e.name + "@" + std::to_string(e.position));
        return out;
    };
    using Names = std::vector<std::string>;
    // Positions are counted per group. u and a4 went elsewhere and use up no number here, so a5
    // follows a3 with position 3.
    EXPECT_EQ(names("IAttribute"), (Names{"a1@0", "a2@1", "a3@2", "a5@3"}));
    EXPECT_EQ(names("IAttribute::UR"), (Names{"u@0", "a4@1"}));
    // The class was added twice, with stubs in between. The second entry gets the GUID suffix
    // although it is the same element.
    EXPECT_EQ(names("IClass"), (Names{"C@0", "C.:" + cls->getID().getGuidStr() + "@1"}));
    EXPECT_EQ(names("IClass::stub"), (Names{"s@0"}));
    EXPECT_EQ(names("IClass::stub::UR"), (Names{"su@0"}));
    EXPECT_EQ(names("ISubsystem"), (Names{"q@0"}));
    EXPECT_EQ(names("IConnector::Condition"), (Names{"c1@0"}));
    EXPECT_EQ(names("IConnector::Junction"), (Names{"c2@0"}));

    // Removes the group that the first attributes went into. The next add may not reuse it and has
    // to start a new one, counting from 0.
    map.removeGroup("IAttribute");
    addResolved(a1);
    addResolved(a2);
    EXPECT_EQ(names("IAttribute"), (Names{"a1@0", "a2@1"}));   // a group of its own again
    std::vector<std::string> keys;
    for (const CZVMapOfNames::Group& g : map.groups()) keys.push_back(g.key + (g.names ? "" : " (removed)"));
    // A removed group keeps its slot and its key but has null names, so "IAttribute" is listed
    // twice: first as removed, last as the new group. Code that walks groups() has to check names
    // for null.
    EXPECT_EQ(keys, (Names{"IAttribute (removed)", "IAttribute::UR", "IClass", "IClass::stub", "IClass::stub::UR",
                           "ISubsystem", "IConnector::Condition", "IConnector::Junction", "IAttribute"}));

    // The same test without a map: two elements share a group exactly when their keys agree.
    const std::vector<IDObject*> all{a1, placeholder, cls, stub, stubUr, sub, cond, junction};
    // Compares every element with every other in both orders and with itself, 64 pairs in all. a1
    // and placeholder, for instance, have one metaclass but different keys.
    for (IDObject* x : all)
        for (IDObject* y : all)
            EXPECT_EQ(CZVMapOfNames::sameGroupKey(*x, *y),
                      CZVMapOfNames::getGroupKey(IZVCmpObject(x)) == CZVMapOfNames::getGroupKey(IZVCmpObject(y)));
}

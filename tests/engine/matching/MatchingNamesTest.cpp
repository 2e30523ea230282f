/*
 * Checks the names by which an element is paired with its counterpart in another version of a
 * model. A test builds small projects in memory, asks getMatchingName for an element's name, with
 * or without owners from the other sides as contexts, and compares the answer with literal text.
 * In the ordinary case a name stays plain while it is unique in its own owner and in the contexts.
 * A repeated name is extended by what the metaclass offers, such as a signature or a type, and by
 * the GUID when that settles nothing. Ids are given explicitly, so the expected GUIDs can be
 * computed.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gemdi/engine/matching/ZVMatchingNames.h"
#include "platform/repository/IProperty.h"
#include "tests/engine/matching/MatchingModel.h"

using namespace matching_test;

namespace {

// The contexts are the owners to compare with on the other sides, not the counterparts of e; null
// stands for an absent side. Omitted options are value-initialised, so a test that depends on them
// passes its own.
std::string key(const IDObject* e, const IDObject* c1 = nullptr, const IDObject* c2 = nullptr,
                ZVMatchingNames::Options options = {})
{
    return ZVMatchingNames::getMatchingName(e, c1, c2, options);
}

// Takes the same number that the element was added with, so an expected suffix shows which
// element's GUID is meant.
std::string guid(std::uint64_t n) { return idOf(n).getGuidStr(); }

// One class "C" with id 1 in each of three separate projects. The projects are declared before the
// pointers because member initialisers run in declaration order and the classes are added to
// projects that must already exist.
struct Sides {
    IProject left, right, base;
    IClass* l = add<IClass>(&left, "C", 1);
    IClass* r = add<IClass>(&right, "C", 1);
    IClass* b = add<IClass>(&base, "C", 1);
};

// An element named with the given contexts, and the name expected.
struct ContextCase {
    const char* what;
    const IDObject* e;
    const IDObject* c1;
    const IDObject* c2;
    std::string expected;
};

} // namespace

TEST(MatchingNames, OperationUniqueOnEverySideMatchesByName)
{
    Sides s;
    IOperation* f = addOperation(s.l, "f", 10, {"int"});
    addOperation(s.r, "f", 10, {"long"});
    addOperation(s.b, "f", 10, {"char"});
    // The three parameter types differ, yet f occurs once in each class, so the signature stays
    // out of the name and a changed parameter list still pairs.
    EXPECT_EQ(key(f, s.r, s.b), "f");
}

// With f twice on the left, the plain name is no longer enough. A signature is used if a context
// has the same one: f(int) is on the right, so fInt becomes "f(int)". f(char) is in neither
// context, so fChar becomes "f" followed directly by its own GUID. rInt is alone in its class but
// still needs the signature, because its context is overloaded.
TEST(MatchingNames, OverloadedOperationsMatchBySignatureElseByGuid)
{
    Sides s;
    IOperation* fInt = addOperation(s.l, "f", 10, {"int"});
    IOperation* fChar = addOperation(s.l, "f", 11, {"char"});
    IOperation* rInt = addOperation(s.r, "f", 20, {"int"});
    addOperation(s.b, "f", 30, {"double"});

    const ContextCase cases[] = {
        {"left f(int) finds its signature on the right", fInt, s.r, s.b, "f(int)"},
        {"left f(char) found on no other side", fChar, s.r, s.b, "f" + guid(11)},
        {"right f(int): the left is overloaded", rInt, s.l, s.b, "f(int)"},
        {"signature found in the second context", fInt, s.b, s.r, "f(int)"},
        {"no contexts at all", fChar, nullptr, nullptr, "f" + guid(11)},
    };
    for (const ContextCase& c : cases) EXPECT_EQ(key(c.e, c.c1, c.c2), c.expected) << c.what;
}

TEST(MatchingNames, OperationOverloadedOnlyInAContextUsesSignature)
{
    Sides s;
    IOperation* f = addOperation(s.l, "f", 10, {"int"});
    addOperation(s.r, "f", 20, {"int"});
    addOperation(s.r, "f", 21, {"char"});
    // The repetition is in the context alone: one f on the left, two on the right. A plain "f"
    // could not say which of the two is meant, while "f(int)" selects the one with id 20.
    EXPECT_EQ(key(f, s.r, nullptr), "f(int)");
    EXPECT_EQ(key(f, s.b, nullptr), "f");   // one f here and none in the context
}

TEST(MatchingNames, StereotypesOfOneNameDifferByMetaclasses)
{
    IProject p;
    auto* pkg = add<ISubsystem>(&p, "P", 1);
    auto* forClasses = add<IStereotype>(pkg, "S", 2);
    forClasses->setAttr("m2Classes", "Class");
    auto* forOps = add<IStereotype>(pkg, "S", 3);
    forOps->setAttr("m2Classes", "Operation,Reception");
    // Both stereotypes are named S in one package. The m2Classes text goes into the name
    // unchanged, comma included.
    EXPECT_EQ(key(forClasses), "%S%Class");
    EXPECT_EQ(key(forOps), "%S%Operation,Reception");
}

TEST(MatchingNames, ExecutionOccurrencesNamedByStartMessageAndEnd)
{
    IProject p;
    auto* coll = add<ICollaboration>(&p, "coll", 1);
    auto* a = add<IClassifierRole>(coll, "a", 2);
    auto* b = add<IClassifierRole>(coll, "b", 3);
    auto* m = add<IMessage>(coll, "m", 4);
    auto* sending = add<IExecutionOccurrence>(coll, "", 5);
    auto* receiving = add<IExecutionOccurrence>(coll, "", 6);
    auto* unstarted = add<IExecutionOccurrence>(coll, "", 7);
    m->setRef("sender", a);
    m->setRef("receiver", b);
    // Both occurrences are unnamed and have the same start message. Which of these two references
    // points at an occurrence decides its name: sourceExec gives the sender's name and S,
    // targetExec the receiver's name and T. So sending becomes "m.:a.:S".
    m->setRef("sourceExec", sending);
    m->setRef("targetExec", receiving);
    sending->setRef("startMessage", m);
    receiving->setRef("startMessage", m);

    EXPECT_EQ(key(sending), "m.:a.:S");
    EXPECT_EQ(key(receiving), "m.:b.:T");
    // Without a start message there is nothing to build a name from, so the GUID stands alone,
    // with no separator before it.
    EXPECT_EQ(key(unstarted), guid(7));
}

// Parts of an extended name are joined by ".:". The two files named f differ by type, so the type
// is enough; the two named g have none and fall back to the GUID. Empty names repeat like others,
// which gives ".:" and the GUID. frag1 adds its type and the name of the element it refers to,
// while frag2 has neither and gets its GUID.
TEST(MatchingNames, AmbiguousSiblingsGetSuffixes)
{
    IProject p;
    auto* comp = add<IComponent>(&p, "Comp", 1);
    auto* contract = add<IFile>(comp, "f", 2);
    contract->setAttr("type", "Contract");
    auto* impl = add<IFile>(comp, "f", 3);
    impl->setAttr("type", "Implementation");
    auto* untyped1 = add<IFile>(comp, "g", 4);
    auto* untyped2 = add<IFile>(comp, "g", 5);
    auto* pkg = add<ISubsystem>(&p, "P", 6);
    auto* unnamed1 = add<IComment>(pkg, "", 7);
    auto* unnamed2 = add<IComment>(pkg, "", 8);
    auto* single = add<IComment>(pkg, "note", 9);
    auto* target = add<IClass>(pkg, "Target", 10);
    auto* frag1 = add<IFileFragment>(contract, "x", 11);
    frag1->setAttr("type", "Body");
    frag1->setRef("referencedElement", target);
    auto* frag2 = add<IFileFragment>(contract, "x", 12);

    struct Case {
        const IDObject* e;
        std::string expected;
    } cases[] = {
        {contract, "f.:Contract"}, {impl, "f.:Implementation"}, {untyped1, "g.:" + guid(4)},
        {untyped2, "g.:" + guid(5)}, {unnamed1, ".:" + guid(7)}, {unnamed2, ".:" + guid(8)},
        {single, "note"},           {frag1, "x.:Body.:Target"},  {frag2, "x.:" + guid(12)},
    };
    for (const Case& c : cases) EXPECT_EQ(key(c.e), c.expected);
}

TEST(MatchingNames, NameRepeatedInAContextMakesAmbiguous)
{
    Sides s;
    auto* attr = add<IAttribute>(s.l, "x", 10);
    add<IAttribute>(s.r, "x", 20);
    EXPECT_EQ(key(attr, s.r, s.b), "x");
    // Added between two identical calls: the first sees one x on the right and answers "x", the
    // second sees two and answers with the GUID of the left attribute. The answer thus follows the
    // present content of the contexts.
    add<IAttribute>(s.r, "x", 21);
    EXPECT_EQ(key(attr, s.r, s.b), "x.:" + guid(10));
    // Another metaclass of the same name does not count.
    auto* op = add<IOperation>(s.l, "y", 11);
    add<IAttribute>(s.l, "y", 12);
    // Contrast this with operations and primitive operations, which do count as repeats of each
    // other although their metaclasses differ.
    EXPECT_EQ(key(op), "y");
}

TEST(MatchingNames, NamesRepeatedOnlyElsewhereLeaveAUniqueNamePlain)
{
    Sides s;
    auto* x = add<IAttribute>(s.l, "x", 10);
    add<IAttribute>(s.r, "x", 20);
    add<IAttribute>(s.r, "y", 21);
    add<IAttribute>(s.r, "y", 22);
    add<IAttribute>(s.b, "x", 30);
    add<IAttribute>(s.b, "x", 31);
    IOperation* f = addOperation(s.l, "f", 40, {"int"});
    addOperation(s.r, "f", 50, {"int"});
    addOperation(s.r, "g", 51, {"int"});
    addOperation(s.r, "g", 52, {"char"});
    // An operation and a primitive operation of one name are overloads of each other.
    IOperation* h = addOperation(s.l, "h", 60, {"int"});
    add<IPrimitiveOperation>(s.l, "h", 61);

    // The last two cases ask about the same h. Without contexts its signature has nowhere to be
    // found, so the GUID is used; with its own class passed as the context, h(int) is found there
    // and the signature is used.
    const ContextCase cases[] = {
        {"another name repeated in a context", x, s.r, nullptr, "x"},
        {"the name repeated in the second context", x, nullptr, s.b, "x.:" + guid(10)},
        {"another operation overloaded in a context", f, s.r, nullptr, "f"},
        {"overloaded across operation classes", h, nullptr, nullptr, "h" + guid(60)},
        {"overloaded across operation classes, found by signature", h, s.l, nullptr, "h(int)"},
    };
    for (const ContextCase& c : cases) EXPECT_EQ(key(c.e, c.c1, c.c2), c.expected) << c.what;
    // Called directly, operationName must agree with what getMatchingName answered for the same
    // operations and contexts in the cases above.
    EXPECT_EQ(ZVMatchingNames::operationName(f, s.r, nullptr), "f");
    EXPECT_EQ(ZVMatchingNames::operationName(h, nullptr, nullptr), "h" + guid(60));
}

TEST(MatchingNames, RepeatsFoundInSmallAndLargeOwners)
{
    // Runs the same expectations with 3 and with 40 attributes, so the answers may not depend on
    // the number of siblings. The attribute ids start at 100 to stay clear of ids 10 to 13 used
    // below.
    for (std::uint64_t siblings : {3, 40}) {
        IProject p;
        auto* cls = add<IClass>(&p, "C", 1);
        std::vector<IAttribute*> attrs;
        for (std::uint64_t i = 0; i < siblings; ++i)
            attrs.push_back(add<IAttribute>(cls, "a" + std::to_string(i), 100 + i));
        IOperation* f = addOperation(cls, "f", 10, {"int"});
        IOperation* g = addOperation(cls, "g", 11, {"int"});
        // Repeats placed last: the name of the first sibling, and an operation name across classes.
        add<IAttribute>(cls, "a0", 12);
        add<IPrimitiveOperation>(cls, "f", 13);
        const std::string n = std::to_string(siblings);
        EXPECT_EQ(key(attrs[0]), "a0.:" + guid(100)) << n;
        EXPECT_EQ(key(attrs[1]), "a1") << n;
        // The primitive operation f makes this an overload, and an overloaded operation takes its
        // GUID without the ".:" that the attribute above gets.
        EXPECT_EQ(key(f), "f" + guid(10)) << n;
        EXPECT_EQ(key(g), "g") << n;
    }
}

TEST(MatchingNames, ClassifierRoles)
{
    IProject left, right;
    auto* lc = add<ICollaboration>(&left, "coll", 1);
    auto* rc = add<ICollaboration>(&right, "coll", 1);
    auto* clsA = add<IClass>(&left, "A", 2);
    auto* clsB = add<IClass>(&left, "B", 3);
    // The formal classifier is set only if one is given; the roles on the right pass null and so
    // have no class.
    auto role = [](IDObject* owner, const char* name, const char* roleName, IDObject* formal, std::uint64_t id) {
        auto* r = add<IClassifierRole>(owner, name, id);
        r->setAttr("roleName", roleName);
        if (formal) r->setRef("formalClassifier", formal);
        return r;
    };
    // Two lifelines of one name with different classes: told apart by role name.
    auto* l1 = role(lc, "obj", "first", clsA, 10);
    auto* l2 = role(lc, "obj", "second", clsB, 11);
    EXPECT_EQ(key(l1), "first");
    EXPECT_EQ(key(l2), "second");
    // Same class twice: ambiguous.
    auto* d1 = role(lc, "dup", "r1", clsA, 12);
    role(lc, "dup", "r2", clsA, 13);
    // The role names r1 and r2 differ, but that does not help here: two roles of one name and one
    // class are ambiguous, unlike l1 and l2, whose classes differ.
    EXPECT_EQ(key(d1), "dup.:" + guid(12));
    // Unique here; one role of the same role name on the other side asks for the role name.
    auto* u = role(lc, "solo", "rn", clsA, 14);
    EXPECT_EQ(key(u), "solo");
    role(rc, "solo", "rn", nullptr, 24);
    EXPECT_EQ(key(u, rc), "rn");
    // Two equal ones on the other side: ambiguous.
    role(rc, "solo", "rn", nullptr, 25);
    EXPECT_EQ(key(u, rc), "solo.:" + guid(14));
    // Two others with other role names and none equal: ambiguous as well.
    auto* v = role(lc, "v", "mine", clsA, 15);
    role(rc, "v", "o1", nullptr, 26);
    role(rc, "v", "o2", nullptr, 27);
    // The right has two roles named v, o1 and o2, and neither equals "mine", so the role name
    // would find no partner.
    EXPECT_EQ(key(v, rc), "v.:" + guid(15));
    // A single other with another role name: plain element name.
    auto* w = role(lc, "w", "mine", clsA, 16);
    role(rc, "w", "other", nullptr, 28);
    EXPECT_EQ(key(w, rc), "w");
}

TEST(MatchingNames, LiteralUnderMultiValuedTagMatchesByPosition)
{
    IProject left, right;
    auto* lt = add<ITag>(&left, "t", 1);
    auto* rt = add<ITag>(&right, "t", 1);
    rt->setAttr("multiplicity", "*");
    add<IComment>(lt, "not a value", 2);
    auto* v0 = add<ILiteralSpecification>(lt, "a", 3);
    auto* v1 = add<ILiteralSpecification>(lt, "b", 4);
    // Positions count literals alone: the comment added first takes no number, so "a" is 0 and "b"
    // is 1.
    EXPECT_EQ(key(v0, rt), "0");
    EXPECT_EQ(key(v1, rt), "1");
    // The multi-valued tag may be either context; the left tag has no multiplicity set, so the
    // context's setting decides.
    EXPECT_EQ(key(v1, nullptr, rt), "1");
    ZVMatchingNames::Options roundTrip{16, false};
    // The same literal and context as above, but with mode 16 the position is not used and the
    // name returns.
    EXPECT_EQ(key(v1, rt, nullptr, roundTrip), "b");
    rt->setAttr("multiplicity", "1");
    EXPECT_EQ(key(v1, rt), "b");
    // A literal whose owner is no tag gets no name.
    auto* loose = add<ILiteralSpecification>(&left, "c", 5);
    rt->setAttr("multiplicity", "*");
    EXPECT_EQ(key(loose, rt), "");
}

TEST(MatchingNames, PropertyNameAndServerMode)
{
    IProject p;
    auto* pkg = add<ISubsystem>(&p, "P", 1);
    auto* cls = add<IClass>(pkg, "C", 2);
    // With the flag set, a class in a package is named by its id text. Once the class is the
    // package's default composite, the same call gives its plain name.
    EXPECT_EQ(key(cls, nullptr, nullptr, {4, true}), idOf(2).getQlIdStr());
    pkg->setDefaultComposite(cls);
    EXPECT_EQ(key(cls, nullptr, nullptr, {4, true}), "C");

    p.setSiteProperty("AUTOSAR", "ARXML", "UnNamedCalculatedName",
                      std::make_unique<IProperty>(IProperty::String, "Calc"));
    // The property is set on the project, yet it governs a class two levels below: the expected
    // name joins its value and "Class" with a colon.
    EXPECT_EQ(key(cls), "Calc:Class");
}

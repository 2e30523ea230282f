#include <gtest/gtest.h>

#include "gemdi/engine/tree/IZVTNSingle.h"
#include "gemdi/engine/matching/ZVChildMatching.h"
#include "gemdi/engine/matching/ZVNameMapMatching.h"
#include "tests/engine/matching/MatchingFixture.h"

using namespace matching_test;

namespace {

std::string nameOf(const IZVCmpObject& r)
{
    if (!r.isValid()) return "-";
    if (auto* n = dynamic_cast<INObject*>(r.getObject())) return n->getName();
    return r.handle() ? r.handle()->getNameString() : "?";
}

// "base/left/right" per match.
std::vector<std::string> describe(const SZVCmpNodeList& matches)
{
    std::vector<std::string> out;
    for (const SZVCmpNode& m : matches) out.push_back(nameOf(m.base) + "/" + nameOf(m.left) + "/" + nameOf(m.right));
    return out;
}

using Names = std::vector<std::string>;

struct Model {
    IProject left, right, base;
    IClass* l = add<IClass>(&left, "Owner", 1);
    IClass* r = add<IClass>(&right, "Owner", 1);
    IClass* b = add<IClass>(&base, "Owner", 1);
};

class ChildMatching : public MatchingTest {
protected:
    void SetUp() override
    {
        MatchingTest::SetUp();
        manager();
    }
    SZVCmpNodeList match(std::initializer_list<IDObject*> left, std::initializer_list<IDObject*> right,
                         std::initializer_list<IDObject*> base, bool joinByNode = false, bool firstGroupsOnly = false)
    {
        auto l = mapOf(left);
        auto r = mapOf(right);
        auto b = mapOf(base);
        return matchNameMaps(l.get(), r.get(), b.get(), joinByNode, firstGroupsOnly);
    }
};

} // namespace

TEST_F(ChildMatching, LeftOrderThenRightOnly)
{
    Model m;
    auto* a = add<IAttribute>(m.l, "A", 10);
    auto* bl = add<IAttribute>(m.l, "B", 11);
    auto* br = add<IAttribute>(m.r, "B", 11);
    auto* c = add<IAttribute>(m.r, "C", 12);
    EXPECT_EQ(describe(match({a, bl}, {br, c}, {})), (Names{"-/A/-", "-/B/B", "-/-/C"}));
}

TEST_F(ChildMatching, DifferentMetaclassesNeverMatch)
{
    Model m;
    auto* attr = add<IAttribute>(m.l, "x", 10);
    auto* op = add<IOperation>(m.r, "x", 11);
    auto* bAttr = add<IAttribute>(m.b, "x", 10);
    // Groups of the left map first, then the right-only groups.
    EXPECT_EQ(describe(match({attr}, {op}, {bAttr})), (Names{"x/x/-", "-/-/x"}));
    // Groups follow the order in which their first element was added.
    auto* lop = add<IOperation>(m.l, "y", 12);
    auto* rAttr = add<IAttribute>(m.r, "x", 10);
    auto* rop = add<IOperation>(m.r, "y", 12);
    auto* rType = add<IType>(m.r, "t", 13);
    auto* rEvent = add<IEvent>(m.r, "e", 14);
    EXPECT_EQ(describe(match({lop, attr}, {rEvent, rAttr, rType, rop}, {})),
              (Names{"-/y/y", "-/x/x", "-/-/e", "-/-/t"}));
}

TEST_F(ChildMatching, BaseFoundByNameAndBaseOnlyGivesNothing)
{
    Model m;
    auto* a = add<IAttribute>(m.l, "A", 10);
    auto* ar = add<IAttribute>(m.r, "A", 10);
    auto* ab = add<IAttribute>(m.b, "A", 10);
    auto* gone = add<IAttribute>(m.b, "Gone", 13);
    auto* addedRight = add<IAttribute>(m.r, "New", 14);
    auto* newBase = add<IAttribute>(m.b, "New", 15);
    EXPECT_EQ(describe(match({a}, {ar, addedRight}, {ab, gone, newBase})), (Names{"A/A/A", "New/-/New"}));
    // A group present only in the base yields nothing either.
    auto* op = add<IOperation>(m.b, "f", 16);
    EXPECT_EQ(describe(match({}, {}, {op})), Names{});
}

TEST_F(ChildMatching, NoRightMapMakesLeftOnlyMatchesWithBase)
{
    Model m;
    auto* a = add<IAttribute>(m.l, "A", 10);
    auto* bb = add<IAttribute>(m.l, "B", 11);
    auto* ab = add<IAttribute>(m.b, "A", 10);
    auto l = mapOf({a, bb});
    auto b = mapOf({ab});
    EXPECT_EQ(describe(matchNameMaps(l.get(), nullptr, b.get(), false, false)), (Names{"A/A/-", "-/B/-"}));
    // The one-sided form puts the map on the side it is given.
    auto r = mapOf({a, bb});
    auto b2 = mapOf({ab});
    EXPECT_EQ(describe(matchNameMapsOneSided(r.get(), 1, b2.get(), false, false)), (Names{"A/-/A", "-/-/B"}));
}

TEST_F(ChildMatching, RenameKeptGuidPairsOnlyUnderDefaultRule)
{
    struct Case {
        const char* rule;
        Names expected;
    } cases[] = {
        {"Default", {"A/A/B"}},
        {"default", {"A/A/B"}},
        {"", {"A/A/-", "-/-/B"}},
        {"ByName", {"A/A/-", "-/-/B"}},
    };
    for (const Case& c : cases) {
        setMatchRule(c.rule);
        Model m;
        auto* a = add<IAttribute>(m.l, "A", 10);
        auto* renamed = add<IAttribute>(m.r, "B", 10);
        auto* ab = add<IAttribute>(m.b, "A", 10);
        EXPECT_EQ(describe(match({a}, {renamed}, {ab})), c.expected) << "rule '" << c.rule << "'";
    }
}

TEST_F(ChildMatching, GuidPassKeepsLeftPositionAndFindsBaseByGuid)
{
    setMatchRule("Default");
    Model m;
    auto* a = add<IAttribute>(m.l, "A", 10);
    auto* x = add<IAttribute>(m.l, "X", 11);
    auto* z = add<IAttribute>(m.l, "Z", 12);
    auto* y = add<IAttribute>(m.r, "Y", 11);   // X renamed on the right
    auto* ar = add<IAttribute>(m.r, "A", 10);
    auto* w = add<IAttribute>(m.r, "W", 13);
    auto* xb = add<IAttribute>(m.b, "Xold", 11);   // renamed on both sides: found by GUID
    EXPECT_EQ(describe(match({a, x, z}, {y, ar, w}, {xb})), (Names{"-/A/A", "Xold/X/Y", "-/Z/-", "-/-/W"}));
}

TEST_F(ChildMatching, RenamedTransitionsNeverPairByGuid)
{
    setMatchRule("Default");
    Model m;
    auto* t = add<ITransition>(m.l, "t1", 10);
    auto* tr = add<ITransition>(m.r, "t2", 10);
    EXPECT_EQ(describe(match({t}, {tr}, {})), (Names{"-/t1/-", "-/-/t2"}));
}

TEST_F(ChildMatching, DuplicateNamesInSessionModeBothMatch)
{
    Model m;
    auto* l1 = add<IAttribute>(m.l, "x", 10);
    auto* l2 = add<IAttribute>(m.l, "x", 11);
    auto* r1 = add<IAttribute>(m.r, "x", 10);
    auto* r2 = add<IAttribute>(m.r, "x", 11);
    auto l = std::make_unique<CZVMapOfNames>(4u);
    auto r = std::make_unique<CZVMapOfNames>(4u);
    // Plain names, as a reference map keyed by display name gives them.
    l->addElement("x", IZVCmpObject(l1));
    l->addElement("x", IZVCmpObject(l2));
    r->addElement("x", IZVCmpObject(r1));
    r->addElement("x", IZVCmpObject(r2));
    SZVCmpNodeList out = matchNameMaps(l.get(), r.get(), nullptr, false, false);
    ASSERT_EQ(out.size(), 2u);
    EXPECT_EQ(out[0].left.getObject(), l1);
    EXPECT_EQ(out[0].right.getObject(), r1);
    EXPECT_EQ(out[1].left.getObject(), l2);
    EXPECT_EQ(out[1].right.getObject(), r2);
}

TEST_F(ChildMatching, FirstGroupsOnly)
{
    Model m;
    auto* target1 = add<IClass>(&m.left, "T", 10);
    auto* target2 = add<IClass>(&m.right, "T", 11);   // exchanged, same name
    auto* other = add<IAttribute>(&m.left, "T", 12);
    auto l = mapOf({target1, other});
    auto r = mapOf({target2});
    EXPECT_EQ(describe(matchNameMaps(l.get(), r.get(), nullptr, false, true)), (Names{"-/T/T"}));
}

TEST_F(ChildMatching, JoinByNodeJoinsAndSplitsReferenceEnds)
{
    Model m;
    auto* lt = add<IClass>(&m.left, "L", 10);
    auto* rt = add<IClass>(&m.right, "R", 11);
    auto* lt2 = add<IClass>(&m.left, "T", 12);
    auto* rt2 = add<IClass>(&m.right, "T", 13);
    IZVTNSingle nodeA(lt, 0, nullptr, nullptr);
    IZVTNSingle nodeB(lt2, 0, nullptr, nullptr);
    IZVTNSingle nodeC(rt2, 1, nullptr, nullptr);
    TestManager& mgr = manager();
    mgr.registerNode(lt, &nodeA);
    mgr.registerNode(rt, &nodeA);
    mgr.registerNode(lt2, &nodeB);
    mgr.registerNode(rt2, &nodeC);

    // One left-only and one right-only end of one node: joined.
    EXPECT_EQ(describe(match({lt}, {rt}, {}, true)), (Names{"-/L/R"}));
    // Without joining by node they stay apart.
    EXPECT_EQ(describe(match({lt}, {rt}, {}, false)), (Names{"-/L/-", "-/-/R"}));
    // A pair by name whose targets belong to different nodes is split.
    EXPECT_EQ(describe(match({lt2}, {rt2}, {}, true, true)), (Names{"-/T/-", "-/-/T"}));
    EXPECT_EQ(describe(match({lt2}, {rt2}, {}, false, true)), (Names{"-/T/T"}));
}

TEST_F(ChildMatching, SplitGivesBaseToTheSideOfItsNode)
{
    Model m;
    auto* lt = add<IClass>(&m.left, "T", 12);
    auto* rt = add<IClass>(&m.right, "T", 13);
    auto* bt = add<IClass>(&m.base, "T", 12);
    auto* lx = add<IAttribute>(&m.left, "keep", 14);
    auto* rx = add<IAttribute>(&m.right, "keep", 14);
    IZVTNSingle nodeL(lt, 0, nullptr, nullptr);
    IZVTNSingle nodeR(rt, 1, nullptr, nullptr);
    TestManager& mgr = manager();
    mgr.registerNode(lt, &nodeL);
    mgr.registerNode(bt, &nodeL);
    mgr.registerNode(rt, &nodeR);
    // The split halves go after the matches that stay.
    EXPECT_EQ(describe(match({lt, lx}, {rt, rx}, {bt}, true)), (Names{"-/keep/keep", "T/T/-", "-/-/T"}));
    mgr.registerNode(bt, &nodeR);
    EXPECT_EQ(describe(match({lt}, {rt}, {bt}, true)), (Names{"-/T/-", "T/-/T"}));
}

TEST_F(ChildMatching, UnresolvedRightEndWithOtherNameIsSplit)
{
    Model m;
    auto* lt = add<IClass>(&m.left, "T", 10);
    auto* placeholder = add<IClass>(&m.right, "Other", 11);
    placeholder->setUR(true);
    auto* samePlaceholder = add<IClass>(&m.right, "Other", 10);
    samePlaceholder->setUR(true);

    auto pairAndSplit = [&](IDObject* right) {
        // Paired by hand under one key, as a reference map with equal names would.
        CZVMapOfNames l(4u), r(4u);
        l.addToGroup("g", "k", IZVCmpObject(lt));
        r.addToGroup("g", "k", IZVCmpObject(right));
        return describe(matchNameMaps(&l, &r, nullptr, false, false));
    };
    // Handle-based matching allowed: split only when the GUIDs differ as well.
    EXPECT_EQ(pairAndSplit(placeholder), (Names{"-/T/-", "-/-/Other"}));
    EXPECT_EQ(pairAndSplit(samePlaceholder), (Names{"-/T/Other"}));
    // Not allowed: a differing display name alone splits.
    setProfileSwitch("DisableNonExistingURMerge", "TRUE");
    EXPECT_EQ(pairAndSplit(samePlaceholder), (Names{"-/T/-", "-/-/Other"}));
}

TEST_F(ChildMatching, OrderListsSetTheOrderAndStillPair)
{
    setMatchRule("Default");
    Model m;
    auto* la = add<IClass>(&m.left, "A", 10);
    auto* lc = add<IClass>(&m.left, "C", 11);
    auto* lq = add<IClass>(&m.left, "Q", 15);
    auto* ra = add<IClass>(&m.right, "A", 10);
    auto* rc = add<IClass>(&m.right, "C", 11);
    auto* rd = add<IClass>(&m.right, "D", 12);
    auto* rq = add<IClass>(&m.right, "Q2", 15);   // Q renamed, same GUID
    auto* ra2 = add<IAttribute>(&m.right, "A", 13);
    auto* ba = add<IClass>(&m.base, "A", 10);
    auto* bq = add<IClass>(&m.base, "Q", 15);
    auto l = mapOf({la, lc, lq});
    auto r = mapOf({ra, rc, rd, rq, ra2});
    auto b = mapOf({ba, bq});
    ZVHandleList leftOrder{IHandle(lc), IHandle(lq), IHandle(la)};
    ZVHandleList rightOrder{IHandle(rd), IHandle(ra), IHandle(rc)};
    SZVCmpNodeList out = matchNameMaps(l.get(), r.get(), b.get(), false, false, &leftOrder, &rightOrder);
    // Listed elements in list order, paired across the right and base groups of their key;
    // what no list names follows.
    EXPECT_EQ(describe(out), (Names{"-/C/C", "Q/Q/Q2", "A/A/A", "-/-/D", "-/-/A"}));
}

TEST_F(ChildMatching, MatchesFollowPositionsEvenOutsideTheUsualRange)
{
    Model m;
    auto* a = add<IAttribute>(m.l, "a", 10);
    auto* b = add<IAttribute>(m.l, "b", 11);
    auto* c = add<IAttribute>(m.l, "c", 12);
    MapOfNames group;
    group.addName("a", ZVNameEntry{IZVCmpObject(a), 1000});
    group.addName("b", ZVNameEntry{IZVCmpObject(b), -3});
    group.addName("c", ZVNameEntry{IZVCmpObject(c), 1});
    SZVCmpNodeList out;
    matchGroupNames(&group, nullptr, nullptr, out);
    EXPECT_EQ(describe(out), (Names{"-/b/-", "-/c/-", "-/a/-"}));
}

namespace {

// One side of a reference for the value matching: "-" no list, "0" an empty list, else
// "<kind>:<name>:<id>" with kind A attribute, C class (in a package: shown by its path),
// T transition, U unresolved placeholder class, H handle to an element that is not loaded.
struct ValueSide {
    std::vector<IHandle> list;
    bool given = false;
};

ValueSide valueSide(IProject& project, const std::string& code)
{
    ValueSide side;
    if (code == "-") return side;
    side.given = true;
    if (code == "0") return side;
    // "@<package>" at the end: the element's package (else "P").
    const std::size_t at = code.find('@');
    IDObject* package = add<ISubsystem>(&project, at == std::string::npos ? "P" : code.substr(at + 1), 1);
    const char kind = code[0];
    const std::size_t colon = code.find(':', 2);
    const std::string name = code.substr(2, colon - 2);
    const std::uint64_t id = std::stoull(code.substr(colon + 1, at == std::string::npos ? std::string::npos : at - colon - 1));
    IDObject* element = nullptr;
    switch (kind) {
    case 'A': element = add<IAttribute>(package, name, id); break;
    case 'C': element = add<IClass>(package, name, id); break;
    case 'T': element = add<ITransition>(package, name, id); break;
    case 'U': {
        auto* placeholder = add<IClass>(package, name, id);
        placeholder->setUR(true);
        element = placeholder;
        break;
    }
    case 'H': side.list.emplace_back(idOf(id), &IClass::staticMetaClass(), name, &project); return side;
    }
    side.list.emplace_back(element);
    return side;
}

bool sameMatches(const SZVCmpNodeList& a, const SZVCmpNodeList& b)
{
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (!(a[i].left == b[i].left) || !(a[i].right == b[i].right) || !(a[i].base == b[i].base)) return false;
    return true;
}

} // namespace

// Lists of one value per side take a path without name maps: it must pair exactly as the
// maps do, through renames on either side, missing sides, differing kinds, placeholders and
// handles that are not loaded, for single- and multi-valued references.
TEST_F(ChildMatching, SingleValuesMatchAsTheNameMapsDo)
{
    struct Case {
        const char* left;
        const char* right;
        const char* base;
        const char* expected;   // matches joined by "|"; empty: only compared with the maps
    } cases[] = {
        {"C:T:10", "C:T:10", "C:T:10", "T/T/T"},
        {"A:x:10", "A:x:10", "A:x:10", "x/x/x"},
        {"C:T:10", "C:R:10", "C:T:10", ""},          // renamed on the right
        {"C:R:10", "C:T:10", "C:T:10", ""},          // renamed on the left
        {"C:N:10", "C:N:10", "C:T:10", "-/N/N"},     // renamed on both sides
        {"C:N:10", "C:M:10", "C:T:10", ""},          // three names of one element
        {"C:T:10", "C:T:11", "C:T:12", ""},          // exchanged, same name
        {"C:T:10", "C:U:11", "C:T:10", ""},          // other element, other name
        {"C:T:10", "C:U:11", "C:U:11", ""},
        {"C:T:10", "-", "C:T:10", "T/T/-"},
        {"-", "C:T:10", "C:T:10", "T/-/T"},
        {"0", "C:T:10", "-", "-/-/T"},
        {"C:T:10", "C:T:10", "-", "-/T/T"},
        {"C:T:10", "C:T:10", "0", "-/T/T"},
        {"-", "-", "C:T:10", ""},
        {"C:T:10", "A:T:10", "C:T:10", ""},          // kinds differ: other groups
        {"C:T:10", "A:T:10", "A:T:10", ""},
        {"A:T:10", "C:T:10", "C:T:10", ""},
        {"C:T:10", "A:R:11", "A:R:11", ""},
        {"T:t1:10", "T:t2:10", "T:t0:10", ""},       // transitions never pair by GUID
        {"T:t1:10", "T:t1:10", "T:t1:10", ""},
        {"U:T:10", "U:T:10", "U:T:10", ""},          // placeholders
        {"U:T:10", "C:T:10", "C:T:10", ""},
        {"H:T:10", "H:T:10", "H:T:10", ""},          // handles not loaded
        {"H:T:10", "H:R:10", "C:T:10", ""},
        {"H:T:10", "C:T:10", "H:T:10", ""},
        {"C:T:10", "H:T:10", "-", ""},
        {"C:T:10@Q", "C:T:10", "C:T:10", ""},   // moved to another package on the left
        {"C:T:10", "C:T:10@Q", "C:T:10@Q", ""},
        {"A:T:10@Q", "A:T:10", "A:T:10", "T/T/T"},         // attributes are shown by their own name
    };
    struct Setting {
        const char* rule;
        bool handleBased;
        std::uint32_t mode;
    } settings[] = {{"Default", true, 4}, {"", true, 4}, {"Default", false, 4}, {"Default", true, 16}};

    for (const Setting& setting : settings) {
        setMatchRule(setting.rule);
        setProfileSwitch("DisableNonExistingURMerge", setting.handleBased ? "FALSE" : "TRUE");
        manager(setting.mode);
        for (const Case& c : cases) {
            for (bool singleValued : {false, true}) {
                IProject left, right, base;
                ValueSide l = valueSide(left, c.left);
                ValueSide r = valueSide(right, c.right);
                ValueSide b = valueSide(base, c.base);
                ZVChildMatching::ReferenceInput input;
                input.left = l.given ? &l.list : nullptr;
                input.right = r.given ? &r.list : nullptr;
                input.base = b.given ? &b.list : nullptr;
                input.leftProject = &left;
                input.rightProject = &right;
                input.baseProject = &base;
                input.singleValued = singleValued;
                const SZVCmpNodeList viaMaps = ZVChildMatching::matchReferenceValuesByMaps(input);
                const SZVCmpNodeList direct = ZVChildMatching::matchReferenceValues(input);
                std::string described;
                for (const std::string& d : describe(direct)) described += (described.empty() ? "" : "|") + d;
                const std::string where = std::string(c.left) + " " + c.right + " " + c.base + " rule '" +
                                          setting.rule + "' handle based " + (setting.handleBased ? "on" : "off") +
                                          " mode " + std::to_string(setting.mode) +
                                          (singleValued ? " single" : " multi");
                EXPECT_TRUE(sameMatches(direct, viaMaps)) << where << ": " << described;
                if (*c.expected && setting.mode == 4 && setting.handleBased) {
                    EXPECT_EQ(described, c.expected) << where;
                }
            }
        }
    }
}

// Lists of more values keep the name maps; a list of one value among them still pairs by name.
TEST_F(ChildMatching, ReferenceValuesOfSeveralHandlesPairByName)
{
    Model m;
    auto* lx = add<IAttribute>(m.l, "x", 10);
    auto* ly = add<IAttribute>(m.l, "y", 11);
    auto* rx = add<IAttribute>(m.r, "x", 10);
    auto* by = add<IAttribute>(m.b, "y", 11);
    std::vector<IHandle> left{IHandle(lx), IHandle(ly)};
    std::vector<IHandle> right{IHandle(rx)};
    std::vector<IHandle> base{IHandle(by)};
    ZVChildMatching::ReferenceInput input;
    input.left = &left;
    input.right = &right;
    input.base = &base;
    input.leftProject = &m.left;
    input.rightProject = &m.right;
    input.baseProject = &m.base;
    EXPECT_EQ(describe(ZVChildMatching::matchReferenceValues(input)), (Names{"-/x/x", "y/y/-"}));
}

/*
 * Builds models with ModelGenerator and checks them through a walk over the ownership tree. Whole
 * models are compared as text where they must be identical, and as maps keyed by element id where
 * a side is measured against the base. On these rest the tests of repeatability, size and shape,
 * shares of edits, references, transitions and diagrams. Sides are built separately, so elements
 * are matched by id, not by address.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <unordered_map>
#include <unordered_set>

#include "bench/ModelGenerator.h"
#include "platform/graphics/CGIChart.h"
#include "platform/graphics/CGIItems.h"
#include "platform/graphics/GraphicsMetaclasses.h"
#include "platform/repository/IProperty.h"
#include "platform/repository/Metaclasses.h"

namespace {

// Every element below the project, in preorder, the project included.
template <class F> void walk(const IDObject& e, F&& f)
{
    f(e);
    for (auto& c : e.aggregates()) walk(*c, f);
}

std::size_t countElements(const IProject& p)
{
    std::size_t n = 0;
    walk(p, [&](const IDObject&) { ++n; });
    return n;
}

// A full text of a model: element kinds, ids, attributes, references and flags in model order.
std::string dump(const IProject& p)
{
    std::string out;
    walk(p, [&](const IDObject& e) {
        out += e.metaClass().name;
        out += ' ';
        out += e.getID().getGuidStr();
        out += ' ';
        out += std::to_string(e.getFlags());
        if (auto* u = dynamic_cast<const IUnit*>(&e)) out += " file=" + u->getFileName();
        for (const SAttr& a : e.attributes()) out += " " + attrKeyName(a.key) + "=" + a.value;
        for (const SRefList& r : e.references())
            for (const IHandle& h : r.handles) out += " " + attrKeyName(r.key) + "->" + h.handle2StringAsIs();
        // With the elements in preorder, the child counts fix the shape of the tree, so equal
        // texts also mean equal nesting.
        out += " children=" + std::to_string(e.aggregates().size()) + "\n";
    });
    return out;
}

// What measure compares of an element. References are left out, so a change to them alone does not
// count as an edit.
struct ElementInfo {
    QlId owner;
    std::string name;
    std::string rest;   // attributes other than the name
};

// Copies what it needs out of the model, because callers pass a project that is destroyed at the
// end of the same statement. Of two elements with one id only the first is kept, which makes the
// map smaller than the model.
std::unordered_map<QlId, ElementInfo> index(const IProject& p)
{
    std::unordered_map<QlId, ElementInfo> out;
    walk(p, [&](const IDObject& e) {
        ElementInfo info;
        if (e.getOwner()) info.owner = e.getOwner()->getID();
        for (const SAttr& a : e.attributes()) {
            if (attrKeyName(a.key) == "name")
                info.name = a.value;
            else
                info.rest += attrKeyName(a.key) + "=" + a.value + ";";
        }
        out.emplace(e.getID(), std::move(info));
    });
    return out;
}

struct Edits {
    std::size_t changed = 0, added = 0, deleted = 0, renamed = 0, moved = 0;
    // Added elements are not in here, since their ids are not in the base.
    std::unordered_set<QlId> touched;   // ids this side edits
};

// Puts each shared element in one class at most, testing owner, then name, then the other
// attributes: one that was both moved and renamed counts as moved only. Children of a moved
// element still have the same owner id, so they do not count. A deleted element's children do
// count, each by its own missing id.
Edits measure(const std::unordered_map<QlId, ElementInfo>& base, const std::unordered_map<QlId, ElementInfo>& side)
{
    Edits e;
    for (auto& [id, info] : side) {
        auto it = base.find(id);
        if (it == base.end()) {
            ++e.added;
            continue;
        }
        const ElementInfo& was = it->second;
        if (was.owner != info.owner)
            ++e.moved;
        else if (was.name != info.name)
            ++e.renamed;
        else if (was.rest != info.rest)
            ++e.changed;
        else
            continue;
        e.touched.insert(id);
    }
    // The first loop sees only ids the side still has, so deletions need this pass from the base.
    for (auto& [id, info] : base)
        if (!side.count(id)) {
            ++e.deleted;
            e.touched.insert(id);
        }
    return e;
}

ModelGenOptions options(std::size_t elements, std::uint64_t seed)
{
    ModelGenOptions o;
    o.elements = elements;
    o.seed = seed;
    return o;
}

} // namespace

TEST(ModelGenerator, SameSeedGivesSameModelsAndAnotherSeedOthers)
{
    // Two generators with equal options show that the result hangs on the options alone; the third
    // differs only in its seed.
    ModelGenerator a(options(6000, 7)), b(options(6000, 7)), c(options(6000, 8));
    for (ModelSide side : {ModelSide::Base, ModelSide::Left, ModelSide::Right}) {
        SCOPED_TRACE(modelSideName(side));
        std::string first = dump(*a.build(side));
        EXPECT_EQ(first, dump(*b.build(side)));
        EXPECT_EQ(first, dump(*a.build(side)));   // building again changes nothing
        EXPECT_NE(first, dump(*c.build(side)));
    }
}

TEST(ModelGenerator, BaseHasTheRequestedSizeAndARealisticShape)
{
    ModelGenerator gen(options(20000, 3));
    std::unique_ptr<IProject> base = gen.build(ModelSide::Base);
    EXPECT_EQ(countElements(*base), 20000u);
    EXPECT_EQ(base->idManager().size(), 20000u);   // every id distinct

    // File names must be unique over the whole project, not just within one package: a second
    // insert of the same name fails.
    std::set<std::string> files;
    std::size_t classes = 0, attributes = 0, operations = 0, arguments = 0, relations = 0, charts = 0, states = 0,
                transitions = 0, diagrams = 0, units = 0;
    int deepest = 0;
    walk(*base, [&](const IDObject& e) {
        // The project is a unit too, but is left out of this count.
        if (auto* u = dynamic_cast<const IUnit*>(&e); u && u->isSaveUnit() && &e != base.get()) {
            ++units;
            EXPECT_FALSE(u->getFileName().empty());
            EXPECT_TRUE(files.insert(u->getFileName()).second) << u->getFileName();
        }
        if (auto* pkg = dynamic_cast<const ISubsystem*>(&e); pkg && !pkg->isPredefinedTypes()) {
            EXPECT_TRUE(pkg->isSaveUnit());
            int depth = 0;
            // Counts the package and the packages that own it without a break. One whose owner is
            // not a package has depth 1, one directly inside that has depth 2.
            for (const IDObject* o = pkg; dynamic_cast<const ISubsystem*>(o); o = o->getOwner()) ++depth;
            deepest = std::max(deepest, depth);
            bool leaf = true;
            for (auto& c : pkg->aggregates())
                if (dynamic_cast<ISubsystem*>(c.get())) leaf = false;
            // Only packages without subpackages must reach the minimum depth, as those above them
            // are necessarily shallower. The upper limit holds for all.
            if (leaf) {
                EXPECT_GE(depth, 3) << pkg->name();
            }
            EXPECT_LE(depth, 5) << pkg->name();
        }
        // Statecharts are kept out, because the class count is the divisor for the averages below.
        if (auto* cls = dynamic_cast<const IClass*>(&e); cls && !dynamic_cast<const IStateChart*>(&e)) {
            ++classes;
            EXPECT_TRUE(cls->isSaveUnit());
        }
        if (dynamic_cast<const IAttribute*>(&e)) ++attributes;
        if (dynamic_cast<const IOperation*>(&e)) ++operations;
        if (dynamic_cast<const IArgument*>(&e)) ++arguments;
        // Association ends are counted, not associations, so one with two ends adds two.
        if (dynamic_cast<const IDependency*>(&e) || dynamic_cast<const IAssociationEnd*>(&e)) ++relations;
        if (dynamic_cast<const IStateChart*>(&e)) ++charts;
        if (dynamic_cast<const IState*>(&e)) ++states;
        if (dynamic_cast<const ITransition*>(&e)) ++transitions;
        if (dynamic_cast<const IAbsDiagram*>(&e)) ++diagrams;
        if (auto* n = dynamic_cast<const INObject*>(&e); n && (dynamic_cast<const IClass*>(&e) ||
                                                               dynamic_cast<const IAttribute*>(&e) ||
                                                               dynamic_cast<const IOperation*>(&e))) {
            if (!dynamic_cast<const IStateChart*>(&e)) {
                EXPECT_GE(n->name().size(), 10u) << n->name();
                EXPECT_LE(n->name().size(), 80u) << n->name();
                EXPECT_GE(n->getDescription().size(), 10u);
                EXPECT_LE(n->getDescription().size(), 80u) << n->getDescription();
            }
        }
    });
    // Together with the limit checked in the walk, this shows that depth 5 is reached and not
    // passed.
    EXPECT_EQ(deepest, 5);
    EXPECT_GT(classes, 300u);
    // With 400 classes, for example, 2800 to 3600 attributes pass. The cast keeps the division
    // from dropping the fraction.
    EXPECT_NEAR(double(attributes) / classes, 8.0, 1.0);
    EXPECT_NEAR(double(operations) / classes, 8.0, 1.0);
    EXPECT_GT(arguments, operations);
    EXPECT_GT(relations, classes);
    EXPECT_GT(charts, classes / 20);
    EXPECT_GT(states, 3 * charts);
    EXPECT_GT(transitions, states);
    EXPECT_GT(diagrams, charts);
    EXPECT_EQ(units, files.size());

    const IProperty* rule = base->doGetSiteProperty("ZeltaVine", "General", "ElementMatchRule");
    ASSERT_NE(rule, nullptr);
    EXPECT_EQ(rule->getType(), IProperty::String);
    EXPECT_EQ(rule->getValue(), "Default");
}

TEST(ModelGenerator, EditedSidesMatchTheRequestedShares)
{
    ModelGenOptions plenty = options(60000, 11);
    plenty.changed = 0.05;
    plenty.added = 0.03;
    plenty.deleted = 0.04;
    plenty.renamed = 0.02;
    plenty.moved = 0.01;
    // The first set has the default shares, the second has shares of its own for all five kinds of
    // edit.
    for (const ModelGenOptions& o : {options(60000, 5), plenty}) {
        SCOPED_TRACE(o.describe());
        ModelGenerator gen(o);
        auto base = index(*gen.build(ModelSide::Base));
        const double n = double(base.size());
        // Also shows that no id occurs twice, since a repeated one would be missing from the map.
        ASSERT_EQ(base.size(), o.elements);
        Edits sides[2];
        int s = 0;
        for (ModelSide side : {ModelSide::Left, ModelSide::Right}) {
            SCOPED_TRACE(modelSideName(side));
            Edits e = sides[s++] = measure(base, index(*gen.build(side)));
            // Allows a quarter of the share plus a thousandth of the model. For a share of 0.04 of
            // 60000 elements that is 0.029 to 0.051, or 1740 to 3060 elements. The fixed part
            // leaves room for chance when a share is very small.
            auto near = [&](std::size_t count, double share) { return std::fabs(count / n - share) <= 0.25 * share + 0.001; };
            EXPECT_TRUE(near(e.changed, o.changed)) << e.changed;
            EXPECT_TRUE(near(e.added, o.added)) << e.added;
            EXPECT_TRUE(near(e.deleted, o.deleted)) << e.deleted;
            EXPECT_TRUE(near(e.renamed, o.renamed)) << e.renamed;
            EXPECT_TRUE(near(e.moved, o.moved)) << e.moved;
        }
        // The sides are edited independently: they share only the few edits chance gives them.
        std::size_t both = 0;
        // Counting in a set gives 0 or 1, so the sum is the number of base elements that both
        // sides edited.
        for (const QlId& id : sides[0].touched) both += sides[1].touched.count(id);
        EXPECT_LT(both, sides[0].touched.size() / 4);
        EXPECT_GT(sides[0].touched.size(), 0u);
    }
}

TEST(ModelGenerator, WithoutEditsAllSidesAreEqual)
{
    ModelGenOptions o = options(5000, 21);
    o.changed = o.added = o.deleted = o.renamed = o.moved = 0;
    ModelGenerator gen(o);
    // The full text is compared, not the maps, so that a difference in order, flags or references
    // would show as well.
    std::string base = dump(*gen.build(ModelSide::Base));
    EXPECT_EQ(dump(*gen.build(ModelSide::Left)), base);
    EXPECT_EQ(dump(*gen.build(ModelSide::Right)), base);
}

TEST(ModelGenerator, ReferencesResolveUnlessTheirTargetIsDeletedOnThatSide)
{
    ModelGenOptions o = options(20000, 4);
    // Enough deletions that some references lose their target; the last check fails if none did.
    o.deleted = 0.05;
    ModelGenerator gen(o);
    auto base = index(*gen.build(ModelSide::Base));
    std::unique_ptr<IProject> left = gen.build(ModelSide::Left);
    std::size_t resolved = 0, unresolved = 0;
    walk(*left, [&](const IDObject& e) {
        for (const SRefList& r : e.references())
            for (const IHandle& h : r.handles) {
                ASSERT_FALSE(h.isEmpty());
                if (IDObject* target = h.getObject()) {
                    ++resolved;
                    // The target must belong to the project just built, not to another side.
                    EXPECT_EQ(target->GetMyProject(), left.get());
                    EXPECT_EQ(&target->metaClass(), h.getMetaClass());
                } else {
                    ++unresolved;
                    // Only a base element can be missing here, by deletion. A reference to an
                    // added element has to resolve, as its id is not in the base.
                    EXPECT_TRUE(base.count(h.getId())) << "reference to an id no version has";
                    // The handle still carries a name, so the lost target can be named without the
                    // object.
                    EXPECT_FALSE(h.getNameString().empty());
                }
            }
    });
    EXPECT_GT(resolved, 10 * unresolved);
    EXPECT_GT(unresolved, 0u);
}

TEST(ModelGenerator, StatesListTheTransitionsThatLeaveThem)
{
    ModelGenOptions o = options(20000, 6);
    o.deleted = 0.05;
    o.added = 0.05;
    ModelGenerator gen(o);
    for (ModelSide side : {ModelSide::Base, ModelSide::Left, ModelSide::Right}) {
        std::unique_ptr<IProject> project = gen.build(side);
        std::unordered_map<const IDObject*, int> listed;   // transition -> times listed
        std::size_t leaving = 0;
        walk(*project, [&](const IDObject& e) {
            if (const std::vector<IHandle>* edges = e.findRefs("outEdges"))
                for (const IHandle& h : *edges) {
                    auto* t = dynamic_cast<const ITransition*>(h.getObject());
                    // A failed ASSERT leaves only this lambda, so the walk goes on with the next
                    // element, and the null pointer is not used below.
                    ASSERT_NE(t, nullptr);
                    EXPECT_EQ(t->getItsSource(), &e);
                    ++listed[t];
                }
        });
        // The opposite direction, which needs the finished list: each transition with a source
        // must be listed exactly once. One that no state lists gets a fresh entry of 0 from the
        // map and fails.
        walk(*project, [&](const IDObject& e) {
            auto* t = dynamic_cast<const ITransition*>(&e);
            if (!t || !t->getItsSource()) return;
            ++leaving;
            EXPECT_EQ(listed[t], 1);
        });
        // Keeps the test from passing on a model with hardly any transitions.
        EXPECT_GT(leaving, 100u);
    }
}

TEST(ModelGenerator, SidesKeepIdsFileNamesAndKindsOfSharedElements)
{
    ModelGenerator gen(options(8000, 9));
    std::unique_ptr<IProject> base = gen.build(ModelSide::Base);
    std::unique_ptr<IProject> right = gen.build(ModelSide::Right);
    std::size_t shared = 0;
    walk(*right, [&](const IDObject& e) {
        IDObject* was = base->findById(e.getID());
        // An element added on the right has no counterpart in the base.
        if (!was) return;
        ++shared;
        EXPECT_EQ(&was->metaClass(), &e.metaClass());
        if (auto* u = dynamic_cast<const IUnit*>(&e)) {
            EXPECT_EQ(static_cast<IUnit*>(was)->getFileName(), u->getFileName());
        }
    });
    // Of about 8000 elements most must be shared, or the checks above would have compared too
    // little.
    EXPECT_GT(shared, 7000u);
}

TEST(ModelGenerator, RejectsUnusableOptions)
{
    std::vector<ModelGenOptions> bad(6, options(1000, 1));
    // Each entry spoils valid options in a single way.
    bad[0].elements = 0;
    bad[1].minDepth = 4, bad[1].maxDepth = 3;
    bad[2].changed = -0.1;
    bad[3].added = 1.5;
    // Either share would do alone, but together they ask for 1.2 times the model.
    bad[4].deleted = 0.6, bad[4].changed = 0.6;
    bad[5].statechartShare = 2;
    // The braces matter: with parentheses the statement would declare a variable named o instead
    // of passing the options.
    for (const ModelGenOptions& o : bad) EXPECT_THROW(ModelGenerator{o}, std::invalid_argument) << o.describe();
}

TEST(ModelGenerator, TinyModelsStillHaveTheirSkeleton)
{
    // One element is fewer than the skeleton needs, so the requested size gives way to it.
    ModelGenerator gen(options(1, 1));
    std::unique_ptr<IProject> base = gen.build(ModelSide::Base);
    ASSERT_NE(base->getDefaultSubsystem(), nullptr);
    ASSERT_NE(base->getComponent(), nullptr);
    EXPECT_NE(base->getComponent()->getActiveConfig(), nullptr);
    // Editing must also cope with a model that has next to nothing to edit.
    EXPECT_NO_THROW(gen.build(ModelSide::Left));
}

TEST(ModelGenerator, DiagramsShowTheirElementsWhenGraphicItemsAreKnown)
{
    // Comes before the generator is made, so that the graphic kinds are known when it builds the
    // diagrams.
    registerGraphicsMetaclasses();
    ModelGenerator gen(options(20000, 6));
    ASSERT_TRUE(gen.hasGraphicItems());
    // An edited side is used, so the items must agree with the model after deletions and moves
    // too.
    std::unique_ptr<IProject> left = gen.build(ModelSide::Left);
    std::size_t stateCharts = 0, classCharts = 0;
    walk(*left, [&](const IDObject& e) {
        if (auto* d = dynamic_cast<const IStateChartDiagram*>(&e)) {
            ASSERT_EQ(d->aggregates().size(), 1u);
            auto* chart = dynamic_cast<CGIStateChart*>(d->aggregates().front().get());
            ASSERT_NE(chart, nullptr);
            ++stateCharts;
            IStateChart* sc = d->getItsStateChart();
            EXPECT_EQ(chart->GetModelObject(), sc);
            for (CGIObject* item : chart->GetElementList()) {
                IDObject* shown = item->GetModelObject();
                ASSERT_NE(shown, nullptr);
                // A chart shows only elements that its statechart owns directly.
                EXPECT_EQ(shown->getOwner(), sc);
                if (dynamic_cast<CGIState*>(item)) {
                    EXPECT_NE(dynamic_cast<IState*>(shown), nullptr);
                }
                if (dynamic_cast<CGITrans*>(item)) {
                    EXPECT_NE(dynamic_cast<ITransition*>(shown), nullptr);
                }
            }
        }
        if (auto* d = dynamic_cast<const IStructureDiagram*>(&e)) {
            auto* chart = dynamic_cast<CGIClassChart*>(d->aggregates().front().get());
            ASSERT_NE(chart, nullptr);
            ++classCharts;
            EXPECT_EQ(chart->GetModelObject(), d->getOwner());
            ASSERT_FALSE(chart->GetElementList().empty());
            // The first item stands for the diagram's own owner, the same element the chart as a
            // whole refers to.
            EXPECT_EQ(chart->GetElementList().front()->GetModelObject(), d->getOwner());
        }
    });
    // The checks above run only for diagrams that exist, so a fair number of each kind is
    // required.
    EXPECT_GT(stateCharts, 10u);
    EXPECT_GT(classCharts, 10u);
}

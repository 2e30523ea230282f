/*
 * Checks the helper that other tests build their models with. The first test builds the same model
 * in three builders and compares ids, which must depend only on the seed and the place in the
 * model for tests to be repeatable. The second goes through the builder's methods and checks the
 * links they set besides creating the element, such as edges on states or the active
 * configuration.
 */
#include <gtest/gtest.h>

#include "tests/support/ModelBuilder.h"

namespace {
struct Ids {
    QlId project, pkg, cls, attr, sameNameAttr, state, message;
};

// Returns ids and not pointers, because ids can be compared between models that share no objects.
// The two attributes named x are deliberate.
Ids build(ModelBuilder& b)
{
    ISubsystem* pkg = b.package("P");
    IClass* c = b.cls(pkg, "C");
    IAttribute* a = b.attribute(c, "x");
    IAttribute* a2 = b.attribute(c, "x");
    IStateChart* sc = b.statechart(c);
    IState* s = b.state(sc, "idle");
    IMSC* msc = b.sequenceDiagram(pkg, "S");
    IMessage* m = b.message(msc, "go", b.role(msc, "r1"), b.role(msc, "r2"));
    return {b.project().getID(), pkg->getID(), c->getID(), a->getID(), a2->getID(), s->getID(), m->getID()};
}
} // namespace

TEST(ModelBuilder, IdsFollowFromSeedOwnersAndNames)
{
    ModelBuilder one("M", 5), two("M", 5), other("M", 6);
    Ids a = build(one), b = build(two), c = build(other);
    EXPECT_EQ(a.project, b.project);
    EXPECT_EQ(a.cls, b.cls);
    EXPECT_EQ(a.attr, b.attr);
    EXPECT_EQ(a.state, b.state);
    EXPECT_EQ(a.message, b.message);
    EXPECT_NE(a.attr, a.sameNameAttr) << "siblings of one name still differ";
    EXPECT_NE(a.cls, c.cls);
    EXPECT_NE(a.project, c.project);
    EXPECT_EQ(one.project().findById(a.attr)->getOwner()->getID(), a.cls);
}

TEST(ModelBuilder, BuildsTheStructuresTheReadersExpect)
{
    ModelBuilder b;
    ISubsystem* def = b.defaultPackage();
    // A second call returns the package made by the first and does not add another.
    EXPECT_EQ(b.defaultPackage(), def);
    EXPECT_EQ(b.project().getDefaultSubsystem(), def);
    ASSERT_NE(def->getDefaultComposite(), nullptr);
    EXPECT_TRUE(def->getDefaultComposite()->isTopLevel());
    EXPECT_FALSE(def->getDefaultComposite()->isSaveUnit());

    IClass* c = b.cls(def, "Lamp");
    IStateChart* sc = b.statechart(c);
    IState* off = b.state(sc, "off");
    IState* on = b.state(sc, "on");
    ITransition* t = b.transition(sc, off, on, "evOn", "power");
    b.defaultTransition(sc, nullptr, off);
    // States are placed below the chart's root state and not directly below the chart.
    EXPECT_EQ(off->getParent(), b.root(sc));
    EXPECT_EQ(t->getItsSource(), off);
    EXPECT_EQ(t->getItsTarget(), on);
    // The trigger and the guard are passed separately and read back as one text, with the guard in
    // brackets.
    EXPECT_EQ(t->getTriggerGuardString(), "evOn[power]");
    // The transition is also entered at both of its ends, so it can be reached from either state.
    EXPECT_EQ(off->findRefs("outEdges")->front().getObject(), t);
    EXPECT_EQ(on->findRefs("inEdges")->front().getObject(), t);

    IPrimitiveOperation* op = b.operation(c, "dim", {{"level", nullptr}, {"speed", nullptr}});
    EXPECT_EQ(op->aggregates().size(), 2u);

    IComponent* comp = b.component("App");
    ICodeGenConfigInfo* debug = b.configuration(comp, "Debug");
    ICodeGenConfigInfo* release = b.configuration(comp, "Release");
    // The first configuration becomes the active one and adding Release does not change that.
    // Other takes over because it is added with true.
    EXPECT_EQ(comp->getActiveConfig(), debug);
    ICodeGenConfigInfo* other = b.configuration(comp, "Other", true);
    EXPECT_EQ(comp->getActiveConfig(), other);
    EXPECT_NE(release, comp->getActiveConfig());
    EXPECT_EQ(b.project().getComponent(), comp);

    IMSC* msc = b.sequenceDiagram(def, "Scenario");
    EXPECT_TRUE(msc->isSaveUnit());
    ASSERT_NE(msc->getCollaboration(), nullptr);
    IMessage* m = b.message(msc, "on", b.role(msc, "user", c), b.role(msc, "lamp", c), "1.");
    // The message belongs to the diagram's collaboration, although the builder is given the
    // diagram.
    EXPECT_EQ(m->getOwner(), msc->getCollaboration());
    EXPECT_EQ(m->GetSequence(), "1.");
}

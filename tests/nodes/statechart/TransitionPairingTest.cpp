// Pairing the outgoing transitions of two matched states.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "gemdi/nodes/ZVTransitionPairing.h"
#include "tests/support/ModelBuilder.h"

namespace {
using ZVTransitionPairing::findTransitionCounterpart;
using List = ZVTransitionPairing::List;

// One side: a statechart whose state "From" has outgoing transitions to named states.
struct Side {
    // The seed governs the ids: two sides with different seeds share none, while equal seeds and
    // the same sequence of calls give equal ids.
    explicit Side(std::uint64_t seed) : b("M", seed)
    {
        cls = b.cls(b.package("P"), "C");
        sc = b.statechart(cls);
        from = b.state(sc, "From");
    }
    ITransition* add(const std::string& target, const std::string& trigger, const std::string& guard = {},
                     const std::string& name = {})
    {
        // A reference into the map, so the state created on first use is remembered. Two
        // transitions to "A" therefore lead to one state and not to two of the same name.
        IState*& to = targets[target];
        if (!to) to = b.state(sc, target);
        ITransition* t = b.transition(sc, from, to, trigger, guard);
        if (!name.empty()) t->setName(name);
        // The index in out is the order of the add calls; the cases refer to transitions by that
        // index.
        out.push_back(t);
        return t;
    }
    ITransition* addWithoutTarget(const std::string& trigger)
    {
        // Built by hand because the builder's transition call takes a target. Only the source is
        // set, and an empty trigger leaves the attribute unset.
        auto* t = b.make<ITransition>(sc);
        t->setRef("itsSource", from);
        if (!trigger.empty()) t->setAttr("trigger", trigger);
        out.push_back(t);
        return t;
    }
    ModelBuilder b;
    IClass* cls = nullptr;
    IStateChart* sc = nullptr;
    IState* from = nullptr;
    std::map<std::string, IState*> targets;
    List out;
};

struct Transition {
    // Lets a case write only what matters: {"A", "evGo"} is a transition to A on evGo with guard
    // and name empty.
    Transition(std::string to, std::string on, std::string when = {}, std::string called = {})
        : target(std::move(to)), trigger(std::move(on)), guard(std::move(when)), name(std::move(called))
    {
    }
    std::string target, trigger, guard, name;
};

struct PairingCase {
    const char* what;
    std::vector<Transition> own;
    std::vector<Transition> other;
    // Must be a valid index, as it is used without a check.
    std::size_t asked;   // index in own
    int expected;        // index in other, -1 none
};

class TransitionPairing : public testing::TestWithParam<PairingCase> {};

TEST_P(TransitionPairing, FindsTheCounterpart)
{
    const PairingCase& c = GetParam();
    // Different seeds keep equal ids out of these cases, so only trigger, guard, target and name
    // can lead to a pairing.
    Side own(1), other(2);
    for (const Transition& t : c.own) own.add(t.target, t.trigger, t.guard, t.name);
    for (const Transition& t : c.other) other.add(t.target, t.trigger, t.guard, t.name);
    // In the case "one guard each: g1", own[0] has guard g1 and the other side lists g2 before g1.
    // The answer must be other[1], so the position in the list must not decide.
    ITransition* found = findTransitionCounterpart(own.out[c.asked], own.out, other.out);
    // The sign is tested before the conversion, since -1 as an unsigned index would lie far
    // outside the list. Results are compared as pointers, so an equal-looking transition is not
    // enough.
    ITransition* expected = c.expected < 0 ? nullptr : other.out[std::size_t(c.expected)];
    EXPECT_EQ(found, expected) << c.what;
}

// Other side's ids differ from own's (seed 2); "same id" cases build both from one seed below.
INSTANTIATE_TEST_SUITE_P(
    Cases, TransitionPairing,
    testing::Values(
        PairingCase{"one guard each: g1", {{"A", "evGo", "g1"}, {"A", "evGo", "g2"}},
                    {{"A", "evGo", "g2"}, {"A", "evGo", "g1"}}, 0, 1},
        PairingCase{"one guard each: g2", {{"A", "evGo", "g1"}, {"A", "evGo", "g2"}},
                    {{"A", "evGo", "g2"}, {"A", "evGo", "g1"}}, 1, 0},
        PairingCase{"trigger once there, twice here, neither guard: unique target",
                    {{"A", "evGo", "x"}, {"B", "evGo", "y"}}, {{"B", "evGo", "g"}}, 1, 0},
        PairingCase{"trigger once there, twice here, neither guard: other target",
                    {{"A", "evGo", "x"}, {"B", "evGo", "y"}}, {{"B", "evGo", "g"}}, 0, -1},
        PairingCase{"trigger once there, twice here, both with the guard: first asked",
                    {{"A", "evGo", "g"}, {"B", "evGo", "g"}}, {{"C", "evGo", "g"}}, 0, 0},
        PairingCase{"trigger once on both sides", {{"A", "evGo"}}, {{"Z", "evGo", "g"}}, 0, 0},
        PairingCase{"no trigger match, target name unique on both sides", {{"A", "evGo"}}, {{"A", "evRun"}}, 0, 0},
        PairingCase{"no trigger match, target name twice here", {{"A", "evGo"}, {"A", "evX"}}, {{"A", "evRun"}}, 0, -1},
        PairingCase{"no trigger match, target name twice there, other ids", {{"A", "evGo"}},
                    {{"A", "evRun"}, {"A", "evWalk"}}, 0, -1},
        PairingCase{"no trigger match, no target match", {{"A", "evGo"}}, {{"B", "evRun"}}, 0, -1},
        PairingCase{"same trigger twice there, no guard, one by target", {{"A", "evGo", "g"}},
                    {{"A", "evGo", "x"}, {"B", "evGo", "y"}}, 0, 0},
        PairingCase{"same trigger twice there, no guard, none by target", {{"A", "evGo", "g"}},
                    {{"B", "evGo", "x"}, {"C", "evGo", "y"}}, 0, -1},
        PairingCase{"name picks among guards", {{"A", "evGo", "g", "t2"}},
                    {{"A", "evGo", "g", "t1"}, {"B", "evGo", "g", "t2"}}, 0, 1}));

TEST(TransitionPairingById, SeveralTargetsThereTakesTheSameId)
{
    // Both sides from one seed: the transitions keep their ids; the right renames the triggers.
    Side own(1), other(1);
    own.add("A", "evGo");
    // Both sides have made the same calls up to this first transition, so it has the same id as
    // own's; the second one, made after it, has another.
    other.add("A", "evRun");
    other.add("A", "evWalk");
    // No trigger on the other side equals evGo, and both transitions lead to A, so neither trigger
    // nor target can choose. The id is what remains.
    other.out[0]->setAttr("trigger", "evWalk2");
    EXPECT_EQ(findTransitionCounterpart(own.out[0], own.out, other.out), other.out[0]);
}

TEST(TransitionPairingWithoutTarget, MatchesByTriggerWithoutCrashing)
{
    Side own(1), other(2);
    ITransition* bare = own.addWithoutTarget("evGo");
    // A second evGo on this side, and two on the other, rule out the simple case of a trigger that
    // occurs once on each side.
    own.add("A", "evGo", "g");
    other.add("A", "evGo", "x");
    other.add("B", "evGo", "y");
    // Two candidates, no guard match: the target filter keeps nothing, so no pairing.
    EXPECT_EQ(findTransitionCounterpart(bare, own.out, other.out), nullptr);
    // Without any trigger match only the target name could pair it: nothing.
    Side lone(1), there(2);
    ITransition* t = lone.addWithoutTarget("evStop");
    // evRun does not match evStop, and a transition without a target has no target name to compare
    // with A.
    there.add("A", "evRun");
    EXPECT_EQ(findTransitionCounterpart(t, lone.out, there.out), nullptr);
    // A candidate without target is never kept by the target filter.
    Side mine(1), theirs(2);
    ITransition* m = mine.add("A", "evGo");
    // Now the other side lacks the target: A is unique among mine, but this candidate has no name
    // to set against it.
    theirs.addWithoutTarget("evRun");
    EXPECT_EQ(findTransitionCounterpart(m, mine.out, theirs.out), nullptr);
    // The trigger still pairs a target-less transition.
    Side one(1), two(2);
    ITransition* x = one.addWithoutTarget("evGo");
    two.add("A", "evGo");
    // evGo occurs once on each side, and that alone is enough, although only one of the two
    // transitions has a target.
    EXPECT_EQ(findTransitionCounterpart(x, one.out, two.out), two.out[0]);
}
} // namespace

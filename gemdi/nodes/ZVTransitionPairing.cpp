/*
 * Pairs transitions by narrowing candidate lists with string comparisons, and answers null where
 * the evidence is not clear enough. The filters keep the order of their input and can be chained.
 * findTransitionCounterpart narrows the other list as seen from t; confirmTransitionCounterpart
 * turns the view round and narrows t's own list as seen from the pick, to check that it leads back
 * to t. Transitions that no state lists are gathered separately by withoutSource.
 */
#include "gemdi/nodes/ZVTransitionPairing.h"

#include "platform/repository/Metaclasses.h"
#include "platform/repository/QlCast.h"

namespace ZVTransitionPairing {
namespace {
// Null entries are dropped here, which lets nameOrFirst and byId dereference what a filter
// returned without a test.
template <class Keep> List filter(const List& list, Keep keep)
{
    List out;
    for (ITransition* candidate : list)
        if (candidate && keep(*candidate)) out.push_back(candidate);
    return out;
}

// Points at the name held by the target state, so it is good only as long as that state is.
const std::string* targetName(const ITransition& t)
{
    const ISCNode* target = t.getTargetState();
    return target ? &target->name() : nullptr;
}
} // namespace

List byTrigger(const ITransition* t, const List& list)
{
    const std::string trigger = t->getTriggerString();
    return filter(list, [&](const ITransition& c) { return c.getTriggerString() == trigger; });
}

List byGuard(const ITransition* t, const List& list)
{
    const std::string guard = t->getGuardString();
    return filter(list, [&](const ITransition& c) { return c.getGuardString() == guard; });
}

List byTargetName(const ITransition* t, const List& list)
{
    const std::string* name = targetName(*t);
    if (!name) return {};
    return filter(list, [&](const ITransition& c) {
        const std::string* other = targetName(c);
        return other && *other == *name;
    });
}

ITransition* nameOrFirst(const ITransition* t, const List& list)
{
    for (ITransition* candidate : list)
        if (candidate->name() == t->name()) return candidate;
    return list.empty() ? nullptr : list.front();
}

ITransition* byId(const ITransition* t, const List& list)
{
    for (ITransition* candidate : list)
        if (candidate->getID() == t->getID()) return candidate;
    return nullptr;
}

namespace {
// Whether a state of t's statechart names t as its default transition.
bool isDefaultOfAState(const ITransition& t)
{
    const IDObject* chart = qlIsA<IStateChart>(t.getOwner()) ? t.getOwner() : t.getOwnerByTypeRecursive<IStateChart>();
    if (!chart) return false;
    // An explicit stack walks the chart and everything nested in it, so states at any depth are
    // asked.
    std::vector<const IDObject*> open{chart};
    while (!open.empty()) {
        const IDObject* e = open.back();
        open.pop_back();
        if (const auto* state = qlCast<IState>(e); state && state->getDefaultTransition() == &t) return true;
        for (const auto& child : e->aggregates()) open.push_back(child.get());
    }
    return false;
}
} // namespace

bool leavesNoState(const IDObject* element)
{
    const auto* t = qlCast<ITransition>(element);
    // The source is tested first, which spares a transition that has one the walk through the
    // chart.
    return t && !t->getItsSource() && !isDefaultOfAState(*t);
}

List withoutSource(const IDObject* owner)
{
    List out;
    if (!owner) return out;
    for (const auto& child : owner->aggregates())
        if (leavesNoState(child.get())) out.push_back(static_cast<ITransition*>(child.get()));
    return out;
}

ITransition* findTransitionCounterpart(ITransition* t, const List& own, const List& other)
{
    if (!t) return nullptr;
    const List sameTrigger = byTrigger(t, other);
    if (sameTrigger.empty()) {
        const List sameTarget = byTargetName(t, other);
        // No trigger matches, so the target name has to be unique in both lists before it is
        // enough for a pair.
        if (sameTarget.size() == 1) return byTargetName(t, own).size() == 1 ? nameOrFirst(t, sameTarget) : nullptr;
        // Several candidates lead to a state of that name, and only an equal id may then decide.
        if (sameTarget.size() > 1) return byId(t, sameTarget);
        return nullptr;
    }
    if (sameTrigger.size() == 1) return confirmTransitionCounterpart(t, own, sameTrigger);
    // Several candidates share the trigger, so the guard narrows them; among equal guards the name
    // decides, then the order.
    const List sameGuard = byGuard(t, sameTrigger);
    if (!sameGuard.empty()) return nameOrFirst(t, sameGuard);
    return byTargetName(t, sameTrigger).size() == 1 ? confirmTransitionCounterpart(t, own, sameTrigger) : nullptr;
}

ITransition* confirmTransitionCounterpart(ITransition* t, const List& own, const List& candidates)
{
    const List ownTrigger = byTrigger(t, own);
    if (ownTrigger.empty()) return nullptr;
    // t is the only one with this trigger, so nothing on its own side competes for the pick.
    if (ownTrigger.size() == 1) return nameOrFirst(t, candidates);
    ITransition* pick = nameOrFirst(t, candidates);
    if (!pick) return nullptr;
    const List ownGuard = byGuard(pick, ownTrigger);
    // Example: own holds t1 with guard a and t2 with guard b on one trigger, and the only
    // candidate has guard b. Asked for t1, the filter finds t2 and the answer is null; asked for
    // t2, it is the candidate.
    if (ownGuard.size() == 1) return ownGuard.front() == t ? pick : nullptr;
    if (ownGuard.size() > 1) return pick;
    // No transition of its own side has the pick's guard, so the target name must single out t
    // instead.
    const List ownTarget = byTargetName(pick, ownTrigger);
    return ownTarget.size() == 1 && ownTarget.front() == t ? pick : nullptr;
}
} // namespace ZVTransitionPairing

#pragma once
// Pairs the outgoing transitions of two matched states: by trigger, then guard, then the name
// of the target state, each candidate confirmed from the other side's point of view.
#include <vector>

class IDObject;
class ITransition;

namespace ZVTransitionPairing {
using List = std::vector<ITransition*>;

// The transition of other that pairs with t (one of own); null when none does.
ITransition* findTransitionCounterpart(ITransition* t, const List& own, const List& other);
// The pick from candidates when t is the transition own would pair with it; null otherwise.
ITransition* confirmTransitionCounterpart(ITransition* t, const List& own, const List& candidates);

// The filters, in the list's order. A transition without target state matches no target name.
List byTrigger(const ITransition* t, const List& list);
List byGuard(const ITransition* t, const List& list);
List byTargetName(const ITransition* t, const List& list);
// The first of list named as t, else the first of list; null for an empty list.
ITransition* nameOrFirst(const ITransition* t, const List& list);
ITransition* byId(const ITransition* t, const List& list);

// The transitions owner holds that leave no state (no source) and are no state's default
// transition: no state lists them, so their owner's node pairs them. Empty for a null owner.
List withoutSource(const IDObject* owner);
// Whether element is such a transition.
bool leavesNoState(const IDObject* element);
} // namespace ZVTransitionPairing

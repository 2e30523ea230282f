/*
 * Carries decisions about statechart elements into the merged copy of the chart. Three functions
 * work on one element at a time: they find its merged copy by id, write a node's values into it,
 * and hang it under the merged copy of its parent. reconcileEdges then works on the whole chart
 * and makes the references between states and transitions agree, so it has to run after the
 * elements are aggregated. It takes the transitions' own ends as the truth and derives the states'
 * edge lists from them.
 */
#include "gemdi/nodes/ZVStatechartMerge.h"

#include <algorithm>
#include <memory>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "gemdi/engine/manager/CZeltaVineManager.h"
#include "gemdi/engine/tree/IZVTreeNode.h"
#include "gemdi/nodes/ZVDiagramNodes.h"
#include "platform/repository/IProject.h"
#include "platform/repository/Metaclasses.h"
#include "platform/repository/PackedObject.h"
#include "platform/repository/QlCast.h"

namespace ZVStatechartMerge {
namespace {
// Depth-first search below owner, which must not be null and is not tested itself.
IDObject* findIn(IDObject* owner, const QlId& id)
{
    for (const auto& a : owner->aggregates()) {
        if (a->getID() == id) return a.get();
        if (IDObject* deeper = findIn(a.get(), id)) return deeper;
    }
    return nullptr;
}

// The id the first handle of a reference names; null without one.
// Whether a compared side has the transition of the id as some state's default transition: a
// default transition that no state names stays so in the merge.
bool isDefaultOnASide(const QlId& id)
{
    CZeltaVineManager* manager = CZeltaVineManager::getGlobal();
    // Without a manager there are no sides to ask, so the answer does not hold the caller back.
    if (!manager) return true;
    for (IProject* side : {manager->getLeftProject(), manager->getRightProject()}) {
        auto* t = qlCast<ITransition>(side ? side->findById(id) : nullptr);
        const auto* chart = t ? t->getOwnerByTypeRecursive<IStateChart>() : nullptr;
        if (!chart) continue;
        // Only states directly in the chart are looked at, and the match is by pointer, as t comes
        // from the same project as the chart.
        for (const auto& a : chart->aggregates())
            if (const auto* state = qlCast<IState>(a.get()); state && state->getDefaultTransition() == t) return true;
    }
    return false;
}

// The result points into the element's own reference list, so it must not be used after that
// reference is set anew.
const QlId* refId(const IDObject* element, std::string_view name)
{
    const std::vector<IHandle>* refs = element->findRefs(name);
    return refs && !refs->empty() ? &refs->front().getId() : nullptr;
}
} // namespace

IDObject* findCounterpart(IDObject* mergedStatechart, const IDObject* element)
{
    if (!element) return nullptr;
    if (mergedStatechart)
        if (IDObject* found = findIn(mergedStatechart, element->getID())) return found;
    return CZeltaVineManager::findGlobalMergedCounterpart(element);
}

IDObject* writeShownValues(IZVTreeNode& node, IDObject* counterpart)
{
    CZeltaVineManager* manager = CZeltaVineManager::getGlobal();
    if (!counterpart || !manager) return counterpart;
    // A round trip: the counterpart's graphic attributes are packed, the node puts its values into
    // that pack, and the pack is read back into the same object.
    std::unique_ptr<PackedObject> packed(counterpart->pack(manager->getMode(), 0, PackMode::GraphicAttributes));
    if (!packed) return counterpart;
    node.putAttributeValues(*packed);
    counterpart->PutAttributeNamesAndValues(*packed, manager->getMode());
    return counterpart;
}

void placeUnderMergedParent(IDObject* merged, IDObject* decided, IZVTreeNode* governing)
{
    auto* state = qlCast<ISCNode>(decided);
    // A decided element that is no ISCNode yields no parent, and merged then keeps the one it has.
    IDObject* parent = state ? state->getParent() : nullptr;
    if (!merged || !parent) return;
    if (IDObject* mergedParent = findInMergedDiagramCopy(governing, parent); qlIsA<ISCNode>(mergedParent))
        merged->setRef("parent", mergedParent);
}

void reconcileEdges(IDObject* statechart)
{
    auto* chart = qlCast<IStateChart>(statechart);
    if (!chart) return;
    std::vector<ISCNode*> states;
    std::vector<ITransition*> transitions;
    std::unordered_map<QlId, ISCNode*> stateById;
    std::unordered_map<QlId, ITransition*> transitionById;
    for (const auto& a : chart->aggregates()) {
        if (auto* s = qlCast<ISCNode>(a.get())) {
            states.push_back(s);
            stateById.emplace(s->getID(), s);
        } else if (auto* t = qlCast<ITransition>(a.get())) {
            transitions.push_back(t);
            transitionById.emplace(t->getID(), t);
        }
    }
    ISCNode* root = chart->getRootState();
    // Null stands both for a missing id and for an id that names no state of this chart.
    auto stateOf = [&](const QlId* id) -> ISCNode* {
        auto it = id ? stateById.find(*id) : stateById.end();
        return it == stateById.end() ? nullptr : it->second;
    };
    // A state without any parent reference is left alone, and root is passed over so that it can't
    // become its own parent.
    for (ISCNode* s : states)
        if (const QlId* parent = refId(s, "parent"); parent && root && s != root && !stateOf(parent))
            s->setRef("parent", root);

    struct Edges {
        const char* list;
        const char* end;
    };
    for (const Edges& e : {Edges{"outEdges", "itsSource"}, Edges{"inEdges", "itsTarget"}}) {
        // Groups the transitions by the state their own end reference names; one whose end is not
        // in the chart enters no list.
        std::unordered_map<const ISCNode*, std::vector<ITransition*>> byState;
        for (ITransition* t : transitions)
            if (ISCNode* s = stateOf(refId(t, e.end))) byState[s].push_back(t);
        for (ISCNode* s : states) {
            const std::vector<ITransition*>* mine = nullptr;
            if (auto it = byState.find(s); it != byState.end()) mine = &it->second;
            auto isMine = [&](const QlId& id) {
                auto t = transitionById.find(id);
                return mine && t != transitionById.end() && std::find(mine->begin(), mine->end(), t->second) != mine->end();
            };
            std::vector<IHandle> list;
            std::unordered_set<QlId> listed;
            // Kept entries come first, without duplicates or strangers. Example: the old list is
            // t2, t9, t2, t1 and the transitions here are t1, t2, t3; t9 and the second t2 drop
            // out, t3 is appended, giving t2, t1, t3.
            if (const std::vector<IHandle>* old = s->findRefs(e.list))
                for (const IHandle& h : *old)
                    if (isMine(h.getId()) && listed.insert(h.getId()).second) list.push_back(h);
            if (mine)
                for (ITransition* t : *mine)
                    if (listed.insert(t->getID()).second) list.push_back(IHandle(t));
            const std::vector<IHandle>* old = s->findRefs(e.list);
            // Written only on a real difference, and a state that had no list gets none just to
            // hold nothing.
            if (old ? *old != list : !list.empty()) s->setRefs(e.list, std::move(list));
        }
    }

    std::unordered_set<QlId> owned;   // default transitions some state has
    // Dangling defaults are cleared first, so that the next loop sees those states as free to take
    // one.
    for (ISCNode* s : states) {
        const QlId* id = refId(s, "defaultTransition");
        if (!id) continue;
        if (transitionById.count(*id))
            owned.insert(*id);
        else
            s->setRef("defaultTransition", nullptr);
    }
    for (ITransition* t : transitions) {
        if (!qlIsA<IDefaultDrvdTrans>(t) || owned.count(t->getID()) || !isDefaultOnASide(t->getID())) continue;
        ISCNode* target = stateOf(refId(t, "itsTarget"));
        // The state to own a default transition is the parent of its target, or root when that
        // parent is not in the chart.
        ISCNode* state = target ? stateOf(refId(target, "parent")) : nullptr;
        if (!state && target) state = root;
        // A default already set wins; of two candidates for one state, the first in aggregate
        // order gets it.
        if (state && !refId(state, "defaultTransition")) {
            state->setRef("defaultTransition", t);
            owned.insert(t->getID());
        }
    }
}
} // namespace ZVStatechartMerge

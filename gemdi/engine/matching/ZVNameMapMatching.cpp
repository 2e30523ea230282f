/*
 * Pairs the elements of the left, right and base name maps into a list of matches.
 * matchNameMapGroups goes through the maps group by group, and matchGroupNames pairs a group's
 * entries by name in a position table, where guidPass and baseByIdPass then join by GUID what the
 * names left apart. postProcessMatches finally joins or splits entries of the finished list by
 * tree node and display name. Matching uses the maps up: entries and groups that were taken are
 * removed, which keeps them from being matched twice and makes the order of the steps matter. The
 * left side goes first, and the right side then handles what remains.
 */
#include "gemdi/engine/matching/ZVNameMapMatching.h"

#include <algorithm>
#include <unordered_map>
#include <unordered_set>

#include "gemdi/engine/matching/CZVMapOfNames.h"
#include "gemdi/engine/matching/MapOfNames.h"
#include "gemdi/engine/matching/ZVMatchingEnvironment.h"
#include "gemdi/engine/support/ZVNameHash.h"
#include "gemdi/engine/support/ZVPositionTable.h"
#include "gemdi/engine/support/ZVScratchLease.h"
#include "platform/repository/Metaclasses.h"
#include "platform/repository/QlCast.h"

namespace {

// The base is not looked at: a match of left and base still counts as one-sided, here and in
// isRightOnly.
bool isLeftOnly(const SZVCmpNode& m) { return m.left.isValid() && !m.right.isValid(); }
bool isRightOnly(const SZVCmpNode& m) { return m.right.isValid() && !m.left.isValid(); }

// The GUID lookups below are not started for a transition, so it is paired by name or not at all.
bool isTransition(const IZVCmpObject& reference)
{
    return qlIsA<ITransition>(reference.getObject());
}

// Matches of one group by position.
using PositionTable = ZVPositionTable<SZVCmpNode>;

// The first entry still in group that stands for the same element as reference (by GUID).
ZVFoundName findSameId(MapOfNames* group, const IZVCmpObject& reference)
{
    IDObject* element = reference.getObject();
    if (!group || !element) return {};
    // The id index only proposes slots. An entry may have been taken from its slot since, so each
    // one is checked for an entry and for the same id.
    if (const std::vector<std::size_t>* slots = group->slotsWithId(element->getID()))
        for (std::size_t slot : *slots)
            if (ZVFoundName found = group->atSlot(slot); found && found.entry->object.hasSameId(reference))
                return found;
    return {};
}

// Pairs one-sided entries of opposite sides that carry the same GUID. An entry looks for
// its partner among the entries after it, so a joined pair keeps the earlier position.
void guidPass(PositionTable& table, MapOfNames* base)
{
    // The one-sided positions of one GUID on one side. next only moves forward, so a position is
    // tried at most once, whether it fitted or not.
    struct Candidates {
        std::vector<std::int64_t> positions;
        std::size_t next = 0;
    };
    // Pairs need one-sided entries on both sides.
    bool anyLeftOnly = false;
    bool anyRightOnly = false;
    table.forEach([&](std::int64_t, const SZVCmpNode& m) {
        anyLeftOnly = anyLeftOnly || isLeftOnly(m);
        anyRightOnly = anyRightOnly || isRightOnly(m);
    });
    if (!anyLeftOnly || !anyRightOnly) return;

    std::unordered_map<QlId, Candidates> leftOnly;
    std::unordered_map<QlId, Candidates> rightOnly;
    std::vector<std::int64_t> oneSided;
    table.forEach([&](std::int64_t position, const SZVCmpNode& m) {
        bool left = isLeftOnly(m);
        if (!left && !isRightOnly(m)) return;
        oneSided.push_back(position);
        if (IDObject* element = (left ? m.left : m.right).getObject())
            (left ? leftOnly : rightOnly)[element->getID()].positions.push_back(position);
    });

    // Example: a left-only entry at 2 and a right-only entry at 7 share a GUID. At 2 the candidate
    // 7 is found, its right side is copied to 2, and 7 is erased.
    for (std::int64_t position : oneSided) {
        SZVCmpNode* e1 = table.get(position);
        // A recorded position may be empty by now, because joining a pair erases its later entry.
        if (!e1) continue;
        bool left = isLeftOnly(*e1);
        if (!left && !isRightOnly(*e1)) continue;
        const IZVCmpObject& present = left ? e1->left : e1->right;
        IDObject* element = present.getObject();
        if (!element || qlCast<ITransition>(element)) continue;
        // A left-only entry searches the right-only candidates and the other way round, so two
        // entries of the same side are not joined.
        auto it = (left ? rightOnly : leftOnly).find(element->getID());
        if (it == (left ? rightOnly : leftOnly).end()) continue;

        Candidates& c = it->second;
        SZVCmpNode* e2 = nullptr;
        std::int64_t e2Position = 0;
        while (!e2 && c.next < c.positions.size()) {
            std::int64_t p = c.positions[c.next];
            // Only a later position qualifies, which keeps the joined pair at the earlier one.
            SZVCmpNode* candidate = p > position ? table.get(p) : nullptr;
            bool fits = candidate && (left ? isRightOnly(*candidate) : isLeftOnly(*candidate)) &&
                        present.hasSameId(left ? candidate->right : candidate->left);
            if (fits) {
                e2 = candidate;
                e2Position = p;
            }
            ++c.next;
        }
        if (!e2) continue;

        if (left)
            e1->right = e2->right;
        else
            e1->left = e2->left;
        // The entry's own base wins, then the base of its partner, and only then one found by
        // GUID. Only the last is still in the base group and has to be removed from it. Both sides
        // are filled by now, so e1->left can serve as the reference in either case.
        if (!e1->base.isValid()) {
            if (e2->base.isValid()) {
                e1->base = e2->base;
            } else if (ZVFoundName b = findSameId(base, e1->left)) {
                e1->base = b.entry->object;
                base->remove(b);
            }
        }
        // Erased last, because e2 points into the table and is read up to here.
        table.erase(e2Position);
    }
}

// The order-list path: one listed element of own's group, paired by name (or by GUID under
// the Default rule) with what remains of the other side's group of the same key.
void matchListedElement(MapOfNames* own, MapOfNames* other, MapOfNames* base, bool ownIsLeft,
                        const IHandle& element, SZVCmpNodeList& out)
{
    ZVFoundName found = own->findById(element.getId());
    // An element already paired has left its group, so a right order list passes over what the
    // left list took.
    if (!found) return;
    // The reference and the name are copied, so they do not depend on the group's entry during the
    // lookups and removals below.
    const IZVCmpObject mine = found.entry->object;
    const std::string name = *found.name;
    const ZVAliasMap* aliases = own->getAliasMap();

    ZVFoundName b = base ? base->findCounterpart(name, mine, aliases) : ZVFoundName{};
    ZVFoundName o = other ? other->findCounterpart(name, mine, aliases) : ZVFoundName{};
    if (!o && ZVMatchingEnvironment::isGuidMatchingOn() && !isTransition(mine)) {
        o = findSameId(other, mine);
        // The base is searched by GUID only after the other side was found that way, and a base
        // found by name is kept.
        if (o && !b) b = findSameId(base, mine);
    }
    IZVCmpObject none;
    const IZVCmpObject& theirs = o ? o.entry->object : none;
    const IZVCmpObject& baseObject = b ? b.entry->object : none;
    // A missing partner or base goes in as an invalid reference, which is what makes the match
    // one-sided.
    out.emplace_back(ownIsLeft ? mine : theirs, ownIsLeft ? theirs : mine, baseObject);

    // The removals must follow the append above: theirs and baseObject refer to entries inside the
    // groups.
    own->remove(found);
    if (o) other->remove(o);
    if (b && b.entry->object.isValid()) base->remove(b);
}

// The reference of a group's entry for a match: moved out of a plain group, which the matching
// consumes; copied from a merge-elements group, whose entries may be read again (each element
// stands under two names there).
IZVCmpObject matchedObject(MapOfNames& group, const ZVNameEntry& entry)
{
    // After takeObject the entry has given up its reference, so the caller must test the entry
    // before this call and remove it afterwards.
    return group.getAliasMap() ? IZVCmpObject(entry.object) : group.takeObject(entry);
}

// A one-sided entry without a base takes the base entry of its GUID that no other entry has:
// an element renamed on one side and deleted on the other is that base element, changed.
void baseByIdPass(PositionTable& table, MapOfNames* base)
{
    if (!base || base->getCount() == 0) return;
    bool wanted = false;
    table.forEach([&](std::int64_t, const SZVCmpNode& m) {
        wanted = wanted || (!m.base.isValid() && (isLeftOnly(m) || isRightOnly(m)));
    });
    if (!wanted) return;
    // A base entry found by name for a right entry stays in its group, so the group alone does not
    // show which base elements already belong to a match.
    std::unordered_set<const IDObject*> used;
    table.forEach([&](std::int64_t, const SZVCmpNode& m) {
        if (IDObject* b = m.base.getObject()) used.insert(b);
    });
    table.forEach([&](std::int64_t, SZVCmpNode& m) {
        if (m.base.isValid() || !(isLeftOnly(m) || isRightOnly(m))) return;
        const IZVCmpObject& present = isLeftOnly(m) ? m.left : m.right;
        IDObject* element = present.getObject();
        if (!element || qlCast<ITransition>(element)) return;
        // Example: base "X" is renamed to "Y" on the left and deleted on the right. "Y" finds no
        // base by name but finds "X" here, and the match becomes left "Y" with base "X".
        ZVFoundName b = findSameId(base, present);
        if (!b || used.count(b.entry->object.getObject())) return;
        m.base = matchedObject(*base, *b.entry);
        base->remove(b);
    });
}

MapOfNames* groupOf(CZVMapOfNames* map, std::string_view key) { return map ? map->getGroup(key) : nullptr; }

void matchOrderLists(CZVMapOfNames* left, CZVMapOfNames* right, CZVMapOfNames* base, SZVCmpNodeList& out,
                     const ZVHandleList* leftOrder, const ZVHandleList* rightOrder)
{
    auto walk = [&](const ZVHandleList* list, CZVMapOfNames* own, CZVMapOfNames* other, bool ownIsLeft) {
        if (!list || !own) return;
        for (const IHandle& h : *list) {
            // Listed handles that do not lead to an INObject are passed over and get no match from
            // the list.
            if (!qlCast<INObject>(h.getObject())) continue;
            std::string key = CZVMapOfNames::getGroupKey(IZVCmpObject(&h));
            if (MapOfNames* group = groupOf(own, key))
                matchListedElement(group, groupOf(other, key), groupOf(base, key), ownIsLeft, h, out);
        }
    };
    // The left list pairs first and removes its partners from the right groups, so the right list
    // adds only elements that are still unpaired.
    walk(leftOrder, left, right, true);
    walk(rightOrder, right, left, false);
}

} // namespace

void matchGroupNames(MapOfNames* left, MapOfNames* right, MapOfNames* base, SZVCmpNodeList& out,
                     const IHandle* element)
{
    // With an element given, only that one is matched and the rest of the groups stays as it is.
    // It is taken as a left element if there is a left group, otherwise as a right element without
    // a left partner. An id the group does not hold adds nothing.
    if (element) {
        if (left)
            matchListedElement(left, right, base, true, *element, out);
        else if (right)
            matchListedElement(right, nullptr, base, false, *element, out);
        return;
    }
    const bool byGuid = ZVMatchingEnvironment::isGuidMatchingOn();
    const std::size_t n = left ? left->slotCount() : 0;
    const std::size_t m = right ? right->slotCount() : 0;
    // A table kept between groups; a nested matching (none is expected) gets one of its own.
    ZVScratchLease<PositionTable, 1> scratch;
    PositionTable& table = *scratch;
    // Both sides share one table: a left entry keeps its position and a right entry is moved up by
    // n. With n = 3 the right entry at position 1 goes to 4, clear of the left entries.
    table.reset(n + m, std::max(n, m));

    // Plain groups find a name by its hash alone: it is computed once for both lookups.
    const bool plainBase = base && !base->getAliasMap();
    const bool plainRight = right && !right->getAliasMap();
    auto counterpart = [](MapOfNames* group, bool plain, const std::string& name, std::uint64_t hash,
                          const IZVCmpObject& object, const ZVAliasMap* aliases) {
        // A group with an alias map needs the object and the aliases to find a name, so it ignores
        // the hash, which may be 0 in that case.
        if (!group) return ZVFoundName{};
        return plain ? group->lookup(name, hash) : group->findCounterpart(name, object, aliases);
    };
    if (left) {
        const ZVAliasMap* aliases = left->getAliasMap();
        const std::string* name = nullptr;
        const ZVNameEntry* entry = nullptr;
        for (MapOfNames::Cursor c = left->first(); !left->atEnd(c);) {
            // The loop has no step of its own: getNextEntry moves the cursor, and a false answer
            // means there is no entry to use at this step.
            if (!left->getNextEntry(c, name, entry)) continue;
            const std::uint64_t hash = plainBase || plainRight ? zvNameHash(*name) : 0;
            ZVFoundName b = counterpart(base, plainBase, *name, hash, entry->object, aliases);
            ZVFoundName r = counterpart(right, plainRight, *name, hash, entry->object, aliases);
            // Matched entries leave their groups: their references move into the match.
            const bool baseTaken = b && b.entry->object.isValid();
            // baseTaken is worked out beforehand, because matchedObject may move the reference out
            // of the base entry and the test would then fail.
            table.put(entry->position,
                      SZVCmpNode(matchedObject(*left, *entry), r ? matchedObject(*right, *r.entry) : IZVCmpObject(),
                                 baseTaken ? matchedObject(*base, *b.entry)
                                           : b ? IZVCmpObject(b.entry->object) : IZVCmpObject()));
            // Without this removal a second left entry could take the same right entry, and the
            // loop over right would list it again as one-sided.
            if (r) right->remove(r);
            if (baseTaken) base->remove(b);
        }
    }
    if (right) {
        const ZVAliasMap* aliases = right->getAliasMap();
        const std::string* name = nullptr;
        const ZVNameEntry* entry = nullptr;
        for (MapOfNames::Cursor c = right->first(); !right->atEnd(c);) {
            if (!right->getNextEntry(c, name, entry)) continue;
            ZVFoundName b = counterpart(base, plainBase, *name, plainBase ? zvNameHash(*name) : 0, entry->object,
                                        aliases);
            // The base entry stays in its group: another right entry may find it too.
            table.put(entry->position + std::int64_t(n),
                      SZVCmpNode(IZVCmpObject(), matchedObject(*right, *entry),
                                 b ? IZVCmpObject(b.entry->object) : IZVCmpObject()));
        }
    }
    // Runs before baseByIdPass, so that a pair joined here takes the base of its GUID first.
    // baseByIdPass then serves only entries that are still one-sided, and it runs under every
    // matching rule.
    if (byGuid) guidPass(table, base);
    baseByIdPass(table, base);
    // Several groups append to out: grow geometrically, never to each group's exact need.
    if (const std::size_t need = out.size() + n + m; need > out.capacity())
        out.reserve(std::max(need, 2 * out.capacity()));
    // The matches are moved out, which leaves the table spent until the next reset.
    table.forEach([&](std::int64_t, SZVCmpNode& m) { out.push_back(std::move(m)); });
}

void matchNameMapGroups(CZVMapOfNames* left, CZVMapOfNames* right, CZVMapOfNames* base, SZVCmpNodeList& out,
                        bool firstGroupsOnly, const ZVHandleList* leftOrder, const ZVHandleList* rightOrder)
{
    // Listed elements come first in the output and leave their groups, so the matching below sees
    // only the remainder.
    if (leftOrder || rightOrder) matchOrderLists(left, right, base, out, leftOrder, rightOrder);
    if (firstGroupsOnly) {
        // Groups after the first are neither matched nor removed, and a missing map counts as a
        // missing group.
        matchGroupNames(left ? left->getFirstGroup() : nullptr, right ? right->getFirstGroup() : nullptr,
                        base ? base->getFirstGroup() : nullptr, out);
        return;
    }
    if (left)
        for (const CZVMapOfNames::Group& g : left->groups()) {
            if (!g.names) continue;
            // Each group is looked up once; a matched one leaves its map.
            const std::size_t r = right ? right->findGroup(g.key) : CZVMapOfNames::npos;
            const std::size_t b = base ? base->findGroup(g.key) : CZVMapOfNames::npos;
            // The groups are removed only after this call, which still works on their names.
            matchGroupNames(g.names, r != CZVMapOfNames::npos ? right->groups()[r].names : nullptr,
                            b != CZVMapOfNames::npos ? base->groups()[b].names : nullptr, out);
            if (r != CZVMapOfNames::npos) right->removeGroupAt(r);
            if (b != CZVMapOfNames::npos) base->removeGroupAt(b);
        }
    // What is left in right had no left group of the same key. The base is only ever looked up
    // from one of the sides, so an element that exists in the base alone gives no match.
    if (right)
        for (const CZVMapOfNames::Group& g : right->groups())
            if (g.names) matchGroupNames(nullptr, g.names, groupOf(base, g.key), out);
}

void postProcessMatches(SZVCmpNodeList& matches, bool joinByNode)
{
    using ZVMatchingEnvironment::findNode;
    // Two matches that stand for the two sides of one tree node become one, whatever their names.
    // Longer lists are not searched for such pairs.
    if (joinByNode && matches.size() == 2) {
        SZVCmpNode& first = matches[0];
        SZVCmpNode& second = matches[1];
        // Finds the left-only match in either order; null if the two are not one of each side.
        const SZVCmpNode* l = isLeftOnly(first) && isRightOnly(second)   ? &first
                              : isRightOnly(first) && isLeftOnly(second) ? &second
                                                                         : nullptr;
        if (l) {
            const SZVCmpNode* r = l == &first ? &second : &first;
            IZVTreeNode* node = findNode(l->left);
            // The null test keeps two elements without a node from counting as equal.
            if (node && node == findNode(r->right)) {
                if (first.left.isValid())
                    first.right = second.right;
                else
                    first.left = second.left;
                // The joined match stays in first, and its own base has priority over that of
                // second.
                if (!first.base.isValid()) first.base = second.base;
                matches.pop_back();
            }
        }
    }

    const bool handleBased = isHandleBasedMatchingAllowed();
    // Matches that stay move up in place; split halves go after them.
    SZVCmpNodeList split;
    std::size_t kept = 0;
    for (std::size_t i = 0; i < matches.size(); ++i) {
        SZVCmpNode& m = matches[i];
        bool apart = false;
        if (m.hasBothSides()) {
            if (handleBased) {
                // An unresolved reference is trusted as a partner only if the display name or the
                // id agrees; a pair that differs in both is split.
                if (m.left.isUnresolved() || m.right.isUnresolved())
                    apart = m.left.getDisplayName() != m.right.getDisplayName() && !m.left.hasSameId(m.right);
                if (!apart && joinByNode) apart = findNode(m.left) != findNode(m.right);
            } else {
                // Here both sides have to be resolved before they are compared. If either cannot
                // be, the pair stays together.
                IDObject* l = m.left.resolveObject(nullptr);
                IDObject* r = m.right.resolveObject(nullptr);
                if (l && r) {
                    // Unlike the handle-based branch, this one asks only for the display name: an
                    // equal id does not hold the pair together.
                    if (l->isUR() || r->isUR()) apart = m.left.getDisplayName() != m.right.getDisplayName();
                    if (!apart && joinByNode) apart = findNode(m.left) != findNode(m.right);
                }
            }
        }
        if (!apart) {
            // The index test avoids moving a match onto itself while nothing has been split yet.
            if (kept != i) matches[kept] = std::move(m);
            ++kept;
            continue;
        }
        IZVCmpObject none;
        // The base goes with the half that lies in its own tree node, and the left half is asked
        // first. If neither half does, or the base has no node, both halves go on without a base.
        IZVTreeNode* baseNode = m.base.isValid() ? findNode(m.base) : nullptr;
        IZVTreeNode* leftNode = baseNode ? findNode(m.left) : nullptr;
        IZVTreeNode* rightNode = baseNode && baseNode != leftNode ? findNode(m.right) : nullptr;
        bool baseLeft = baseNode && baseNode == leftNode;
        bool baseRight = !baseLeft && baseNode && baseNode == rightNode;
        split.emplace_back(m.left, none, baseLeft ? m.base : none);
        split.emplace_back(none, m.right, baseRight ? m.base : none);
    }
    // Example: of the matches 0, 1 and 2, number 1 is split. Match 2 has moved to index 1 and kept
    // is 2, so the old tail is cut at 2 and the halves become entries 2 and 3.
    matches.erase(matches.begin() + std::ptrdiff_t(kept), matches.end());
    for (SZVCmpNode& m : split) matches.push_back(std::move(m));
}

SZVCmpNodeList matchNameMaps(CZVMapOfNames* left, CZVMapOfNames* right, CZVMapOfNames* base, bool joinByNode,
                             bool firstGroupsOnly, const ZVHandleList* leftOrder, const ZVHandleList* rightOrder)
{
    SZVCmpNodeList out;
    matchNameMapGroups(left, right, base, out, firstGroupsOnly, leftOrder, rightOrder);
    // Runs once over the matches of all groups together, so the two entries it joins may come from
    // different groups.
    postProcessMatches(out, joinByNode);
    return out;
}

SZVCmpNodeList matchNameMapsOneSided(CZVMapOfNames* map, int side, CZVMapOfNames* base, bool joinByNode,
                                     bool firstGroupsOnly)
{
    // Side 0 means left and any other value means right. With only one side filled,
    // postProcessMatches finds nothing to join or split.
    if (side == 0) return matchNameMaps(map, nullptr, base, joinByNode, firstGroupsOnly);
    return matchNameMaps(nullptr, map, base, joinByNode, firstGroupsOnly);
}

#include "gemdi/engine/matching/ZVChildMatching.h"

#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "gemdi/engine/matching/CZVMapOfNames.h"
#include "gemdi/engine/manager/CZVProjectSwitchGuard.h"
#include "gemdi/engine/tree/IZVCmpObject.h"
#include "gemdi/engine/compare/PackedObjectHolder.h"
#include "gemdi/engine/matching/ZVNameMapMatching.h"
#include "gemdi/engine/matching/ZVMatchingEnvironment.h"
#include "gemdi/engine/matching/ZVNameMaps.h"
#include "gemdi/engine/support/ZVScratchLease.h"
#include "platform/repository/Metaclasses.h"
#include "platform/repository/IHandle.h"
#include "platform/repository/PackedObject.h"
#include "platform/repository/QlCast.h"

std::vector<SZVCmpNode> ZVChildMatching::matchAggregates(IDObject* left, IDObject* right, IDObject* base)
{
    PackedObjectHolder b(base, PackMode::Children);
    if (!left || !right) {
        IDObject* present = left ? left : right;
        if (!present) return {};
        PackedObjectHolder element(present, PackMode::Children);
        return matchPackedAggregatesOneSided(element, left ? 0 : 1, b, false);
    }
    PackedObjectHolder l(left, PackMode::Children);
    PackedObjectHolder r(right, PackMode::Children);
    return matchPackedAggregates(l, r, b, false);
}

namespace {
// The side's map, read with the side's project active; null without a list.
CZVMapOfNames* sideMap(std::optional<CZVMapOfNames>& map, const std::vector<IHandle>* handles, IProject* project,
                       std::vector<IHandle>* resolved)
{
    if (!handles) return nullptr;
    CZVProjectSwitchGuard guard(project);
    addHandlesToNameMap(*handles, project, resolved, map.emplace());
    return &*map;
}
} // namespace

namespace {
// The entry a list of at most one value gives its side's name map, read as the map would
// read it (with the side's project active); the name only when a match asks for it.
class SingleValue {
public:
    SingleValue(const std::vector<IHandle>* list, IProject* project, std::string& name)
        : m_project(project), m_buffer(name)
    {
        if (!list || list->empty()) return;
        const IHandle& h = list->front();
        CZVProjectSwitchGuard guard(project);
        m_element = h.getObject();
        if (m_element || (isHandleBasedMatchingAllowed() && !h.isEmpty())) m_handle = &h;
    }
    SingleValue(const SingleValue&) = delete;
    SingleValue& operator=(const SingleValue&) = delete;

    bool present() const { return m_handle != nullptr; }
    // The element the group key is read from; null for the handle-based group.
    const IDObject* element() const { return m_element; }
    IZVCmpObject reference() const { return IZVCmpObject(m_handle); }
    std::string_view name()
    {
        if (m_named) return m_name;
        m_named = true;
        CZVProjectSwitchGuard guard(m_project);
        if (m_element) {
            m_name = IZVCmpObject::displayNameOf(m_element, m_buffer);
        } else {
            m_buffer = m_handle->handle2StringAsIs();
            m_name = m_buffer;
        }
        return m_name;
    }

private:
    IProject* m_project;
    std::string& m_buffer;
    const IHandle* m_handle = nullptr;
    IDObject* m_element = nullptr;
    std::string_view m_name;
    bool m_named = false;
};

bool sameName(SingleValue* a, SingleValue* b) { return a && b && a->name() == b->name(); }

// Whether both are there and their maps would put them under one group key.
bool sameKey(const SingleValue* a, const SingleValue* b)
{
    if (!a || !b) return false;
    const IDObject* x = a->element();
    const IDObject* y = b->element();
    if (x && y) return CZVMapOfNames::sameGroupKey(*x, *y);
    if (!x && !y) return true;
    ZVScratchLease<std::string, 1> key;
    CZVMapOfNames::groupKeyOf(x ? *x : *y, *key);
    return *key == CZVMapOfNames::HandleBasedGroup;
}

// The matches of one group whose sides hold one entry or none: pairing by name, then by GUID
// under the Default rule, in the order of the groups' positions.
void matchSingleValues(SingleValue* left, SingleValue* right, SingleValue* base, std::vector<SZVCmpNode>& out)
{
    const IZVCmpObject none;
    bool baseTaken = false;
    bool rightTaken = false;
    std::optional<SZVCmpNode> first;
    std::optional<SZVCmpNode> second;
    if (left) {
        baseTaken = sameName(base, left);
        rightTaken = sameName(right, left);
        first.emplace(left->reference(), rightTaken ? right->reference() : none, baseTaken ? base->reference() : none);
    }
    if (right && !rightTaken)
        second.emplace(none, right->reference(), !baseTaken && sameName(base, right) ? base->reference() : none);
    if (first && second && !first->right.isValid() && ZVMatchingEnvironment::isGuidMatchingOn()) {
        // A left-only entry takes the right-only one of its GUID, and a base of the GUID
        // when neither has one.
        IDObject* element = first->left.getObject();
        IDObject* partner = second->right.getObject();
        if (element && partner && !qlIsA<ITransition>(element) && element->getID() == partner->getID()) {
            first->right = second->right;
            if (!first->base.isValid()) {
                if (second->base.isValid()) {
                    first->base = second->base;
                } else if (base && !baseTaken) {
                    IZVCmpObject b = base->reference();
                    if (b.hasSameId(first->left)) first->base = b;
                }
            }
            second.reset();
        }
    }
    // A one-sided entry without a base takes the base of its GUID when no entry has it.
    if (base && !(first && first->base.isValid()) && !(second && second->base.isValid())) {
        for (std::optional<SZVCmpNode>* entry : {&first, &second}) {
            if (!*entry || (*entry)->hasBothSides()) continue;
            const IZVCmpObject& present = (*entry)->left.isValid() ? (*entry)->left : (*entry)->right;
            IDObject* element = present.getObject();
            IZVCmpObject b = base->reference();
            if (!element || qlIsA<ITransition>(element) || !b.hasSameId(present)) continue;
            (*entry)->base = std::move(b);
            break;
        }
    }
    if (first) out.push_back(std::move(*first));
    if (second) out.push_back(std::move(*second));
}

bool atMostOneValue(const std::vector<IHandle>* list) { return !list || list->size() <= 1; }

// The matching of reference values whose lists hold one value or none, without name maps:
// group by group as the maps would pair them.
std::vector<SZVCmpNode> matchSingleReferenceValues(const ZVChildMatching::ReferenceInput& input)
{
    struct Names {
        std::string side[3];
        bool recycle() { return true; }
    };
    ZVScratchLease<Names, 1> names;
    // The three sides' id lookups start together; a handle without a project resolves in its side's.
    const std::pair<const std::vector<IHandle>*, IProject*> sides[] = {
        {input.left, input.leftProject}, {input.right, input.rightProject}, {input.base, input.baseProject}};
    for (const auto& [list, project] : sides)
        if (list && !list->empty()) {
            const IHandle& h = list->front();
            if (IProject* resolvesIn = h.getProject() ? h.getProject() : project) resolvesIn->prefetchId(h.getId());
        }
    SingleValue l(input.left, input.leftProject, names->side[0]);
    SingleValue r(input.right, input.rightProject, names->side[1]);
    SingleValue b(input.base, input.baseProject, names->side[2]);
    SingleValue* left = l.present() ? &l : nullptr;
    SingleValue* right = r.present() ? &r : nullptr;
    SingleValue* base = b.present() ? &b : nullptr;
    // The names compared below are read on up to three sides: load the three chains at once.
    const IDObject* const targets[] = {l.element(), r.element(), b.element()};
    INObject::prefetchPathNames(targets, 3);
    std::vector<SZVCmpNode> out;
    out.reserve(2);
    if (input.singleValued) {
        // The first groups of the sides, whatever their keys.
        matchSingleValues(left, right, base, out);
    } else {
        SingleValue* rightOfLeft = sameKey(left, right) ? right : nullptr;
        SingleValue* baseOfLeft = sameKey(left, base) ? base : nullptr;
        if (left) matchSingleValues(left, rightOfLeft, baseOfLeft, out);
        if (right && !rightOfLeft)
            matchSingleValues(nullptr, right, !baseOfLeft && sameKey(right, base) ? base : nullptr, out);
    }
    postProcessMatches(out, /*joinByNode*/ true);
    return out;
}
} // namespace

std::vector<SZVCmpNode> ZVChildMatching::matchReferenceValues(const ReferenceInput& input)
{
    const bool contextValues = input.leftResolved || input.rightResolved;
    if (!contextValues && atMostOneValue(input.left) && atMostOneValue(input.right) && atMostOneValue(input.base) &&
        !CZVMapOfNames::hasMergeElementsGroups(ZVMatchingEnvironment::managerMode()))
        return matchSingleReferenceValues(input);
    return matchReferenceValuesByMaps(input);
}

std::vector<SZVCmpNode> ZVChildMatching::matchReferenceValuesByMaps(const ReferenceInput& input)
{
    std::optional<CZVMapOfNames> leftMap, rightMap, baseMap;
    CZVMapOfNames* left = sideMap(leftMap, input.left, input.leftProject, input.leftResolved);
    CZVMapOfNames* right = sideMap(rightMap, input.right, input.rightProject, input.rightResolved);
    CZVMapOfNames* base = sideMap(baseMap, input.base, input.baseProject, nullptr);
    const bool contextValues = input.leftResolved || input.rightResolved;
    return matchNameMaps(left, right, base, /*joinByNode*/ true, input.singleValued,
                         contextValues ? input.leftResolved : nullptr,
                         contextValues ? input.rightResolved : nullptr);
}

/*
 * Sorts named elements into groups by a key made from their metaclass and a few traits, each group
 * mapping names to references. Additions pass through insert(), which finds or creates the group
 * and settles name clashes according to the mode fixed at construction. Groups sit in a vector in
 * order of creation; a removed one leaves an empty slot behind, so positions held in the index and
 * in m_lastGroup stay valid.
 */
#include "gemdi/engine/CZVMapOfNames.h"

#include "gemdi/engine/IZVCmpObject.h"
#include "gemdi/engine/MapOfNamesForMergeElementsAPI.h"
#include "gemdi/engine/ZVMatchingEnvironment.h"
#include "gemdi/engine/ZVMatchingNames.h"
#include "gemdi/engine/ZVModelQueries.h"
#include "platform/repository/Metaclasses.h"
#include "platform/repository/QlCast.h"

namespace {
constexpr std::uint32_t RoundTripMode = 16;
constexpr std::uint32_t MergeElementsMode = 512;
// Up to this many groups a scan finds a key; past it the index is kept.
constexpr std::size_t ScannedGroups = 8;

// A key for a later element whose name is taken: name + ".:" + its GUID text (and a
// counter should the same element come twice), so that every element keeps an entry.
std::string derivedKey(const MapOfNames& group, const std::string& name, const IZVCmpObject& reference)
{
    // If one element with GUID text G is added three times as "a", its keys are "a", then "a.:G",
    // then "a.:G.:2".
    std::string key = name + ZVMatchingNames::Separator + referenceId(reference).getGuidStr();
    if (!group.lookup(key)) return key;
    for (std::size_t n = 2;; ++n) {
        std::string numbered = key + ZVMatchingNames::Separator + std::to_string(n);
        if (!group.lookup(numbered)) return numbered;
    }
}
} // namespace

CZVMapOfNames::CZVMapOfNames(std::uint32_t mode) : m_mode(mode) {}
CZVMapOfNames::CZVMapOfNames() : CZVMapOfNames(ZVMatchingEnvironment::managerMode()) {}
CZVMapOfNames::~CZVMapOfNames() = default;

void CZVMapOfNames::groupKeyOf(const IDObject& element, std::string& out)
{
    // assign() replaces what the buffer held, so m_keyBuffer can be reused from call to call. A
    // connector takes its type and returns early; other elements may collect both suffixes, giving
    // a key that ends in "::stub::UR".
    out.assign(element.metaClass().name);
    if (qlIsA<IConnector>(&element)) {
        out += "::";
        out += ZVModelQueries::connectorType(element);
        return;
    }
    if (auto* unit = qlCast<IUnit>(&element); unit && unit->isStub()) out += "::stub";
    if (element.isUR()) out += "::UR";
}

std::string CZVMapOfNames::getGroupKey(const IZVCmpObject& reference)
{
    std::string key;
    if (IDObject* element = reference.resolveObject(nullptr)) groupKeyOf(*element, key);
    return key;
}

void CZVMapOfNames::addElement(const std::string& name, const IZVCmpObject& reference)
{
    if (IDObject* element = reference.resolveObject(nullptr)) {
        groupKeyOf(*element, m_keyBuffer);
        // A reference that does not resolve is filed under its handle text instead of the name. If
        // handle matching is not allowed, or the reference is empty, nothing is added.
        addToGroup(m_keyBuffer, name, reference);
    } else if (isHandleBasedMatchingAllowed() && !reference.isEmpty()) {
        std::string handleText;
        reference.getHandleString(handleText);
        addToGroup(HandleBasedGroup, handleText, reference);
    }
}

void CZVMapOfNames::addResolved(IDObject* element, const std::string& name, IZVCmpObject&& reference)
{
    if (element) {
        groupKeyOf(*element, m_keyBuffer);
        insert(m_keyBuffer, name, std::move(reference));
    } else if (isHandleBasedMatchingAllowed() && !reference.isEmpty()) {
        std::string handleText;
        // The handle text must be read before the reference is moved away.
        reference.getHandleString(handleText);
        insert(HandleBasedGroup, handleText, std::move(reference));
    }
}

std::size_t CZVMapOfNames::indexOfGroup(std::string_view key) const
{
    // The count includes emptied slots, so once the ninth slot exists lookups stay with the index
    // even after removals. The scan has to skip emptied slots itself, while removeGroup() takes
    // them out of the index.
    if (m_groups.size() <= ScannedGroups) {
        for (std::size_t i = 0; i < m_groups.size(); ++i)
            if (m_groups[i].names && m_groups[i].key == key) return i;
        return npos;
    }
    auto it = m_index.find(key);
    return it == m_index.end() ? npos : it->second;
}

MapOfNames& CZVMapOfNames::groupFor(const std::string& key)
{
    // Siblings come in runs of one metaclass: try the group used last first.
    if (m_lastGroup < m_groups.size() && m_groups[m_lastGroup].names && m_groups[m_lastGroup].key == key)
        return *m_groups[m_lastGroup].names;
    if (std::size_t at = indexOfGroup(key); at != npos) {
        m_lastGroup = at;
        return *m_groups[at].names;
    }
    std::unique_ptr<MapOfNames> group;
    if (m_mode == MergeElementsMode)
        group = std::make_unique<MapOfNamesForMergeElementsAPI>();
    else
        group = std::make_unique<MapOfNames>();
    m_lastGroup = m_groups.size();
    m_groups.push_back(Group{key, std::move(group)});
    ++m_liveGroups;
    if (m_groups.size() > ScannedGroups) {
        // The ninth group indexes every live group at once, itself included; the tenth adds just
        // its own entry. Should removals empty the index, the next new group rebuilds it.
        if (m_index.empty()) {
            for (std::size_t i = 0; i < m_groups.size(); ++i)
                if (m_groups[i].names) m_index.emplace(m_groups[i].key, i);
        } else {
            m_index.emplace(key, m_lastGroup);
        }
    }
    return *m_groups.back().names;
}

void CZVMapOfNames::addToGroup(const std::string& key, const std::string& name, const IZVCmpObject& reference)
{
    insert(key, name, IZVCmpObject(reference));
}

void CZVMapOfNames::insert(const std::string& key, const std::string& name, IZVCmpObject&& reference)
{
    MapOfNames& group = groupFor(key);
    // Names ever added: unique even after removals.
    ZVNameEntry entry{std::move(reference), std::int64_t(group.slotCount())};
    // In these two modes a later element with a taken name is dropped.
    if (m_mode == RoundTripMode || m_mode == MergeElementsMode) {
        // The first element of a name wins.
        if (!group.findByName(name, nullptr, nullptr)) group.addName(name, entry);
        return;
    }
    // Plain groups in these modes.
    if (group.addIfAbsent(name, entry)) return;
    // The reference was moved into the entry above, so the GUID must come from entry.object.
    group.addName(derivedKey(group, name, entry.object), entry);
}

MapOfNames* CZVMapOfNames::getGroup(std::string_view key) const
{
    std::size_t at = indexOfGroup(key);
    return at == npos ? nullptr : m_groups[at].names.get();
}

MapOfNames* CZVMapOfNames::getFirstGroup() const
{
    // Slots are in order of creation, so this is the oldest group not removed.
    for (const Group& g : m_groups)
        if (g.names) return g.names.get();
    return nullptr;
}

void CZVMapOfNames::removeGroup(std::string_view key)
{
    std::size_t at = indexOfGroup(key);
    if (at == npos) return;
    // The slot keeps its key but loses its map; adding that key again opens a new slot at the end.
    m_groups[at].names.reset();
    --m_liveGroups;
    if (auto it = m_index.find(key); it != m_index.end()) m_index.erase(it);
}

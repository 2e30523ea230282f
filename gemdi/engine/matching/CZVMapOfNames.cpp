#include "gemdi/engine/matching/CZVMapOfNames.h"

#include <algorithm>

#include "gemdi/engine/tree/IZVCmpObject.h"
#include "gemdi/engine/matching/MapOfNamesForMergeElementsAPI.h"
#include "gemdi/engine/matching/ZVMatchingEnvironment.h"
#include "gemdi/engine/matching/ZVMatchingNames.h"
#include "gemdi/engine/manager/ZVModelQueries.h"
#include "gemdi/engine/support/ZVLastAnswers.h"
#include "platform/repository/Metaclasses.h"
#include "platform/repository/QlCast.h"

namespace {
constexpr std::uint32_t RoundTripMode = 16;
constexpr std::uint32_t MergeElementsMode = 512;
// Up to this many groups a scan finds a key; past it the index is kept.
constexpr std::size_t ScannedGroups = 8;

// Cleared group lists kept for the next maps: most maps have a few small groups, and a node's
// matching builds several maps. Larger ones are freed, so that what is kept stays small.
constexpr std::size_t PooledGroups = 32;
constexpr std::size_t PooledRecords = 128;

// A key for a later element whose name is taken: name + ".:" + its GUID text (and a
// counter should the same element come twice), so that every element keeps an entry.
std::string derivedKey(const MapOfNames& group, const std::string& name, const IZVCmpObject& reference)
{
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

// The groups past the count are spares, cleared already.
CZVMapOfNames::~CZVMapOfNames() { m_groups->used = m_groupCount; }

bool CZVMapOfNames::GroupList::recycle()
{
    if (list.empty()) return false;
    if (list.size() > PooledGroups) list.resize(PooledGroups);
    for (std::size_t i = 0; i < std::min(used, list.size()); ++i) {
        Group& g = list[i];
        g.names = nullptr;
        if (!g.storage) continue;
        if (g.mergeElements || g.storage->slotCount() > PooledRecords)
            g.storage.reset();
        else
            g.storage->clear();
    }
    return true;
}

bool CZVMapOfNames::hasMergeElementsGroups(std::uint32_t mode) { return mode == MergeElementsMode; }

namespace {
// The type tests a group key asks of a metaclass.
struct ClassTests {
    const MetaClass* of = nullptr;
    bool connector = false;
    bool unit = false;
};

[[gnu::always_inline]] inline ClassTests classTestsOf(const MetaClass& mc)
{
    // Siblings come in runs of one metaclass: its type tests are kept for the last one.
    return ZVLastAnswers<const MetaClass*, ClassTests, 1, ClassTests>::get(&mc, [&mc] {
        return ClassTests{&mc, mc.isA(IConnector::staticMetaClass()), mc.isA(IUnit::staticMetaClass())};
    });
}

// What an element's group key adds to its metaclass name, as bits (not for connectors,
// whose key reads an attribute).
std::uint8_t keyMarkOf(const IDObject& element, const ClassTests& tests)
{
    return std::uint8_t((element.isUR() ? 1 : 0) | (tests.unit && static_cast<const IUnit&>(element).isStub() ? 2 : 0));
}
} // namespace

void CZVMapOfNames::groupKeyOf(const IDObject& element, std::string& out)
{
    const MetaClass& mc = element.metaClass();
    const ClassTests tests = classTestsOf(mc);
    out.assign(mc.name);
    if (tests.connector) {
        out += "::";
        out += ZVModelQueries::connectorType(element);
        return;
    }
    if (tests.unit && static_cast<const IUnit&>(element).isStub()) out += "::stub";
    if (element.isUR()) out += "::UR";
}

bool CZVMapOfNames::sameGroupKey(const IDObject& a, const IDObject& b)
{
    const MetaClass& mc = a.metaClass();
    if (&mc == &b.metaClass()) {
        const ClassTests tests = classTestsOf(mc);
        if (!tests.connector) return keyMarkOf(a, tests) == keyMarkOf(b, tests);
    }
    struct Keys;
    ZVScratchLease<std::string, 2, Keys> keyA, keyB;
    groupKeyOf(a, *keyA);
    groupKeyOf(b, *keyB);
    return *keyA == *keyB;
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
        addToGroup(m_keyBuffer, name, reference);
    } else if (isHandleBasedMatchingAllowed() && !reference.isEmpty()) {
        std::string handleText;
        reference.getHandleString(handleText);
        addToGroup(HandleBasedGroup, handleText, reference);
    }
}

void CZVMapOfNames::addResolved(IDObject* element, std::string name, IZVCmpObject&& reference)
{
    if (element) {
        const MetaClass& mc = element->metaClass();
        const ClassTests tests = classTestsOf(mc);
        if (tests.connector) {
            groupKeyOf(*element, m_keyBuffer);
            insert(m_keyBuffer, std::move(name), std::move(reference));
            return;
        }
        // An element of the metaclass and key mark of the last one goes to the same group.
        const std::uint8_t mark = keyMarkOf(*element, tests);
        if (&mc == m_lastClass && mark == m_lastMark && m_groups->list[m_lastGroup].names) {
            insertInto(*m_groups->list[m_lastGroup].names, std::move(name), std::move(reference));
            return;
        }
        groupKeyOf(*element, m_keyBuffer);
        insert(m_keyBuffer, std::move(name), std::move(reference));
        m_lastClass = &mc;
        m_lastMark = mark;
    } else if (isHandleBasedMatchingAllowed() && !reference.isEmpty()) {
        std::string handleText;
        reference.getHandleString(handleText);
        insert(HandleBasedGroup, std::move(handleText), std::move(reference));
    }
}

std::size_t CZVMapOfNames::indexOfGroup(std::string_view key) const
{
    if (m_groupCount <= ScannedGroups) {
        for (std::size_t i = 0; i < m_groupCount; ++i)
            if (m_groups->list[i].names && m_groups->list[i].key == key) return i;
        return npos;
    }
    auto it = m_index.find(key);
    return it == m_index.end() ? npos : it->second;
}

MapOfNames& CZVMapOfNames::groupFor(const std::string& key)
{
    // Siblings come in runs of one metaclass: try the group used last first.
    if (m_lastGroup < m_groupCount && m_groups->list[m_lastGroup].names && m_groups->list[m_lastGroup].key == key)
        return *m_groups->list[m_lastGroup].names;
    if (std::size_t at = indexOfGroup(key); at != npos) {
        m_lastGroup = at;
        return *m_groups->list[at].names;
    }
    return newGroup(key);
}

MapOfNames& CZVMapOfNames::newGroup(const std::string& key)
{
    if (m_groupCount == m_groups->list.size()) m_groups->list.emplace_back();
    Group& g = m_groups->list[m_groupCount];
    const bool mergeElements = m_mode == MergeElementsMode;
    if (!g.storage || g.mergeElements != mergeElements) {
        if (mergeElements)
            g.storage = std::make_unique<MapOfNamesForMergeElementsAPI>();
        else
            g.storage = std::make_unique<MapOfNames>();
        g.mergeElements = mergeElements;
    }
    g.key = key;
    g.names = g.storage.get();
    m_lastGroup = m_groupCount++;
    ++m_liveGroups;
    if (m_groupCount > ScannedGroups) {
        if (m_index.empty()) {
            for (std::size_t i = 0; i < m_groupCount; ++i)
                if (m_groups->list[i].names) m_index.emplace(m_groups->list[i].key, i);
        } else {
            m_index.emplace(key, m_lastGroup);
        }
    }
    return *g.names;
}

void CZVMapOfNames::addToGroup(const std::string& key, const std::string& name, const IZVCmpObject& reference)
{
    insert(key, std::string(name), IZVCmpObject(reference));
}

void CZVMapOfNames::insert(const std::string& key, std::string name, IZVCmpObject&& reference)
{
    m_lastClass = nullptr;
    insertInto(groupFor(key), std::move(name), std::move(reference));
}

void CZVMapOfNames::insertInto(MapOfNames& group, std::string name, IZVCmpObject&& reference)
{
    // Names ever added: unique even after removals.
    ZVNameEntry entry{std::move(reference), std::int64_t(group.slotCount())};
    if (m_mode == RoundTripMode || m_mode == MergeElementsMode) {
        // The first element of a name wins.
        if (!group.findByName(name, nullptr, nullptr)) group.addName(name, entry);
        return;
    }
    // Plain groups in these modes.
    if (group.addIfAbsent(std::move(name), entry)) return;
    group.addName(derivedKey(group, name, entry.object), entry);
}

MapOfNames* CZVMapOfNames::getGroup(std::string_view key) const
{
    std::size_t at = indexOfGroup(key);
    return at == npos ? nullptr : m_groups->list[at].names;
}

MapOfNames* CZVMapOfNames::getFirstGroup() const
{
    for (const Group& g : groups())
        if (g.names) return g.names;
    return nullptr;
}

void CZVMapOfNames::removeGroup(std::string_view key)
{
    if (std::size_t at = indexOfGroup(key); at != npos) removeGroupAt(at);
}

void CZVMapOfNames::removeGroupAt(std::size_t at)
{
    if (at >= m_groupCount || !m_groups->list[at].names) return;
    m_groups->list[at].names = nullptr;
    --m_liveGroups;
    if (!m_index.empty())
        if (auto it = m_index.find(std::string_view(m_groups->list[at].key)); it != m_index.end()) m_index.erase(it);
}

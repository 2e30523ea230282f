#include "gemdi/engine/CZVMapOfNames.h"

#include "gemdi/engine/ZVKind.h"
#include "gemdi/engine/IZVCmpObject.h"
#include "gemdi/engine/MapOfNamesForMergeElementsAPI.h"
#include "gemdi/engine/ZVMatchingEnvironment.h"
#include "gemdi/engine/ZVMatchingNames.h"
#include "gemdi/engine/ZVModelQueries.h"
#include "platform/repository/Metaclasses.h"

namespace {
constexpr std::uint32_t RoundTripMode = 16;
constexpr std::uint32_t MergeElementsMode = 512;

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
CZVMapOfNames::~CZVMapOfNames() = default;

void CZVMapOfNames::groupKeyOf(const IDObject& element, std::string& out)
{
    out.assign(element.metaClass().name);
    if (isKind<IConnector>(&element)) {
        out += "::";
        out += ZVModelQueries::connectorType(element);
        return;
    }
    if (auto* unit = asKind<IUnit>(&element); unit && unit->isStub()) out += "::stub";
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
        addToGroup(m_keyBuffer, name, reference);
    } else if (isHandleBasedMatchingAllowed() && !reference.isEmpty()) {
        std::string handleText;
        reference.getHandleString(handleText);
        addToGroup(HandleBasedGroup, handleText, reference);
    }
}

MapOfNames& CZVMapOfNames::groupFor(const std::string& key)
{
    // Siblings come in runs of one metaclass: try the group used last first.
    if (m_lastGroup < m_groups.size() && m_groups[m_lastGroup].names && m_groups[m_lastGroup].key == key)
        return *m_groups[m_lastGroup].names;
    auto it = m_index.find(key);
    if (it != m_index.end()) {
        m_lastGroup = it->second;
        return *m_groups[it->second].names;
    }
    std::unique_ptr<MapOfNames> group;
    if (m_mode == MergeElementsMode)
        group = std::make_unique<MapOfNamesForMergeElementsAPI>();
    else
        group = std::make_unique<MapOfNames>();
    m_lastGroup = m_groups.size();
    m_index.emplace(key, m_groups.size());
    m_groups.push_back(Group{key, std::move(group)});
    return *m_groups.back().names;
}

void CZVMapOfNames::addToGroup(const std::string& key, const std::string& name, const IZVCmpObject& reference)
{
    MapOfNames& group = groupFor(key);
    // Names ever added: unique even after removals.
    auto position = std::int64_t(group.slotCount());
    if (m_mode == RoundTripMode || m_mode == MergeElementsMode) {
        // The first element of a name wins.
        if (!group.findByName(name, nullptr, nullptr)) group.addName(name, ZVNameEntry{reference, position});
        return;
    }
    if (group.lookup(name))
        group.addName(derivedKey(group, name, reference), ZVNameEntry{reference, position});
    else
        group.addName(name, ZVNameEntry{reference, position});
}

MapOfNames* CZVMapOfNames::getGroup(std::string_view key) const
{
    auto it = m_index.find(std::string(key));
    return it == m_index.end() ? nullptr : m_groups[it->second].names.get();
}

MapOfNames* CZVMapOfNames::getFirstGroup() const
{
    for (const Group& g : m_groups)
        if (g.names) return g.names.get();
    return nullptr;
}

void CZVMapOfNames::removeGroup(std::string_view key)
{
    auto it = m_index.find(std::string(key));
    if (it == m_index.end()) return;
    m_groups[it->second].names.reset();
    m_index.erase(it);
}

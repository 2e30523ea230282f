/*
 * Keeps names and entries in a record vector that grows at the end, and finds them by a scan in a
 * small group or through a table of record numbers in a larger one. An add looks for a live record
 * first and appends only when none holds the name. A removal only marks the record, so slot
 * numbers, order and cursors stay usable. The id index is built at the first lookup by id and
 * dropped when a name is stored or the group is cleared, so it may still list removed records,
 * which its reader has to skip.
 */
#include "gemdi/engine/matching/MapOfNames.h"

#include <algorithm>

#include "gemdi/engine/support/ZVNameHash.h"
#include "platform/repository/IDObject.h"

QlId referenceId(const IZVCmpObject& reference)
{
    if (IDObject* element = reference.getObject()) return element->getID();
    if (const IHandle* handle = reference.handle()) return handle->getId();
    // A reference with neither gives a null id, and slotsWithId leaves such records out of its
    // index.
    return QlId();
}

namespace {
std::uint64_t hashOf(std::string_view name) { return zvNameHash(name); }

// Groups of up to this many records are searched by a scan, without a slot table.
constexpr std::size_t SmallGroup = 8;
// Records reserved at the first add.
constexpr std::size_t FirstRecords = 4;
} // namespace

MapOfNames::MapOfNames() = default;
MapOfNames::~MapOfNames() = default;

void MapOfNames::reserve(std::size_t n)
{
    m_records.reserve(n);
    // n = 8 returns here and keeps the scan, while n = 9 builds a table unless one with at least
    // 18 slots exists.
    if (n <= SmallGroup || m_slots.size() >= 2 * n) return;
    m_slots.assign(RecordTable::halfFullSize(n));
    // The stored hashes refill the table, so no name is hashed again. Removed records get a slot
    // too, as insertRecord counts them when it checks the size.
    for (std::uint32_t i = 0; i < m_records.size(); ++i) m_slots[m_slots.freeSlot(m_records[i].hash)] = {i};
}

// The ninth add to a group without a table asks for max(8, 16) = 16, which is above SmallGroup and
// so builds the table.
void MapOfNames::grow() { reserve(std::max<std::size_t>(8, m_records.size() * 2)); }

std::size_t MapOfNames::find(std::string_view name, std::uint64_t hash) const
{
    // A removed record never matches, so a name added again after its removal gets a new record at
    // the end.
    auto matches = [&](const Record& r) { return !r.removed && r.hash == hash && r.name == name; };
    if (m_slots.empty()) {
        for (std::size_t i = 0; i < m_records.size(); ++i)
            if (matches(m_records[i])) return i;
        return std::size_t(-1);
    }
    const std::size_t at = m_slots.find(hash, [&](RecordSlot s) { return matches(m_records[s.record]); });
    return at == RecordTable::npos ? std::size_t(-1) : m_slots[at].record;
}

MapOfNames::Cursor MapOfNames::skipRemoved(Cursor cursor) const
{
    while (cursor < m_records.size() && m_records[cursor].removed) ++cursor;
    return cursor;
}

bool MapOfNames::getNextEntry(Cursor& cursor, const std::string*& name, const ZVNameEntry*& entry)
{
    cursor = skipRemoved(cursor);
    const Record& r = m_records[cursor];
    // Both pointers reach into m_records and hold only until an add moves the records or clear()
    // drops them.
    name = &r.name;
    entry = &r.entry;
    cursor = skipRemoved(cursor + 1);
    return true;
}

void MapOfNames::addName(const std::string& name, const ZVNameEntry& entry)
{
    // Dropped even when the name exists, since the replacing entry may carry another id.
    if (m_byIdBuilt) {
        m_byIdBuilt = false;
        m_byId.clear();
    }
    const std::uint64_t hash = hashOf(name);
    if (std::size_t at = find(name, hash); at != std::size_t(-1)) {
        m_records[at].entry = entry;
        return;
    }
    insertRecord(std::string(name), hash, ZVNameEntry(entry));
}

bool MapOfNames::addIfAbsent(std::string&& name, ZVNameEntry& entry)
{
    const std::uint64_t hash = hashOf(name);
    if (find(name, hash) != std::size_t(-1)) return false;
    if (m_byIdBuilt) {
        m_byIdBuilt = false;
        m_byId.clear();
    }
    insertRecord(std::move(name), hash, std::move(entry));
    return true;
}

void MapOfNames::clear()
{
    m_records.clear();
    m_slots.release();
    m_live = 0;
    if (m_byIdBuilt) {
        m_byIdBuilt = false;
        m_byId.clear();
    }
}

void MapOfNames::insertRecord(std::string&& name, std::uint64_t hash, ZVNameEntry&& entry)
{
    // Every record of a large group keeps a slot, so the table grows with the records.
    const std::size_t records = m_records.size() + 1;
    // Removed records count here. A table of 32 slots takes 16 records, and the 17th makes it
    // grow.
    if (m_slots.empty() ? records > SmallGroup : 2 * records > m_slots.size())
        grow();
    else if (m_records.capacity() == 0)
        m_records.reserve(FirstRecords);
    // The slot gets the number the record is about to have. This must follow grow(), which refills
    // the table from the records already stored.
    if (!m_slots.empty()) m_slots[m_slots.freeSlot(hash)] = {std::uint32_t(m_records.size())};
    m_records.push_back(Record{std::move(name), hash, false, std::move(entry)});
    ++m_live;
}

ZVFoundName MapOfNames::lookup(std::string_view name) const { return lookup(name, hashOf(name)); }

ZVFoundName MapOfNames::lookup(std::string_view name, std::uint64_t hash) const
{
    std::size_t at = find(name, hash);
    if (at == std::size_t(-1)) return {};
    return {&m_records[at].name, &m_records[at].entry, at};
}

ZVFoundName MapOfNames::findByName(std::string_view name, const IDObject*, const ZVAliasMap*)
{
    return lookup(name);
}

ZVFoundName MapOfNames::findCounterpart(std::string_view name, const IZVCmpObject&, const ZVAliasMap*)
{
    return lookup(name);
}

bool MapOfNames::removeName(std::string_view name)
{
    std::size_t at = find(name, hashOf(name));
    if (at == std::size_t(-1)) return false;
    m_records[at].removed = true;
    --m_live;
    return true;
}

void MapOfNames::remove(const ZVFoundName& found)
{
    // The address test rejects a find whose slot number fits but whose entry is not this record's,
    // such as one from another group.
    if (!found || found.slot >= m_records.size() || &m_records[found.slot].entry != found.entry) return;
    if (m_records[found.slot].removed) return;
    m_records[found.slot].removed = true;
    --m_live;
}

ZVFoundName MapOfNames::atSlot(std::size_t slot) const
{
    if (slot >= m_records.size() || m_records[slot].removed) return {};
    return {&m_records[slot].name, &m_records[slot].entry, slot};
}

const std::vector<std::size_t>* MapOfNames::slotsWithId(const QlId& id)
{
    if (!m_byIdBuilt) {
        m_byIdBuilt = true;
        m_byId.reserve(m_records.size());
        // Record numbers are pushed in ascending order, which lets findById return the earliest
        // live entry.
        for (std::size_t i = 0; i < m_records.size(); ++i)
            if (QlId rid = referenceId(m_records[i].entry.object); !rid.isNull()) m_byId[rid].push_back(i);
    }
    auto it = m_byId.find(id);
    return it == m_byId.end() ? nullptr : &it->second;
}

ZVFoundName MapOfNames::findById(const QlId& id)
{
    // atSlot gives nothing for a removed record, so the loop goes on to the next one with the same
    // id.
    if (const std::vector<std::size_t>* slots = slotsWithId(id))
        for (std::size_t slot : *slots)
            if (ZVFoundName found = atSlot(slot)) return found;
    return {};
}

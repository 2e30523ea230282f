/*
 * Keeps named entries in insertion order and finds them by name or by the id of their object.
 * Entries live in numbered slots of m_records, while m_index maps a name to its slot and owns the
 * text that the record's name pointer refers to. Removal only nulls that pointer, so slot numbers
 * stay valid for cursors and for the id index, which is built on the first search by id.
 */
#include "gemdi/engine/MapOfNames.h"

#include "platform/repository/IDObject.h"

QlId referenceId(const IZVCmpObject& reference)
{
    if (IDObject* element = reference.getObject()) return element->getID();
    if (const IHandle* handle = reference.handle()) return handle->getId();
    return QlId();
}

MapOfNames::MapOfNames() = default;
MapOfNames::~MapOfNames() = default;

void MapOfNames::reserve(std::size_t n)
{
    m_records.reserve(n);
    m_index.reserve(n);
}

MapOfNames::Cursor MapOfNames::skipRemoved(Cursor cursor) const
{
    while (cursor < m_records.size() && !m_records[cursor].name) ++cursor;
    return cursor;
}

// At least one live record must remain at or after cursor, since the slot is read without a range
// check. Afterwards cursor rests on the next live record, or on m_records.size() at the end.
bool MapOfNames::getNextEntry(Cursor& cursor, const std::string*& name, const ZVNameEntry*& entry)
{
    cursor = skipRemoved(cursor);
    const Record& r = m_records[cursor];
    name = r.name;
    entry = &r.entry;
    cursor = skipRemoved(cursor + 1);
    return true;
}

void MapOfNames::addName(const std::string& name, const ZVNameEntry& entry)
{
    // A new or replaced entry can bring another id, so the id index is dropped and rebuilt on
    // demand.
    m_byIdBuilt = false;
    m_byId.clear();
    if (auto it = m_index.find(std::string_view(name)); it != m_index.end()) {
        m_records[it->second].entry = entry;
        return;
    }
    auto [it, inserted] = m_index.emplace(name, m_records.size());
    m_records.push_back(Record{&it->first, entry});
}

ZVFoundName MapOfNames::lookup(std::string_view name) const
{
    auto it = m_index.find(name);
    if (it == m_index.end()) return {};
    return {&it->first, &m_records[it->second].entry};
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
    auto it = m_index.find(name);
    if (it == m_index.end()) return false;
    // Clear the pointer before the erase below destroys the text it refers to.
    m_records[it->second].name = nullptr;
    m_index.erase(it);
    return true;
}

ZVFoundName MapOfNames::atSlot(std::size_t slot) const
{
    if (slot >= m_records.size() || !m_records[slot].name) return {};
    return {m_records[slot].name, &m_records[slot].entry};
}

// Slots of removed names can be listed too, so callers must filter them through atSlot, as
// findById does. Null ids are not indexed.
const std::vector<std::size_t>* MapOfNames::slotsWithId(const QlId& id)
{
    if (!m_byIdBuilt) {
        m_byIdBuilt = true;
        m_byId.reserve(m_records.size());
        for (std::size_t i = 0; i < m_records.size(); ++i)
            if (QlId rid = referenceId(m_records[i].entry.object); !rid.isNull()) m_byId[rid].push_back(i);
    }
    auto it = m_byId.find(id);
    return it == m_byId.end() ? nullptr : &it->second;
}

ZVFoundName MapOfNames::findById(const QlId& id)
{
    if (const std::vector<std::size_t>* slots = slotsWithId(id))
        for (std::size_t slot : *slots)
            if (ZVFoundName found = atSlot(slot)) return found;
    return {};
}

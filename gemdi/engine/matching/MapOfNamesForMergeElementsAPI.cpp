/*
 * Stores an element that has a uuid under two keys, the uuid and its prefixed name, so that it can
 * be met by either. The cursor walk and the lookups made for an element note what they yield in
 * one shared set, so an element reached by one way is refused by the other.
 */
#include "gemdi/engine/matching/MapOfNamesForMergeElementsAPI.h"

#include "platform/repository/Metaclasses.h"
#include "platform/repository/QlCast.h"

std::string MapOfNamesForMergeElementsAPI::uuidOf(const IDObject* element)
{
    auto* named = qlCast<INObject>(element);
    ITag* tag = named ? named->getLocalTag(UuidTag) : nullptr;
    return tag ? tag->getValue() : std::string();
}

bool MapOfNamesForMergeElementsAPI::getNextEntry(Cursor& cursor, const std::string*& name, const ZVNameEntry*& entry)
{
    // Name, entry and cursor are set even when the answer is false, as for the second key of an
    // element already yielded.
    MapOfNames::getNextEntry(cursor, name, entry);
    IDObject* element = entry->object.resolveObject(nullptr);
    return element && m_handedOut.insert(element).second;
}

void MapOfNamesForMergeElementsAPI::addName(const std::string& name, const ZVNameEntry& entry)
{
    std::string uuid = uuidOf(entry.object.resolveObject(nullptr));
    if (uuid.empty()) {
        MapOfNames::addName(name, entry);
        return;
    }
    // With uuid "u1" and name "A" the keys are "u1" and "!UUID!:A", and the alias u1 -> A is kept
    // for the other side's lookups.
    MapOfNames::addName(uuid, entry);
    MapOfNames::addName(UuidPrefix + name, entry);
    if (uuid != name) m_aliases[uuid] = name;
}

ZVFoundName MapOfNamesForMergeElementsAPI::findByName(std::string_view name, const IDObject* element,
                                                      const ZVAliasMap* aliases)
{
    // Without an element nothing is marked as handed out.
    if (!element) return lookup(name);
    ZVFoundName found;
    std::string uuid = uuidOf(element);
    if (!uuid.empty()) {
        std::string_view bare = name;
        if (bare.starts_with(UuidPrefix)) bare.remove_prefix(std::string_view(UuidPrefix).size());
        found = lookup(uuid);
        // The bare name reaches entries stored without a uuid; the alias then tries the name the
        // other group has for this uuid.
        if (!found) found = lookup(bare);
        if (!found && aliases)
            if (auto it = aliases->find(uuid); it != aliases->end()) found = lookup(it->second);
    } else {
        found = lookup(name);
        // Reaches an entry that has a uuid and so is not stored under its plain name.
        if (!found) found = lookup(UuidPrefix + std::string(name));
    }
    // An element already handed out is not handed out again.
    if (found)
        if (IDObject* e = found.entry->object.resolveObject(nullptr); e && !m_handedOut.insert(e).second) return {};
    return found;
}

ZVFoundName MapOfNamesForMergeElementsAPI::findCounterpart(std::string_view name, const IZVCmpObject& counterpart,
                                                           const ZVAliasMap* aliases)
{
    return findByName(name, counterpart.resolveObject(nullptr), aliases);
}

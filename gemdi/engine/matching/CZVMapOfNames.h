#pragma once
// The name map of one side: the candidates for matching, sorted into groups by metaclass
// (the group key) and indexed by matching name inside a group. Groups are visited in the
// order in which they were created.
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "gemdi/engine/support/ZVScratchLease.h"

class IDObject;
class IZVCmpObject;
class MapOfNames;
struct MetaClass;

class CZVMapOfNames {
public:
    // The group of references that cannot be resolved; they are named by their handle text.
    static constexpr const char* HandleBasedGroup = "[(<{handle based}>)]";

    struct Group {
        std::string key;
        MapOfNames* names = nullptr;           // null once the group was removed
        std::unique_ptr<MapOfNames> storage;   // kept (cleared) for the next map that needs a group
        bool mergeElements = false;            // storage is a merge-elements group
    };

    // mode: the comparison manager's mode (decides the group class and duplicate handling).
    explicit CZVMapOfNames(std::uint32_t mode);
    // With the global manager's mode.
    CZVMapOfNames();
    virtual ~CZVMapOfNames();
    CZVMapOfNames(const CZVMapOfNames&) = delete;
    CZVMapOfNames& operator=(const CZVMapOfNames&) = delete;

    // Adds a resolvable reference under its group key; an unresolvable one under its handle
    // text in the handle-based group when handle-based matching is allowed; else nothing.
    virtual void addElement(const std::string& name, const IZVCmpObject& reference);
    virtual void addToGroup(const std::string& key, const std::string& name, const IZVCmpObject& reference);
    // addElement for a reference already resolved: element is what reference.resolveObject(nullptr)
    // gives. The name and the reference are moved into the map.
    void addResolved(IDObject* element, std::string name, IZVCmpObject&& reference);

    // Metaclass name, refined for connectors by their type and for stubs and unresolved
    // placeholders by "::stub" and "::UR"; empty when the reference does not resolve.
    static std::string getGroupKey(const IZVCmpObject& reference);
    // The group key of a loaded element, written into out.
    static void groupKeyOf(const IDObject& element, std::string& out);
    // Whether two loaded elements fall into one group.
    static bool sameGroupKey(const IDObject& a, const IDObject& b);
    // Whether maps of this mode keep merge-elements groups.
    static bool hasMergeElementsGroups(std::uint32_t mode);

    MapOfNames* getGroup(std::string_view key) const;
    MapOfNames* getFirstGroup() const;
    // The groups in creation order; removed ones have no names.
    std::span<const Group> groups() const { return {m_groups->list.data(), m_groupCount}; }
    // Removes and deletes the group.
    void removeGroup(std::string_view key);
    // The place of the live group of key among groups(); npos when there is none.
    static constexpr std::size_t npos = ~std::size_t(0);
    std::size_t findGroup(std::string_view key) const { return indexOfGroup(key); }
    // Removes the live group at a place findGroup gave.
    void removeGroupAt(std::size_t at);
    std::size_t getCount() const { return m_liveGroups; }
    std::uint32_t getMode() const { return m_mode; }

private:
    // Heterogeneous lookup: a string_view finds a key without a copy.
    struct KeyHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view key) const { return std::hash<std::string_view>()(key); }
    };
    MapOfNames& groupFor(const std::string& key);
    MapOfNames& newGroup(const std::string& key);
    // The live group of key; npos when there is none.
    std::size_t indexOfGroup(std::string_view key) const;
    // name moves in when it is stored under itself; else it names the derived key.
    void insert(const std::string& key, std::string name, IZVCmpObject&& reference);
    void insertInto(MapOfNames& group, std::string name, IZVCmpObject&& reference);

    std::uint32_t m_mode;
    std::string m_keyBuffer;          // reused for every element added
    std::size_t m_lastGroup = npos;
    // The metaclass and key mark of the element added last, while its key is m_lastGroup's
    // key and follows from them alone; else null.
    const MetaClass* m_lastClass = nullptr;
    std::uint8_t m_lastMark = 0;
    std::size_t m_liveGroups = 0;
    // The first m_groupCount are this map's groups; the ones after them are spare. The list is
    // leased: cleared groups of earlier maps are reused.
    struct GroupList {
        std::vector<Group> list;
        std::size_t used = 0;   // the groups a map used (set when it goes)
        bool recycle();
    };
    ZVScratchLease<GroupList, 16> m_groups;
    std::size_t m_groupCount = 0;
    // Key -> live group, kept once there are more groups than a scan is worth.
    std::unordered_map<std::string, std::size_t, KeyHash, std::equal_to<>> m_index;
};

#pragma once
// The name map of one side: the candidates for matching, sorted into groups by metaclass
// (the group key) and indexed by matching name inside a group. Groups are visited in the
// order in which they were created.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

class IDObject;
class IZVCmpObject;
class MapOfNames;

class CZVMapOfNames {
public:
    // The group of references that cannot be resolved; they are named by their handle text.
    static constexpr const char* HandleBasedGroup = "[(<{handle based}>)]";

    struct Group {
        std::string key;
        std::unique_ptr<MapOfNames> names;   // null once the group was removed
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

    // Metaclass name, refined for connectors by their type and for stubs and unresolved
    // placeholders by "::stub" and "::UR"; empty when the reference does not resolve.
    static std::string getGroupKey(const IZVCmpObject& reference);

    MapOfNames* getGroup(std::string_view key) const;
    MapOfNames* getFirstGroup() const;
    // The groups in creation order; removed ones have no names.
    const std::vector<Group>& groups() const { return m_groups; }
    // Removes and deletes the group.
    void removeGroup(std::string_view key);
    std::size_t getCount() const { return m_index.size(); }
    std::uint32_t getMode() const { return m_mode; }

private:
    MapOfNames& groupFor(const std::string& key);
    static void groupKeyOf(const IDObject& element, std::string& out);

    std::uint32_t m_mode;
    std::string m_keyBuffer;          // reused for every element added
    std::size_t m_lastGroup = ~std::size_t(0);
    std::vector<Group> m_groups;
    std::unordered_map<std::string, std::size_t> m_index;
};

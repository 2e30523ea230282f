#pragma once
// The ids the merged elements have taken so far, while a merge makes them unique. Ids in their
// text form ("GUID " and the id) are kept as ids, in an open-addressed table (one probe run per
// id, no allocation per id); any other text as it stands.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>

#include "platform/repository/QlId.h"
#include "platform/util/QlOpenTable.h"

class CZVMergedIds {
public:
    // A hint: room for count ids without growing.
    void reserve(std::size_t count);
    // False when id was taken already.
    bool insert(std::string_view id);
    // Brings the slot an insert of id probes first into the cache, for a walk that inserts ids a
    // few steps behind (the slots of a big table are far apart).
    void prefetch(std::string_view id) const;
    std::size_t size() const { return m_count + (m_hasNull ? 1 : 0) + m_texts.size(); }
    // A buffer for the caller's id texts, so that walking a tree allocates none per node.
    std::string& scratch() { return m_scratch; }

private:
    // The id of an id's text form; none for any other text.
    static std::optional<QlId> parse(std::string_view id);
    bool insertId(const QlId& id);
    void rehash(std::size_t capacity);

    struct Traits {
        static bool isFree(const QlId& id) { return id.isNull(); }
    };
    QlOpenTable<QlId, Traits> m_slots;
    std::size_t m_count = 0;
    bool m_hasNull = false;
    std::unordered_set<std::string> m_texts;
    std::string m_scratch;
};

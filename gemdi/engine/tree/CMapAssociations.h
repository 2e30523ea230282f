#pragma once
// A node's links: reference name -> the owned list of link nodes of that reference.
// Walk order is fixed: the reference names fall into 17 buckets by the string hash
// h = 33*h + byte (unsigned 32-bit, from 0); buckets ascend, and within a bucket the name
// inserted last comes first.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class IZVLinkNode;

using stdIZVLinkNodeList = std::vector<std::unique_ptr<IZVLinkNode>>;

class CMapAssociations {
public:
    static constexpr std::uint32_t BucketCount = 17;

    struct Entry {
        std::string name;
        std::uint32_t bucket;
        stdIZVLinkNodeList list;
    };

    CMapAssociations();
    ~CMapAssociations();
    CMapAssociations(const CMapAssociations&) = delete;
    CMapAssociations& operator=(const CMapAssociations&) = delete;

    static std::uint32_t hashKey(std::string_view name);

    bool empty() const { return m_entries.empty(); }
    std::size_t size() const { return m_entries.size(); }
    // Entries in walk order.
    const std::vector<Entry>& entries() const { return m_entries; }
    std::vector<Entry>& entries() { return m_entries; }
    stdIZVLinkNodeList* find(std::string_view name);
    const stdIZVLinkNodeList* find(std::string_view name) const;
    // Stores list under name; the link nodes of a name already present are appended to its list.
    void add(std::string_view name, stdIZVLinkNodeList list);
    void clear();

private:
    std::vector<Entry> m_entries;
};

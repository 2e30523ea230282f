#include "gemdi/engine/tree/CMapAssociations.h"

#include <algorithm>

#include "gemdi/engine/tree/IZVLinkNode.h"

CMapAssociations::CMapAssociations() = default;
CMapAssociations::~CMapAssociations() = default;

std::uint32_t CMapAssociations::hashKey(std::string_view name)
{
    std::uint32_t h = 0;
    for (char c : name) h = h * 33u + static_cast<unsigned char>(c);
    return h;
}

stdIZVLinkNodeList* CMapAssociations::find(std::string_view name)
{
    for (Entry& e : m_entries)
        if (e.name == name) return &e.list;
    return nullptr;
}

const stdIZVLinkNodeList* CMapAssociations::find(std::string_view name) const
{
    for (const Entry& e : m_entries)
        if (e.name == name) return &e.list;
    return nullptr;
}

void CMapAssociations::add(std::string_view name, stdIZVLinkNodeList list)
{
    if (stdIZVLinkNodeList* existing = find(name)) {
        for (auto& link : list) existing->push_back(std::move(link));
        return;
    }
    const std::uint32_t bucket = hashKey(name) % BucketCount;
    // Most nodes link through one reference only: the first entry needs no search.
    if (m_entries.empty()) {
        m_entries.push_back(Entry{std::string(name), bucket, std::move(list)});
        return;
    }
    // Before every entry of the same bucket: the newest name of a bucket is walked first.
    auto at = std::find_if(m_entries.begin(), m_entries.end(), [&](const Entry& e) { return e.bucket >= bucket; });
    m_entries.insert(at, Entry{std::string(name), bucket, std::move(list)});
}

void CMapAssociations::clear() { m_entries.clear(); }

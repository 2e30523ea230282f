#pragma once
// The ids the merged elements have taken so far, while a merge makes them unique. Ids in their
// text form ("GUID " and the id) are kept as ids; any other text as it stands.
#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_set>

#include "platform/repository/QlId.h"

class CZVMergedIds {
public:
    void reserve(std::size_t count) { m_ids.reserve(count); }
    // False when id was taken already.
    bool insert(std::string_view id);
    std::size_t size() const { return m_ids.size() + m_texts.size(); }

private:
    std::unordered_set<QlId> m_ids;
    std::unordered_set<std::string> m_texts;
};

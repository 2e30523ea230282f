#pragma once
// The messages of one side in ascending order of their sequence numbers.
#include <cstddef>
#include <vector>

#include "gemdi/nodes/SZVTNMessage.h"

class CListZVTNMessage {
public:
    // Refuses a null node or message (false). A new record goes before the records of equal
    // order, after the last smaller one.
    bool addSorted(IZVCollaborationAggregateDouble* node, IMessage* message);

    std::size_t size() const { return m_records.size(); }
    bool empty() const { return m_records.empty(); }
    const SZVTNMessage& operator[](std::size_t i) const { return m_records[i]; }
    auto begin() const { return m_records.begin(); }
    auto end() const { return m_records.end(); }

private:
    std::vector<SZVTNMessage> m_records;
};

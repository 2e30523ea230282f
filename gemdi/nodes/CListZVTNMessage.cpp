/*
 * Reads a message's sequence text as a number and inserts the message into a vector kept sorted by
 * it, so iteration follows the sequence.
 */
#include "gemdi/nodes/CListZVTNMessage.h"

#include <algorithm>
#include <limits>
#include <string>

#include "platform/repository/Metaclasses.h"

// "12.3" gives 12; a null message or a text without a leading digit gives the largest value and
// sorts last.
std::uint32_t messageSequenceNumber(const IMessage* message)
{
    constexpr std::uint32_t kLast = std::numeric_limits<std::uint32_t>::max();
    if (!message) return kLast;
    const std::string sequence = message->GetSequence();
    if (sequence.empty() || sequence[0] < '0' || sequence[0] > '9') return kLast;
    std::uint64_t number = 0;
    for (char c : sequence) {
        if (c < '0' || c > '9') break;
        // Below 2^32 before this step, number cannot overflow 64 bits here.
        number = number * 10 + std::uint64_t(c - '0');
        if (number >= kLast) return kLast;   // too long: sorts with the unnumbered messages
    }
    return std::uint32_t(number);
}

bool CListZVTNMessage::addSorted(IZVCollaborationAggregateDouble* node, IMessage* message)
{
    if (!node || !message) return false;
    const SZVTNMessage record{message, node, messageSequenceNumber(message)};
    // The first record whose order is not smaller: the new one goes before it.
    auto at = std::lower_bound(m_records.begin(), m_records.end(), record.order,
                               [](const SZVTNMessage& r, std::uint32_t order) { return r.order < order; });
    m_records.insert(at, record);
    return true;
}

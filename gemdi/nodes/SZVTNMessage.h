#pragma once
// One message of one side of a compared sequence diagram, with its pair node and its order.
#include <cstdint>

class IMessage;
class IZVCollaborationAggregateDouble;

struct SZVTNMessage {
    IMessage* message = nullptr;   // the message element of that side (not owned)
    IZVCollaborationAggregateDouble* node = nullptr;   // the message's pair node (not owned)
    std::uint32_t order = 0;       // messageSequenceNumber of the message
};

// The leading decimal digits of the message's "Sequence" text as a number; the largest value
// when there is no message, the text starts with no digit, or the number does not fit (so such
// messages sort after every numbered one).
std::uint32_t messageSequenceNumber(const IMessage* message);

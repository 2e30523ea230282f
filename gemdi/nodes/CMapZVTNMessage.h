#pragma once
// The position records of the messages of a compared sequence diagram while their order is
// compared: per message pair node, its positions on the three sides, its distances and the
// texts of its "Order" row. Records are visited in the order they were made, never in hash
// order, so that ties pick the same message every run.
#include <array>
#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

class IZVCollaborationAggregateDouble;

class CMapZVTNMessage {
public:
    enum Index : std::size_t {
        Left = 0,          // position among the left messages (1-based; 0 = none)
        Right = 1,         // position among the right messages
        Base = 2,          // position among the base messages (0 when the message has no base)
        Distance = 3,      // current distance between the left and right positions
        FirstDistance = 4, // the first non-zero distance computed
        BaseDistance = 5,  // |base - left| + |base - right|, computed with FirstDistance
        LeftText = 6,      // string id of the left text (0 = none)
        RightText = 7,     // string id of the right text (0 = none)
    };
    using Record = std::array<std::uint32_t, 8>;

    CMapZVTNMessage() = default;
    // Writes the "Order" row of every record still here (final mode).
    ~CMapZVTNMessage();
    CMapZVTNMessage(const CMapZVTNMessage&) = delete;
    CMapZVTNMessage& operator=(const CMapZVTNMessage&) = delete;

    // The node's record, made zeroed on first use.
    Record& record(IZVCollaborationAggregateDouble* node);
    Record* find(IZVCollaborationAggregateDouble* node);
    bool empty() const { return m_live == 0; }
    std::size_t size() const { return m_live; }

    // Calls visit(node, record) for every record, in the order the records were made.
    template <class Visit> void forEach(Visit&& visit)
    {
        for (Entry& e : m_entries)
            if (e.node) visit(e.node, e.values);
    }

    // Records the move of node's message: the side that moved more first; a record moved on
    // both sides has that side put back to the base position and stays for a later pass.
    void analyzeMove(IZVCollaborationAggregateDouble* node);
    // Takes node's record out (closing up the positions behind it unless final) and writes
    // its "Order" row when it has a text.
    void writeOrderRow(IZVCollaborationAggregateDouble* node, const Record& record, bool final);

private:
    // The side in column moved farther: its text (down or up); when the other side moved too,
    // it goes back to the base position and the record stays, else the row is written.
    void recordMove(IZVCollaborationAggregateDouble* node, Record& r, Index column, std::uint32_t down, std::uint32_t up, bool otherMoved);

    struct Entry {
        IZVCollaborationAggregateDouble* node;   // null once taken out
        Record values;
    };
    std::vector<Entry> m_entries;
    std::unordered_map<IZVCollaborationAggregateDouble*, std::size_t> m_index;
    std::size_t m_live = 0;
};

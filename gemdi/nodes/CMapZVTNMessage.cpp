/*
 * Turns the left, right and base positions kept per node into one difference row for its order.
 * Callers fill a record, analyzeMove picks the side that moved, and writeOrderRow adds the row and
 * retires the entry. Entries with two moved sides stay live for a further analyzeMove, and the
 * destructor writes what is left.
 */
#include "gemdi/nodes/CMapZVTNMessage.h"

#include <string>

#include "gemdi/engine/manager/ZVStrings.h"
#include "gemdi/nodes/IZVCollaborationAggregateDouble.h"
#include "gemdi/nodes/IZVSeqDiagramDouble.h"
#include "gemdi/res/ZVStringTable.h"

namespace {
constexpr std::uint32_t kMovedDownLeft = 29011;
constexpr std::uint32_t kMovedDownRight = 29012;
constexpr std::uint32_t kMovedUpLeft = 29013;
constexpr std::uint32_t kMovedUpRight = 29014;
constexpr std::uint32_t kChangedLeft = 29015;
constexpr std::uint32_t kChangedRight = 29016;

std::uint32_t distance(std::uint32_t a, std::uint32_t b) { return a > b ? a - b : b - a; }

std::string text(std::uint32_t id) { return id ? std::string(ZVStringTable::get(id)) : std::string(); }
} // namespace

CMapZVTNMessage::~CMapZVTNMessage()
{
    // These rows are final: no positions are closed up after them.
    for (Entry& e : m_entries)
        if (e.node) {
            const Record values = e.values;
            writeOrderRow(e.node, values, true);
        }
}

CMapZVTNMessage::Record& CMapZVTNMessage::record(IZVCollaborationAggregateDouble* node)
{
    // The size before the append is the new entry's index, so the map and the entries stay in
    // step.
    auto [it, made] = m_index.try_emplace(node, m_entries.size());
    if (made) {
        m_entries.push_back({node, Record{}});
        ++m_live;
    }
    return m_entries[it->second].values;
}

CMapZVTNMessage::Record* CMapZVTNMessage::find(IZVCollaborationAggregateDouble* node)
{
    auto it = m_index.find(node);
    return it == m_index.end() || !m_entries[it->second].node ? nullptr : &m_entries[it->second].values;
}

void CMapZVTNMessage::analyzeMove(IZVCollaborationAggregateDouble* node)
{
    Record* found = find(node);
    if (!found) return;
    Record& r = *found;
    const std::uint32_t l = r[Left], rt = r[Right], b = r[Base];
    if (b == 0) {
        if (l == rt) return;
        r[LeftText] = kChangedLeft;
        r[RightText] = kChangedRight;
        writeOrderRow(node, r, false);
        return;
    }
    // The side farther from the base is recorded first, and a tie goes to left. With base 5, left
    // 7 and right 9, right is recorded as moved down and put back to 5; a second call then finds
    // only left moved and writes the row with both texts.
    const std::uint32_t dl = distance(b, l), dr = distance(b, rt);
    if (dl < dr)
        recordMove(node, r, Right, kMovedDownRight, kMovedUpRight, dl != 0);
    else if (l != b)
        recordMove(node, r, Left, kMovedDownLeft, kMovedUpLeft, dr != 0);
}

void CMapZVTNMessage::recordMove(IZVCollaborationAggregateDouble* node, Record& r, Index column, std::uint32_t down, std::uint32_t up,
                                 bool otherMoved)
{
    const std::uint32_t position = r[column], b = r[Base];
    r[column == Left ? LeftText : RightText] = position > b ? down : up;
    if (!otherMoved) {
        writeOrderRow(node, r, false);
        return;
    }
    IZVSeqDiagramDouble::shiftPositions(*this, column, position, b);
    r[column] = b;
}

void CMapZVTNMessage::writeOrderRow(IZVCollaborationAggregateDouble* node, const Record& record, bool final)
{
    auto it = m_index.find(node);
    if (it == m_index.end() || !m_entries[it->second].node) return;
    const Record r = record;   // record may be the entry's own values
    // Retired before positions are closed up, so find no longer returns this entry and a repeated
    // write does nothing.
    m_entries[it->second].node = nullptr;
    --m_live;
    if (!final) IZVSeqDiagramDouble::closeUpPositions(*this, r);
    if (!r[LeftText] && !r[RightText]) return;
    node->addAttributeDifference(ZVStr::Order, text(r[LeftText]), text(r[RightText]), std::string());
}

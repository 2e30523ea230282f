/*
 * Compares and merges a sequence diagram found on both sides, adding the order of its messages to
 * what a plain diagram pair does. The messages are numbered on left, right and base, and the most
 * displaced pair is handled again and again until the positions agree or a pass limit is reached.
 * For a graphical merge, openMergedDiagram switches the RealizeMessages property off and
 * createMergedElement switches it back on, with m_realizeMessagesWasOn carrying the old value
 * between them.
 */
#include "gemdi/nodes/IZVSeqDiagramDouble.h"

#include "gemdi/engine/manager/IZVCGIFacade.h"
#include "gemdi/engine/matching/ZVGraphicMatching.h"
#include "gemdi/engine/tree/IZVChildrenIterator.h"
#include "gemdi/nodes/IZVCollaborationAggregate.h"
#include "gemdi/nodes/IZVCollaborationAggregateDouble.h"
#include "gemdi/nodes/CListZVTNMessage.h"
#include "gemdi/nodes/ZVCollaborationNodes.h"
#include "gemdi/nodes/ZVDiagramNodes.h"
#include "platform/repository/IPN.h"
#include "platform/repository/IProperty.h"
#include "platform/repository/Metaclasses.h"
#include "platform/repository/QlCast.h"

namespace {
// The positions are unsigned, so the smaller is subtracted from the larger: distance(2, 5) and
// distance(5, 2) are both 3, where a plain 2 - 5 would wrap round.
std::uint32_t distance(std::uint32_t a, std::uint32_t b) { return a > b ? a - b : b - a; }

// The pair node of a message of the collaboration (a child of the collaboration node); else null.
IZVCollaborationAggregateDouble* messagePairNode(IZVTreeNode* child)
{
    auto* pair = dynamic_cast<IZVCollaborationAggregateDouble*>(child);
    return pair && qlIsA<IMessage>(pair->getLeftElement()) ? pair : nullptr;
}

// The diagram's "RealizeMessages" property: false when it has none, else its value in on.
bool readRealizeMessages(IDObject* diagram, bool& on)
{
    const IProperty* p = diagram ? diagram->doGetProperty(IPN::SequenceDiagram, IPN::General, IPN::RealizeMessages)
                                 : nullptr;
    if (!p) return false;
    on = p->getBool();
    return true;
}

// Sets the diagram's "RealizeMessages" property (a new one where it has none).
void switchRealizeMessages(IDObject* diagram, bool on)
{
    if (diagram)
        diagram->doSetProperty(IPN::SequenceDiagram, IPN::General, IPN::RealizeMessages,
                               IProperty(IProperty::Bool, on ? "True" : "False"));
}
} // namespace

IZVSeqDiagramDouble::IZVSeqDiagramDouble(IDObject* left, IDObject* right, IZVTreeNode* parent, IDObject* base)
    : IZVDiagramDouble(left, right, parent, base)
{
}

IZVSeqDiagramDouble::~IZVSeqDiagramDouble() = default;

bool IZVSeqDiagramDouble::areAllChildrenDecidedAs(enumZVMergeSide decision)
{
    // Computed before the base class is asked, so that m_mixedChildren is refreshed even when the
    // base class answers false.
    const bool all = areChildrenAllDecidedAs(this, decision);
    m_mixedChildren = !all;
    return IZVTreeNode::areAllChildrenDecidedAs(decision) && all;
}

// m_mixedChildren reflects the last areAllChildrenDecidedAs call and is false before the first
// one.
bool IZVSeqDiagramDouble::hasMixedDecisions() { return IZVTreeNode::hasMixedDecisions() || m_mixedChildren; }

void IZVSeqDiagramDouble::initDecision(bool automatic, bool ignoreGraphics)
{
    if (!automatic) m_resolved = getStatus(ignoreGraphics).kind == enumZVDiffKind::None;
    IZVDiagramAbsDouble::initDecision(automatic, ignoreGraphics);
}

IDObject* IZVSeqDiagramDouble::openMergedDiagram()
{
    IDObject* diagram = IZVDiagramAbsDouble::openMergedDiagram();
    if (!diagram) return nullptr;
    bool on = false;
    if (readRealizeMessages(diagram, on)) {
        // Remembered before the property is switched off, because afterwards the diagram itself no
        // longer tells that it was on.
        m_realizeMessagesWasOn = on;
        if (on) switchRealizeMessages(diagram, false);
    }
    return diagram;
}

IDObject* IZVSeqDiagramDouble::createMergedElement()
{
    // m_applied is sampled before the base class runs, so only the call that performs the merge
    // switches the property back on. A repeated call finds it already set and changes nothing.
    const bool wasApplied = m_applied;
    const bool graphically = isMergedGraphically();
    IDObject* merged = IZVDiagramDouble::createMergedElement();
    if (!wasApplied && m_applied && graphically && m_realizeMessagesWasOn && qlIsA<IAbsDiagram>(merged))
        switchRealizeMessages(merged, true);
    return merged;
}

void IZVSeqDiagramDouble::buildGraphicNodes()
{
    IZVCGIFacade::syncSequenceChartIds(m_left, m_right, m_base.getObject());
    buildDiagramCollaborationNode(this);
    IZVTreeNode* collaboration = nullptr;
    for (const auto& child : m_children)
        if (qlIsA<ICollaboration>(child->getNodeElement())) {
            collaboration = child.get();
            break;
        }
    if (IZVCollaborationAggregate* part = IZVCollaborationAggregate::fromNode(collaboration))
        part->collectDependencies(collaboration);
    // Built before the message order is compared, since selectMostDisplaced breaks ties by
    // allGraphicNodesDiffer.
    buildDiagramGraphicNodes(this);
    // The repository resolves references when they are read: nothing to resolve first.
    if (collaboration) compareMessageOrder(collaboration);
}

void IZVSeqDiagramDouble::compareMessageOrder(IZVTreeNode* collaborationNode)
{
    CListZVTNMessage left, right, base;
    CMapZVTNMessage map;
    IZVChildrenIterator it(collaborationNode, IZVChildrenIterator::ChildrenOnly);
    for (IZVTreeNode* child = it.first(); child; child = it.next()) {
        IZVCollaborationAggregateDouble* pair = messagePairNode(child);
        if (!pair) continue;
        const bool onLeft = left.addSorted(pair, qlCast<IMessage>(pair->getLeftElement()));
        const bool onRight = right.addSorted(pair, qlCast<IMessage>(pair->getRightElement()));
        const bool inBase = base.addSorted(pair, qlCast<IMessage>(pair->getBase().getObject()));
        if (onLeft || onRight || inBase) map.record(pair);   // records follow the child order
    }
    const std::pair<const CListZVTNMessage*, std::size_t> columns[] = {
        {&left, CMapZVTNMessage::Left}, {&right, CMapZVTNMessage::Right}, {&base, CMapZVTNMessage::Base}};
    // Positions start at 1 because 0 means that the message is absent from a column. With left
    // order A, B, C and right order C, A, B, the left/right positions are A 1/2, B 2/3 and C 3/1,
    // so C is the most displaced with distance 2.
    for (const auto& [list, column] : columns) {
        std::uint32_t k = 0;
        for (const SZVTNMessage& m : *list) map.record(m.node)[column] = ++k;
    }
    // Every pass takes a record out or puts one of its positions back to the base position;
    // later shifts can move a position that was put back, so the passes are bounded. What is
    // left at the bound is written in final mode by the map.
    const std::size_t bound = 2 * map.size() + 2;
    // The limit comes from the map's size before any record leaves it: three records allow 2 * 3 +
    // 2 = 8 passes.
    for (std::size_t pass = 0; pass < bound && !map.empty(); ++pass) {
        IZVCollaborationAggregateDouble* node = selectMostDisplaced(map);
        // Null means that the records still in the map have equal left and right positions, so the
        // loop can end before the map is empty.
        if (!node) break;
        map.analyzeMove(node);
    }
}

IZVCollaborationAggregateDouble* IZVSeqDiagramDouble::selectMostDisplaced(CMapZVTNMessage& map)
{
    IZVCollaborationAggregateDouble* best = nullptr;
    std::uint32_t bestDistance = 0, bestFirst = 0, bestBase = 0;
    map.forEach([&](IZVCollaborationAggregateDouble* node, CMapZVTNMessage::Record& r) {
        const std::uint32_t d = distance(r[CMapZVTNMessage::Left], r[CMapZVTNMessage::Right]);
        r[CMapZVTNMessage::Distance] = d;
        if (d == 0) return;
        // The first nonzero distance is kept from the pass that saw it, so later shifts do not
        // alter the tie-break. With base 2, left 1 and right 4, the first distance is 3 and the
        // base distance is 1 + 2 = 3. A message without a base position gets no base distance
        // here.
        if (r[CMapZVTNMessage::FirstDistance] == 0) {
            r[CMapZVTNMessage::FirstDistance] = d;
            if (const std::uint32_t b = r[CMapZVTNMessage::Base])
                r[CMapZVTNMessage::BaseDistance] =
                    distance(b, r[CMapZVTNMessage::Left]) + distance(b, r[CMapZVTNMessage::Right]);
        }
        const std::uint32_t first = r[CMapZVTNMessage::FirstDistance], base = r[CMapZVTNMessage::BaseDistance];
        // The comparisons are strict, so on a full tie the record visited earlier stays chosen and
        // the result follows the child order.
        bool better = !best || d > bestDistance;
        if (best && d == bestDistance) {
            if (first > bestFirst)
                better = true;
            else if (first == bestFirst)
                better = (!best->allGraphicNodesDiffer() && node->allGraphicNodesDiffer()) || base > bestBase;
        }
        if (!better) return;
        best = node;
        bestDistance = d;
        bestFirst = first;
        bestBase = base;
    });
    return best;
}

void IZVSeqDiagramDouble::shiftPositions(CMapZVTNMessage& map, std::size_t column, std::uint32_t from,
                                         std::uint32_t to)
{
    map.forEach([&](IZVCollaborationAggregateDouble*, CMapZVTNMessage::Record& r) {
        std::uint32_t& p = r[column];
        // With from 2 and to 5, positions 3, 4 and 5 become 2, 3 and 4, which frees 5. With from 5
        // and to 2, positions 2, 3 and 4 become 3, 4 and 5, which frees 2. The entry at from
        // itself is not touched, so its new position has to be written separately, and equal
        // arguments change nothing. Absent entries of 0 stay 0 as long as to is at least 1.
        if (from < to) {
            if (p > from && p <= to) --p;
        } else if (p >= to && p < from) {
            ++p;
        }
    });
}

void IZVSeqDiagramDouble::closeUpPositions(CMapZVTNMessage& map, const CMapZVTNMessage::Record& record)
{
    // The record may still be in the map during this pass: no position is greater than itself, so
    // its own values do not change while the others are compared with them.
    map.forEach([&](IZVCollaborationAggregateDouble*, CMapZVTNMessage::Record& r) {
        // When the message at left position 2 leaves, left positions 3 and 4 become 2 and 3. A
        // column where the record has 0 is skipped, otherwise every message there would move up
        // although none had left.
        for (std::size_t c : {CMapZVTNMessage::Left, CMapZVTNMessage::Right, CMapZVTNMessage::Base})
            if (record[c] != 0 && r[c] > record[c]) --r[c];
    });
}

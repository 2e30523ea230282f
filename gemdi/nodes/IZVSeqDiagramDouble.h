#pragma once
// A sequence diagram on both sides: a diagram pair whose messages have an order. Each message
// pair whose place among the messages moved gets the row "Order"; the merged diagram has
// message realisation switched off while it is open for a graphical merge.
#include <cstdint>

#include "gemdi/nodes/CMapZVTNMessage.h"
#include "gemdi/nodes/IZVDiagramDouble.h"

class IZVSeqDiagramDouble : public IZVDiagramDouble {
public:
    IZVSeqDiagramDouble(IDObject* left, IDObject* right, IZVTreeNode* parent, IDObject* base);
    ~IZVSeqDiagramDouble() override;

    // Every child agrees as well; a child that does not makes the decisions mixed.
    bool areAllChildrenDecidedAs(enumZVMergeSide decision) override;
    // Not automatic: resolved when the diagram itself has no difference.
    void initDecision(bool automatic, bool ignoreGraphics) override;
    // After a graphical merge, message realisation is on again in the result when it was on.
    IDObject* createMergedElement() override;
    bool hasMixedDecisions() override;
    // Switches message realisation off in the merged diagram (remembering that it was on).
    IDObject* openMergedDiagram() override;
    // Ids synchronised, the collaboration with its dependencies, the graphic items, then the
    // message order.
    void buildGraphicNodes() override;

    // The "Order" rows of the message pairs under collaborationNode.
    void compareMessageOrder(IZVTreeNode* collaborationNode);
    // The record whose left and right positions lie farthest apart (ties: the first distance,
    // then the one whose graphic items all differ, then the base distance); null when every
    // record's positions agree. Visits the records in the order they were made.
    static IZVCollaborationAggregateDouble* selectMostDisplaced(CMapZVTNMessage& map);
    // Moves the positions of column that lie between from and to one place towards from.
    static void shiftPositions(CMapZVTNMessage& map, std::size_t column, std::uint32_t from, std::uint32_t to);
    // Every position behind record's in its column moves up one place (the message leaves).
    static void closeUpPositions(CMapZVTNMessage& map, const CMapZVTNMessage::Record& record);

    bool realizeMessagesWasOn() const { return m_realizeMessagesWasOn; }

private:
    bool m_mixedChildren = false;
    bool m_realizeMessagesWasOn = false;
};

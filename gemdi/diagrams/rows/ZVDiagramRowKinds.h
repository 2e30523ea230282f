#pragma once
// The node kinds the diagram rows tell apart that come with later node classes (collaboration
// aggregates, static reactions, statechart diagrams): each test is installed by its node kind.
// Until then a statechart's node is told by its element and the others answer false.
class IZVTreeNode;

struct ZVDiagramRowKinds {
    using Test = bool (*)(IZVTreeNode* node);
    Test isStateChart = nullptr;             // a statechart's node
    Test isStateChartDiagram = nullptr;      // a statechart diagram's node
    Test isCollaborationAggregate = nullptr; // a lifeline's, message's, operand's ... node
    Test isStaticReaction = nullptr;

    static ZVDiagramRowKinds& get();
    // Back to the tests above being unset.
    static void reset();

    static bool stateChart(IZVTreeNode* node);
    static bool stateChartDiagram(IZVTreeNode* node);
    static bool collaborationAggregate(IZVTreeNode* node);
    static bool staticReaction(IZVTreeNode* node);
};

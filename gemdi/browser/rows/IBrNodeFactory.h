#pragma once
// Chooses the row class of a tree node, or none, by 21 rules in order. The rows of diagram,
// statechart and graphic-item nodes come with the diagram comparison: those rules hold once their
// maker is installed.
#include <cstdint>
#include <memory>

class CDBrowserViewModel;
class IBrFolder;
class IBrNode;
class IZVTreeNode;

class IBrNodeFactory {
public:
    virtual ~IBrNodeFactory() = default;

    // Rules whose row class the diagram and statechart rows install.
    enum class Rule : int {
        DiagramDouble = 5,
        StateChartDouble = 6,
        StateChartDiagramDouble = 7,
        DiagramAggregateDouble = 8,
        CGIObjectDouble = 10,
        StateChartSingle = 14,
        DiagramSingle = 15,
        StateChartDiagramSingle = 16,
        DiagramAggregateSingle = 17,
        CGIObjectSingle = 19,
    };
    struct Maker {
        bool (*holds)(IZVTreeNode* node) = nullptr;
        std::unique_ptr<IBrNode> (*make)(CDBrowserViewModel* view, IZVTreeNode* node) = nullptr;
    };
    static void installMaker(Rule rule, Maker maker);
    static bool hasMaker(Rule rule);
    // Takes every installed maker away.
    static void removeMakers();

    // The row of node; null for a node that gets none.
    static std::unique_ptr<IBrNode> createNode(CDBrowserViewModel* view, IZVTreeNode* node);
    // A new graphics folder row (kind 0) with its own stub under the diagram's node.
    static std::unique_ptr<IBrFolder> createFolder(CDBrowserViewModel* view, IZVTreeNode* diagramNode,
                                                   std::uint32_t kind);
    // A link whose target node is a child the browser shows under the link's own parent.
    static bool isLinkToSibling(IZVTreeNode* node);
};

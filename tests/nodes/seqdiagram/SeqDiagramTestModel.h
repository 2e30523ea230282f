#pragma once
// A sequence diagram "S" in package "P" with lifelines a, b and c whose messages each side
// lists in its own order; the tests read the "Order" rows of the message nodes.
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "gemdi/diagrams/ZVDiagramComparison.h"
#include "gemdi/engine/compare/CZVAttrRows.h"
#include "gemdi/engine/tree/IZVChildrenIterator.h"
#include "gemdi/nodes/IZVSeqDiagramDouble.h"
#include "gemdi/nodes/ZVElementKindNodes.h"
#include "platform/repository/Metaclasses.h"
#include "platform/repository/QlCast.h"
#include "tests/engine/common/ThreeWayComparison.h"

namespace seqtest {

inline void install()
{
    installDiagramComparison();
    registerElementKindNodes();
}

// One side's messages in their order; a message gets the sequence "k." at place k unless
// sequences names its text.
struct SideMessages {
    std::vector<std::string> order;
    std::map<std::string, std::string> sequences;
};

// The messages are made in the order of made (every name of any side, once); each side keeps
// the ones it lists.
inline ModelVersion sequenceVersion(SideMessages base, SideMessages left, SideMessages right,
                                    std::vector<std::string> made)
{
    return [=](ModelBuilder& b, ModelSide side) {
        const SideMessages& s = side == ModelSide::Left ? left : side == ModelSide::Right ? right : base;
        IMSC* msc = b.sequenceDiagram(b.package("P"), "S");
        IClassifierRole* roles[] = {b.role(msc, "a"), b.role(msc, "b"), b.role(msc, "c")};
        for (std::size_t i = 0; i < made.size(); ++i) {
            const std::string& name = made[i];
            std::size_t place = 0;
            while (place < s.order.size() && s.order[place] != name) ++place;
            if (place == s.order.size()) continue;
            auto custom = s.sequences.find(name);
            const std::string sequence = custom != s.sequences.end() ? custom->second : std::to_string(place + 1) + ".";
            b.message(msc, name, roles[i % 3], roles[(i + 1) % 3], sequence);
        }
    };
}

inline IZVSeqDiagramDouble* sequenceNode(IZVTreeNode* node)
{
    if (auto* s = dynamic_cast<IZVSeqDiagramDouble*>(node)) return s;
    IZVChildrenIterator it(node, IZVChildrenIterator::ChildrenOnly);
    for (IZVTreeNode* child = it.first(); child; child = it.next())
        if (IZVSeqDiagramDouble* s = sequenceNode(child)) return s;
    return nullptr;
}

// The message pair nodes below node.
inline std::vector<IZVTreeNode*> messageNodes(IZVTreeNode* node)
{
    std::vector<IZVTreeNode*> out;
    std::vector<IZVTreeNode*> todo{node};
    while (!todo.empty()) {
        IZVTreeNode* n = todo.back();
        todo.pop_back();
        IZVChildrenIterator it(n, IZVChildrenIterator::ChildrenOnly);
        for (IZVTreeNode* child = it.first(); child; child = it.next()) todo.push_back(child);
        if (n->isPairNode() && qlIsA<IMessage>(n->getLeftElement())) out.push_back(n);
    }
    return out;
}

// Message name -> "left|right" of its "Order" row, for the messages that have one.
inline std::map<std::string, std::string> orderRows(IZVTreeNode* root)
{
    IZVSeqDiagramDouble* diagram = sequenceNode(root);
    if (!diagram) return {{"error", "no sequence diagram node"}};
    std::map<std::string, std::string> out;
    for (IZVTreeNode* node : messageNodes(diagram)) {
        const CZVAttrRows* rows = node->getAttributeRows();
        const int at = rows ? rows->find("Order") : -1;
        if (at < 0) continue;
        out[node->getName()] = std::string(rows->left(std::size_t(at))) + "|" + std::string(rows->right(std::size_t(at)));
    }
    return out;
}

} // namespace seqtest

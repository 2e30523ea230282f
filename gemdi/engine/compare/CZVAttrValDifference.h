#pragma once
// One recorded rename: the left (old) and right (new) text of an element's "name" attribute
// and the two-sided nodes in which that rename was found (not owned).
#include <functional>
#include <string>
#include <vector>

class IDObject;
class IZVTreeNode;

class CZVAttrValDifference {
public:
    // The node registered for an element (null when none).
    using NodeFinder = std::function<IZVTreeNode*(IDObject*)>;

    CZVAttrValDifference() = default;

    // Empties the nodes, adds node and keeps both values; true when the record is usable
    // (a node and two non-empty values).
    bool init(IZVTreeNode* node, std::string leftValue, std::string rightValue);
    void addNode(IZVTreeNode* node) { m_nodes.push_back(node); }
    void appendNodes(const CZVAttrValDifference& other);
    bool containsNode(const IZVTreeNode* node) const;
    // Drops nodes whose name difference follows from another element's rename: a dependency
    // pair whose targets share one pair node, and the pair node of the type of a part pair
    // whose types share it.
    void prune(const NodeFinder& findNode);

    const std::string& getLeftValue() const { return m_leftValue; }
    const std::string& getRightValue() const { return m_rightValue; }
    const std::vector<IZVTreeNode*>& getNodes() const { return m_nodes; }

private:
    std::string m_leftValue;
    std::string m_rightValue;
    std::vector<IZVTreeNode*> m_nodes;
};

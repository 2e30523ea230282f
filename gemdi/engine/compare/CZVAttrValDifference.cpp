/*
 * Holds one rename with the nodes that show it, and sheds the nodes whose name differs only
 * because another element was renamed. init() starts a record, appendNodes() joins the nodes of a
 * second record without looking for duplicates, and prune() decides through the caller's node
 * lookup which nodes to take out. Pruning leaves both texts alone, so a record can end up with no
 * nodes and still describe its rename.
 */
#include "gemdi/engine/compare/CZVAttrValDifference.h"

#include <algorithm>
#include <unordered_set>

#include "gemdi/engine/tree/IZVTreeNode.h"
#include "gemdi/engine/tree/SZVCmpNode.h"
#include "platform/repository/Metaclasses.h"

namespace {

// The pair node registered for both targets; null when they have none in common.
IZVTreeNode* sharedPairNode(IDObject* leftTarget, IDObject* rightTarget,
                            const CZVAttrValDifference::NodeFinder& findNode)
{
    if (!leftTarget || !rightTarget) return nullptr;
    IZVTreeNode* node = findNode(leftTarget);
    if (!node || !node->isPairNode() || findNode(rightTarget) != node) return nullptr;
    return node;
}

} // namespace

bool CZVAttrValDifference::init(IZVTreeNode* node, std::string leftValue, std::string rightValue)
{
    // A reused record starts over here. A null node or an empty text is stored all the same; only
    // the result tells the caller that the record is not usable.
    m_nodes.clear();
    m_nodes.push_back(node);
    m_leftValue = std::move(leftValue);
    m_rightValue = std::move(rightValue);
    return node && !m_leftValue.empty() && !m_rightValue.empty();
}

void CZVAttrValDifference::appendNodes(const CZVAttrValDifference& other)
{
    m_nodes.insert(m_nodes.end(), other.m_nodes.begin(), other.m_nodes.end());
}

bool CZVAttrValDifference::containsNode(const IZVTreeNode* node) const
{
    return std::find(m_nodes.begin(), m_nodes.end(), node) != m_nodes.end();
}

void CZVAttrValDifference::prune(const NodeFinder& findNode)
{
    if (!findNode) return;
    // Gathered first and erased after the loop, because erasing from m_nodes inside it would
    // invalidate the iteration.
    std::unordered_set<const IZVTreeNode*> dropped;
    for (IZVTreeNode* node : m_nodes) {
        if (!node) continue;
        SZVCmpNode sides;
        node->getSides(sides);
        IDObject* left = sides.left.getObject();
        IDObject* right = sides.right.getObject();
        auto* leftDependency = dynamic_cast<IAbsDependency*>(left);
        auto* rightDependency = dynamic_cast<IAbsDependency*>(right);
        if (leftDependency && rightDependency) {
            // Here the dependency pair itself goes, while for parts below the pair node of their
            // type goes and the part pair stays.
            if (sharedPairNode(leftDependency->getDependsOn(), rightDependency->getDependsOn(), findNode))
                dropped.insert(node);
            continue;
        }
        if (dynamic_cast<IPart*>(left) && dynamic_cast<IPart*>(right)) {
            if (IZVTreeNode* type = sharedPairNode(left->getRefObject("otherClass"), right->getRefObject("otherClass"),
                                                   findNode))
                dropped.insert(type);
        }
    }
    if (dropped.empty()) return;
    m_nodes.erase(std::remove_if(m_nodes.begin(), m_nodes.end(),
                                 [&dropped](const IZVTreeNode* n) { return dropped.count(n) != 0; }),
                  m_nodes.end());
}

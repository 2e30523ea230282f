#pragma once
// The part of the nodes of collaboration elements (collaborations, lifelines, messages,
// execution occurrences, interaction operands, annotations on sequence and collaboration
// diagrams) that knows how they depend on one another: the nodes that follow this element's
// decisions, the graphic-item nodes that show it, and the nodes whose references point at it.
// None of the listed nodes is owned.
#include <cstdint>
#include <memory>
#include <vector>

#include "gemdi/engine/compare/SZVModification.h"
#include "gemdi/nodes/IZVMergingGraphically.h"

class IDObject;
class IZVCmpObject;
class IZVTreeNode;

// Nodes in the order they were added, each once.
class CListOfZVTreeNodes {
public:
    // False when the node is in the list already (or null).
    bool add(IZVTreeNode* node);
    bool contains(const IZVTreeNode* node) const;
    bool empty() const { return m_nodes.empty(); }
    std::size_t size() const { return m_nodes.size(); }
    auto begin() const { return m_nodes.begin(); }
    auto end() const { return m_nodes.end(); }

private:
    std::vector<IZVTreeNode*> m_nodes;
};

class IZVCollaborationAggregate : public IZVMergingGraphically {
public:
    IZVCollaborationAggregate();
    ~IZVCollaborationAggregate() override;

    // The tree node this part belongs to.
    virtual IZVTreeNode* getNode() = 0;
    // Rebuilt whole from its packed values when merged: every element but a collaboration that is
    // no interaction operand, which is updated and has its children merged one by one.
    virtual bool isGraphicMergeUnit();
    // A node (a statechart's new-style transition) whose graphical copy is dropped and made again
    // when it is merged outside the copying of its diagram.
    virtual bool isRebuiltOnMerge() { return false; }

    // The collaboration part of a collaboration pair or one-sided node, else null.
    static IZVCollaborationAggregate* fromNode(IZVTreeNode* node);

    void addDependentNode(IZVTreeNode* node);
    void addGraphicNode(IZVTreeNode* node);
    void addReferencingNode(IZVTreeNode* node);
    // The lists; null until something was added.
    const CListOfZVTreeNodes* getDependents() const { return m_dependents.get(); }
    const CListOfZVTreeNodes* getGraphicNodes() const { return m_graphicNodes.get(); }
    const CListOfZVTreeNodes* getReferencingNodes() const { return m_referencingNodes.get(); }

    // Fills the lists from node's relation nodes and children, down the collaboration nodes below.
    void collectDependencies(IZVTreeNode* node);
    // Whether node may take decision: an inclusion needs the collaboration elements its one-sided
    // references lead to, an exclusion that nothing included points here. With notify the user is
    // told which elements block it (29017 to 29020).
    bool checkDecisionDependencies(IZVTreeNode* node, enumZVMergeSide decision, bool notify);
    // Every graphic-item node, or every dependent node, takes decision.
    void decideGraphicNodes(enumZVMergeSide decision, bool automatic);
    void decideDependents(enumZVMergeSide decision, bool automatic);
    // Merges node (decided already) with its graphic items and dependents into the merged diagram.
    void decideAndApplyAll(enumZVMergeSide decision, IZVTreeNode* node);
    // The graphic-item nodes not included, and those of the dependents, make their merged elements.
    void mergeGraphicNodesRecursive();
    // Copies element (of side) into the merged diagram under its owner's copy; null when its
    // diagram has no record or nothing was copied.
    IDObject* createGraphicalCopy(const IZVCmpObject& element, std::uint32_t side);
    // Removes the copy of element from the merged diagram and resets the records below.
    void removeGraphicalCopy(const IZVCmpObject& element);
    // A message's execution occurrences follow it into the merged diagram.
    void bindMessageExecutions(IDObject* element);
    void setMergedExecution(IDObject* execution, IDObject* executionGraphic);
    // No graphic-item node is equal (also when there is none).
    bool allGraphicNodesDiffer();

protected:
    IZVTreeNode* getMergingNode() override { return getNode(); }
    // The merge of a pair or one-sided node of element (decided side side) once included.
    IDObject* mergeIncluded(IDObject* element, std::uint32_t side, bool copyWhenUnbound);
    // The element's merged copy is registered to the node and written.
    void finishMerge(IDObject* merged, IDObject* element, std::uint32_t side);

private:
    std::unique_ptr<CListOfZVTreeNodes> m_dependents;
    std::unique_ptr<CListOfZVTreeNodes> m_graphicNodes;
    std::unique_ptr<CListOfZVTreeNodes> m_referencingNodes;
};

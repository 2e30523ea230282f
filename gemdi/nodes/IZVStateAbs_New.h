#pragma once
// What the states of the enhanced statechart merge share: their sub-states and transitions
// are children of the statechart node, listed here, and decided, counted and compared with
// the state.
#include <memory>
#include <vector>

#include "gemdi/engine/compare/SZVModification.h"

class IZVTreeNode;
using CListOfZVStateNodes = std::vector<IZVTreeNode*>;   // not owning

// The relevant flag of the listed enhanced nodes (states and transitions).
class IZVListedStatechartNode {
public:
    void setRelevant(bool relevant) { m_relevant = relevant; }
    bool isListedRelevant() const { return m_relevant; }

private:
    bool m_relevant = true;
};

class IZVStateAbs_New {
public:
    IZVStateAbs_New() = default;
    virtual ~IZVStateAbs_New();
    IZVStateAbs_New(const IZVStateAbs_New&) = delete;
    IZVStateAbs_New& operator=(const IZVStateAbs_New&) = delete;

    // The state's own decision, its sub-states', then their transitions into out.
    virtual void collectDecisionTargets(enumZVMergeSide decision, CListOfZVStateNodes& out) = 0;

    static IZVStateAbs_New* fromNode(IZVTreeNode* node);
    // Null while empty.
    const CListOfZVStateNodes* getSubStateNodes() const { return m_subStateNodes.get(); }
    const CListOfZVStateNodes* getTransitionNodes() const { return m_transitionNodes.get(); }
    void addSubStateNode(IZVTreeNode* node);
    void addTransitionNode(IZVTreeNode* node);

    void setDecisionOnListed(enumZVMergeSide decision, bool flag);
    // Sub-states first, then the transitions.
    void decideAll(enumZVMergeSide decision);
    // States of the list with their own sub-states first; every transition met afterwards.
    static void decideListed(const CListOfZVStateNodes* list, enumZVMergeSide decision);
    // Folds the listed nodes' statuses into status (an added or changed sub-element changes the state).
    void foldListedStatus(SZVModification& status, bool ignoreGraphics) const;
    // Whether every listed node is equal (false: the state is not).
    bool areListedEqual(bool ignoreGraphics) const;
    // Hands a statechart element child to governing and lists it; false for other children.
    bool flattenChild(std::unique_ptr<IZVTreeNode>& child, IZVTreeNode* governing);

protected:
    // After the state's own decideAndApply: decideListed of its sub-states, its transitions to out.
    void collectListed(enumZVMergeSide decision, CListOfZVStateNodes& out);

private:
    std::unique_ptr<CListOfZVStateNodes> m_subStateNodes;
    std::unique_ptr<CListOfZVStateNodes> m_transitionNodes;
};

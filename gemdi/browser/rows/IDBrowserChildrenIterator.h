#pragma once
// The children of a tree node as the browser shows them: the relevant children and link nodes,
// then the sub-states and transitions a state node lists.
#include <cstddef>
#include <vector>

#include "gemdi/engine/tree/IZVChildrenIterator.h"

class IDBrowserChildrenIterator : public IZVChildrenIterator {
public:
    explicit IDBrowserChildrenIterator(IZVTreeNode* node);

    IZVTreeNode* first() override;
    IZVTreeNode* next() override;

    // The sub-state and transition lists of a state node; the statechart nodes install it at start-up.
    using StateListsSource = void (*)(IZVTreeNode* node, const std::vector<IZVTreeNode*>*& subStates,
                                      const std::vector<IZVTreeNode*>*& transitions);
    static void setStateListsSource(StateListsSource source);
    static bool hasStateListsSource();

private:
    IZVTreeNode* skipIrrelevant(IZVTreeNode* child);
    IZVTreeNode* nextExtra();

    const std::vector<IZVTreeNode*>* m_subStates = nullptr;
    const std::vector<IZVTreeNode*>* m_transitions = nullptr;
    std::size_t m_subStatePos = 0;
    std::size_t m_transitionPos = 0;
    bool m_baseDone = false;
};

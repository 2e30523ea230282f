/*
 * Walks a node's relevant children and links, then its listed sub-states, then its transitions.
 * Call first() before next(), because it rewinds the walk and fetches both lists.
 */
#include "gemdi/browser/rows/IDBrowserChildrenIterator.h"

#include "gemdi/engine/tree/IZVTreeNode.h"

namespace {
IDBrowserChildrenIterator::StateListsSource g_stateLists = nullptr;
}

void IDBrowserChildrenIterator::setStateListsSource(StateListsSource source) { g_stateLists = source; }
bool IDBrowserChildrenIterator::hasStateListsSource() { return g_stateLists != nullptr; }

IDBrowserChildrenIterator::IDBrowserChildrenIterator(IZVTreeNode* node)
    : IZVChildrenIterator(node, IZVChildrenIterator::ChildrenAndLinks)
{
}

IZVTreeNode* IDBrowserChildrenIterator::first()
{
    m_subStates = m_transitions = nullptr;
    m_subStatePos = m_transitionPos = 0;
    m_baseDone = false;
    // The lists are borrowed, not copied, so they must outlive the walk. Without a source both
    // stay null and the walk ends after the ordinary children.
    if (g_stateLists && m_node) g_stateLists(m_node, m_subStates, m_transitions);
    return skipIrrelevant(IZVChildrenIterator::first());
}

IZVTreeNode* IDBrowserChildrenIterator::next()
{
    if (m_baseDone) return nextExtra();
    return skipIrrelevant(IZVChildrenIterator::next());
}

IZVTreeNode* IDBrowserChildrenIterator::skipIrrelevant(IZVTreeNode* child)
{
    while (child && !child->isRelevant()) child = IZVChildrenIterator::next();
    if (child) return child;
    // From here next() bypasses the base iterator, which is already exhausted.
    m_baseDone = true;
    return nextExtra();
}

IZVTreeNode* IDBrowserChildrenIterator::nextExtra()
{
    // These entries are returned as listed, without the relevance test.
    if (m_subStates && m_subStatePos < m_subStates->size()) return (*m_subStates)[m_subStatePos++];
    if (m_transitions && m_transitionPos < m_transitions->size()) return (*m_transitions)[m_transitionPos++];
    return nullptr;
}

/*
 * Steps through a node's children by index and then through its link lists, as the mode allows.
 * first resets the positions, and next advances the child index until the children run out, after
 * which nextLinkNode supplies the results. Positions refer to the node's own containers, so these
 * must not change during a walk.
 */
#include "gemdi/engine/tree/IZVChildrenIterator.h"

#include "gemdi/engine/tree/IZVLinkNode.h"

IZVChildrenIterator::IZVChildrenIterator(IZVTreeNode* node, std::uint32_t mode) : m_mode(mode), m_node(node)
{
    if (m_node) m_node->buildChildren();
}

IZVChildrenIterator::~IZVChildrenIterator() = default;

IZVTreeNode* IZVChildrenIterator::first()
{
    m_started = true;
    if (m_mode != ChildrenOnly && m_node) {
        m_inLinks = true;
        m_linkEntry = 0;
        nextLinkList();
    } else {
        m_inLinks = false;
    }
    if (!startChildren()) return nextLinkNode();
    return currentChild();
}

IZVTreeNode* IZVChildrenIterator::next()
{
    // Calling next on a fresh iterator is the same as calling first.
    if (!m_started) return first();
    if (!advanceChild()) return nextLinkNode();
    return currentChild();
}

IZVTreeNode* IZVChildrenIterator::currentChild()
{
    // Null once the walk has reached the links, so this is not the current node of the whole walk.
    if (!m_inChildren || !m_node) return nullptr;
    const auto& children = m_node->getChildren();
    return m_childPos < children.size() ? children[m_childPos].get() : nullptr;
}

bool IZVChildrenIterator::hasMoreChildren()
{
    if (m_inChildren && m_node && m_childPos < m_node->getChildren().size()) return true;
    m_inChildren = false;
    return false;
}

bool IZVChildrenIterator::startChildren()
{
    if (m_mode == LinksOnly || !m_node) return false;
    m_inChildren = true;
    m_childPos = 0;
    return hasMoreChildren();
}

bool IZVChildrenIterator::advanceChild()
{
    if (m_inChildren) ++m_childPos;
    return hasMoreChildren();
}

void IZVChildrenIterator::nextLinkList()
{
    if (!m_inLinks) return;
    const auto& entries = m_node->getLinks().entries();
    while (m_linkEntry < entries.size() && entries[m_linkEntry].list.empty()) ++m_linkEntry;
    if (m_linkEntry >= entries.size()) {
        m_inLinks = false;
        return;
    }
    // m_currentEntry stays on the chosen list while m_linkEntry already points past it.
    m_currentEntry = m_linkEntry++;
    m_linkPos = 0;
}

IZVTreeNode* IZVChildrenIterator::nextLinkNode()
{
    if (!m_inLinks) return nullptr;
    const auto& entries = m_node->getLinks().entries();
    if (m_currentEntry >= entries.size()) {
        m_inLinks = false;
        return nullptr;
    }
    const auto& list = entries[m_currentEntry].list;
    if (m_linkPos >= list.size()) {
        nextLinkList();
        // The recursion ends: nextLinkList either finds a non-empty list or clears m_inLinks.
        return nextLinkNode();
    }
    IZVTreeNode* link = list[m_linkPos++].get();
    if (m_linkPos >= list.size()) nextLinkList();
    return link;
}

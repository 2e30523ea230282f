#pragma once
// Walks a node's children, its link nodes, or both (children first). Creating the iterator
// makes the node build its children and link nodes (once). A null from first or next ends
// the walk.
#include <cstddef>
#include <cstdint>

class IZVTreeNode;
class IZVLinkNode;

class IZVChildrenIterator {
public:
    enum Mode : std::uint32_t { ChildrenAndLinks = 0, LinksOnly = 1, ChildrenOnly = 2 };

    IZVChildrenIterator(IZVTreeNode* node, std::uint32_t mode);
    virtual ~IZVChildrenIterator();

    virtual IZVTreeNode* first();
    virtual IZVTreeNode* next();
    virtual IZVTreeNode* currentChild();
    virtual bool hasMoreChildren();
    virtual bool startChildren();
    virtual bool advanceChild();

    IZVTreeNode* getNode() const { return m_node; }
    std::uint32_t getMode() const { return m_mode; }

protected:
    void nextLinkList();
    IZVTreeNode* nextLinkNode();

    std::uint32_t m_mode;
    bool m_started = false;
    bool m_inChildren = false;
    bool m_inLinks = false;
    std::size_t m_childPos = 0;
    std::size_t m_linkPos = 0;       // position in the current link-node list
    std::size_t m_linkEntry = 0;     // next entry of the links map
    std::size_t m_currentEntry = 0;  // entry of the current link-node list
    IZVTreeNode* m_node;
};

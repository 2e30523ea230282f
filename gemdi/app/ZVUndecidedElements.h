#pragma once
// The elements of a merge that still differ and are not decided, found before a save so that the
// user is told which ones they are.
#include <cstddef>
#include <string>
#include <vector>

class IZVTreeNode;

class ZVUndecidedElements {
public:
    // Walks root's pair nodes (the insides of one-sided nodes are decided with them), keeping the
    // names of the first `keep` undecided ones.
    ZVUndecidedElements(IZVTreeNode* root, bool ignoreGraphDiffs, std::size_t keep = 10);

    bool empty() const { return m_count == 0; }
    std::size_t count() const { return m_count; }
    // The question to ask before saving, naming them; empty when none is undecided.
    std::string Question() const;

private:
    std::vector<std::string> m_names;
    std::size_t m_count = 0;
};

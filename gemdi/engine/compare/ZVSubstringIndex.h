#pragma once
// Finds which of many fixed patterns occur in a text, in one pass over the text
// (a keyword automaton over the patterns' bytes).
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <unordered_map>
#include <vector>

class ZVSubstringIndex {
public:
    static constexpr std::uint32_t kNoPattern = UINT32_MAX;

    // Adds a pattern and answers its id; the same text gives the same id, an empty text kNoPattern.
    // Adding after find starts the automaton's links over on the next find.
    std::uint32_t add(std::string_view pattern);
    std::size_t size() const { return m_patternCount; }

    // The ids of the patterns that occur in text, each once, in no particular order.
    void find(std::string_view text, std::vector<std::uint32_t>& ids) const;

private:
    struct Node {
        std::uint32_t fail = 0;
        std::uint32_t outputLink = 0;   // nearest node on the fail chain that ends a pattern (0: none)
        std::uint32_t pattern = kNoPattern;
    };
    // The node reached from node by c, 0 when none (while adding patterns).
    std::uint32_t child(std::uint32_t node, unsigned char c) const;
    // The same from the linked, compact form.
    std::uint32_t step(std::uint32_t node, unsigned char c) const;
    void link() const;

    mutable std::vector<Node> m_nodes{Node{}};
    std::unordered_map<std::uint64_t, std::uint32_t> m_edges;
    // Linked form: the edges of node n are m_edgeBytes/m_edgeTargets[m_edgeStart[n] .. m_edgeStart[n + 1]),
    // by byte; the root's edges also as a table.
    mutable std::vector<std::uint32_t> m_edgeStart;
    mutable std::vector<unsigned char> m_edgeBytes;
    mutable std::vector<std::uint32_t> m_edgeTargets;
    mutable std::vector<std::uint32_t> m_rootTable;
    std::uint32_t m_patternCount = 0;
    mutable bool m_linked = false;
    mutable std::vector<std::uint32_t> m_seen;   // per node: the find call that last reported it
    mutable std::uint32_t m_epoch = 0;
};

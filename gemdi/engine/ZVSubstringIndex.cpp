/*
 * Finds which of many patterns occur in a text in one pass over it, using an Aho-Corasick
 * automaton. Patterns are added to a trie whose root is node 0; link then gives each node a fail
 * target, its longest proper suffix that is also in the trie, and an output link to the nearest
 * such suffix that ends a pattern. Adding a pattern marks the links stale, and the next find
 * rebuilds them.
 */
#include "gemdi/engine/ZVSubstringIndex.h"

namespace {
// The low 8 bits hold the byte and the rest the node: node 3 with byte 97 gives 3 * 256 + 97 =
// 865.
std::uint64_t edgeKey(std::uint32_t node, unsigned char c) { return (std::uint64_t(node) << 8) | c; }
} // namespace

// 0 can mean no edge because the root is never the target of one.
std::uint32_t ZVSubstringIndex::child(std::uint32_t node, unsigned char c) const
{
    auto it = m_edges.find(edgeKey(node, c));
    return it == m_edges.end() ? 0 : it->second;
}

std::uint32_t ZVSubstringIndex::add(std::string_view pattern)
{
    if (pattern.empty()) return kNoPattern;
    std::uint32_t node = 0;
    for (char ch : pattern) {
        const auto c = static_cast<unsigned char>(ch);
        std::uint32_t next = child(node, c);
        if (next == 0) {
            next = std::uint32_t(m_nodes.size());
            m_nodes.push_back(Node{});
            m_edges.emplace(edgeKey(node, c), next);
        }
        node = next;
    }
    // Ids count up from 0 in order of first addition; a repeated pattern gets its earlier id back.
    if (m_nodes[node].pattern == kNoPattern) m_nodes[node].pattern = m_patternCount++;
    m_linked = false;
    return m_nodes[node].pattern;
}

void ZVSubstringIndex::link() const
{
    // Breadth first, so that every node's fail target is linked before the node.
    std::vector<std::vector<std::pair<unsigned char, std::uint32_t>>> children(m_nodes.size());
    for (const auto& [key, target] : m_edges)
        children[std::size_t(key >> 8)].emplace_back(static_cast<unsigned char>(key & 0xFF), target);
    std::vector<std::uint32_t> queue;
    queue.reserve(m_nodes.size());
    for (const auto& [c, target] : children[0]) {
        m_nodes[target].fail = 0;
        m_nodes[target].outputLink = 0;
        queue.push_back(target);
    }
    for (std::size_t head = 0; head < queue.size(); ++head) {
        const std::uint32_t node = queue[head];
        for (const auto& [c, target] : children[node]) {
            // For "she" then "he", the nodes are s=1, sh=2, she=3, h=4, he=5. Node 2 fails to 4,
            // so target 3 tries 'e' from 4 and fails to 5, which ends a pattern and becomes its
            // output link too.
            std::uint32_t f = m_nodes[node].fail;
            std::uint32_t next = child(f, c);
            while (next == 0 && f != 0) {
                f = m_nodes[f].fail;
                next = child(f, c);
            }
            m_nodes[target].fail = next;
            m_nodes[target].outputLink = m_nodes[next].pattern != kNoPattern ? next : m_nodes[next].outputLink;
            queue.push_back(target);
        }
    }
    m_seen.assign(m_nodes.size(), 0);
    m_epoch = 0;
    m_linked = true;
}

// Each matching pattern is listed once, in the order matches are met, not by id. Though const, the
// call writes the marks and the epoch, so simultaneous calls on one index need outside locking.
void ZVSubstringIndex::find(std::string_view text, std::vector<std::uint32_t>& ids) const
{
    ids.clear();
    if (m_patternCount == 0) return;
    if (!m_linked) link();
    // A new epoch makes all earlier marks stale without clearing m_seen on every call.
    if (++m_epoch == 0) {   // wrapped: forget every mark
        m_seen.assign(m_nodes.size(), 0);
        m_epoch = 1;
    }
    std::uint32_t node = 0;
    for (char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        std::uint32_t next = child(node, c);
        while (next == 0 && node != 0) {
            node = m_nodes[node].fail;
            next = child(node, c);
        }
        node = next;
        // Report this node's pattern and those of its suffixes; a node reported before in this
        // call had its whole chain reported with it.
        for (std::uint32_t out = m_nodes[node].pattern != kNoPattern ? node : m_nodes[node].outputLink;
             out != 0 && m_seen[out] != m_epoch; out = m_nodes[out].outputLink) {
            m_seen[out] = m_epoch;
            ids.push_back(m_nodes[out].pattern);
        }
    }
}

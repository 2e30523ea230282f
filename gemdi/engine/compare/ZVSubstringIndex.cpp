/*
 * Searches a text for many patterns at once with an Aho-Corasick automaton. add grows a trie in a
 * hash map; the first find after an add has link pack the edges into sorted arrays and compute the
 * fail and output links. find then walks the text byte by byte, using marks per node to report a
 * pattern once.
 */
#include "gemdi/engine/compare/ZVSubstringIndex.h"

#include <algorithm>

namespace {
// The node stands above the byte, so sorting by key groups the edges by node and orders them by
// byte: node 3 with byte 97 gives 3 * 256 + 97 = 865.
std::uint64_t edgeKey(std::uint32_t node, unsigned char c) { return (std::uint64_t(node) << 8) | c; }
} // namespace

// 0 can stand for no edge because the root is never the target of one.
std::uint32_t ZVSubstringIndex::child(std::uint32_t node, unsigned char c) const
{
    auto it = m_edges.find(edgeKey(node, c));
    return it == m_edges.end() ? 0 : it->second;
}

// Needs the arrays made by link. The root uses a table, other nodes a binary search, which relies
// on their bytes being sorted.
std::uint32_t ZVSubstringIndex::step(std::uint32_t node, unsigned char c) const
{
    if (node == 0) return m_rootTable[c];
    const auto first = m_edgeBytes.begin() + m_edgeStart[node];
    const auto last = m_edgeBytes.begin() + m_edgeStart[node + 1];
    const auto it = std::lower_bound(first, last, c);
    return (it != last && *it == c) ? m_edgeTargets[std::size_t(it - m_edgeBytes.begin())] : 0;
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
    // Ids run from 0 in the order in which new patterns are added.
    if (m_nodes[node].pattern == kNoPattern) m_nodes[node].pattern = m_patternCount++;
    m_linked = false;
    return m_nodes[node].pattern;
}

void ZVSubstringIndex::link() const
{
    // The edges by node and byte.
    std::vector<std::pair<std::uint64_t, std::uint32_t>> edges(m_edges.begin(), m_edges.end());
    std::sort(edges.begin(), edges.end());
    m_edgeStart.assign(m_nodes.size() + 1, 0);
    m_edgeBytes.resize(edges.size());
    m_edgeTargets.resize(edges.size());
    for (std::size_t i = 0; i < edges.size(); ++i) {
        // Counts go one slot up, so that the running sum below turns them into starts: counts 2,
        // 0, 1 are stored as 0, 2, 0, 1 and become 0, 2, 2, 3.
        ++m_edgeStart[std::size_t(edges[i].first >> 8) + 1];
        m_edgeBytes[i] = static_cast<unsigned char>(edges[i].first & 0xFF);
        m_edgeTargets[i] = edges[i].second;
    }
    for (std::size_t n = 0; n < m_nodes.size(); ++n) m_edgeStart[n + 1] += m_edgeStart[n];
    m_rootTable.assign(256, 0);
    for (std::uint32_t e = m_edgeStart[0]; e < m_edgeStart[1]; ++e) m_rootTable[m_edgeBytes[e]] = m_edgeTargets[e];

    // Breadth first, so that every node's fail target is linked before the node; the root's
    // children fail to the root.
    std::vector<std::uint32_t> queue;
    queue.reserve(m_nodes.size());
    for (std::uint32_t e = m_edgeStart[0]; e < m_edgeStart[1]; ++e) queue.push_back(m_edgeTargets[e]);
    for (std::size_t head = 0; head < queue.size(); ++head) {
        const std::uint32_t node = queue[head];
        for (std::uint32_t e = m_edgeStart[node]; e < m_edgeStart[node + 1]; ++e) {
            const unsigned char c = m_edgeBytes[e];
            const std::uint32_t target = m_edgeTargets[e];
            std::uint32_t f = m_nodes[node].fail;
            // The fail target is the longest proper suffix that is also in the trie. With "she"
            // and "he", the node of "she" fails to that of "he", which ends a pattern and so
            // becomes its output link too.
            std::uint32_t next = step(f, c);
            while (next == 0 && f != 0) {
                f = m_nodes[f].fail;
                next = step(f, c);
            }
            m_nodes[target].fail = next;
            m_nodes[target].outputLink = m_nodes[next].pattern != kNoPattern ? next : m_nodes[next].outputLink;
            queue.push_back(target);
        }
    }
    // find raises the epoch before it marks, so 0 means not yet reported.
    m_seen.assign(m_nodes.size(), 0);
    m_epoch = 0;
    m_linked = true;
}

// Calls on one object must not overlap, since this const method writes the links and marks.
void ZVSubstringIndex::find(std::string_view text, std::vector<std::uint32_t>& ids) const
{
    ids.clear();
    if (m_patternCount == 0) return;
    if (!m_linked) link();
    if (++m_epoch == 0) {   // wrapped: forget every mark
        m_seen.assign(m_nodes.size(), 0);
        m_epoch = 1;
    }
    std::uint32_t node = 0;
    for (char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        std::uint32_t next = step(node, c);
        // Each fail step moves to a shorter suffix and each byte goes at most one deeper, so the
        // steps stay linear in the text's length.
        while (next == 0 && node != 0) {
            node = m_nodes[node].fail;
            next = step(node, c);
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

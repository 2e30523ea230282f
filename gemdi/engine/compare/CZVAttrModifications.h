#pragma once
// The attribute difference records of one tree node, the values its attribute rows show,
// and the lazy trigger of the node's attribute comparison.
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "gemdi/engine/compare/CZVShownValues.h"
#include "gemdi/engine/compare/SZVModification.h"

class CZVAttrRows;
class IZVTreeNode;

class CZVAttrModifications {
public:
    using Record = std::pair<std::int64_t, SZVModification>;

    CZVAttrModifications();
    ~CZVAttrModifications();
    CZVAttrModifications(const CZVAttrModifications&) = delete;
    CZVAttrModifications& operator=(const CZVAttrModifications&) = delete;

    // Arms the lazy comparison of node.
    void setOwner(IZVTreeNode* node) { m_pendingOwner = node; }
    bool isPending() const { return m_pendingOwner != nullptr; }
    // Runs the owner's attribute comparison once; reads made during it do not start it again.
    void ensureComputed();

    SZVModification getModification(std::int64_t index) const;
    bool hasModification(std::int64_t index) const;
    void setModification(std::int64_t index, const SZVModification& status);
    void removeModification(std::int64_t index);
    // Records in ascending index order (null when none was ever set).
    const std::vector<Record>* records() const { return m_records.get(); }
    bool empty() const { return !m_records || m_records->empty(); }

    // Shown values: null until the node's comparison (or the node itself) makes them.
    CZVShownValues* shown() const { return m_shownMade ? &m_shown : nullptr; }
    // The values live in a vector of the node (not owned).
    CZVShownValues& attachShownValues(std::vector<std::string>* values);
    // count empty values that may refer to the side values of rows.
    CZVShownValues& createShownValues(std::size_t count, const CZVAttrRows* rows);

private:
    std::unique_ptr<std::vector<Record>> m_records;
    IZVTreeNode* m_pendingOwner = nullptr;
    // Part of the node (one allocation less per node); shown() hands it out as a pointer did.
    mutable CZVShownValues m_shown;
    bool m_shownMade = false;
};

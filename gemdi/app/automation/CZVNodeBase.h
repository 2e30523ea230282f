#pragma once
// What a node's automation object holds: its browser row (null once the row is gone) and its number,
// which names its bus path. A row and its object know each other; the row tells the object when it
// goes, and the object then leaves the registry.
#include <cstdint>
#include <string>

class IBrNode;

class CZVNodeBase {
public:
    CZVNodeBase(IBrNode* row, std::uint64_t id) : m_row(row), m_id(id) {}
    virtual ~CZVNodeBase();
    CZVNodeBase(const CZVNodeBase&) = delete;
    CZVNodeBase& operator=(const CZVNodeBase&) = delete;

    // The row is being destroyed: the object forgets it and leaves the registry (which deletes it).
    virtual void OnRowGone();

    IBrNode* GetRow() const { return m_row; }
    std::uint64_t GetId() const { return m_id; }
    // "/Node/<id>"
    std::string GetPath() const;

    // The document's flag; true when the row or its document is gone.
    bool GetIgnoreGraphicalDifferences() const;
    // The status sentences of attribute row index; empty for a negative index or a gone row.
    std::string GetRowDiffStatusText(std::int64_t index) const;
    std::string GetRowMergeStatusText(std::int64_t index) const;

protected:
    IBrNode* m_row;
    std::uint64_t m_id;
};

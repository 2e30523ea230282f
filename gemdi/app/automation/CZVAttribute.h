#pragma once
// The automation object of one attribute row of a node (org.quillane.ZeltaVine.IZVAttribute): only
// the node's row and the row index, answered at the call. A gone row, a negative index, an index
// outside the row's arrays or a missing array answer E_FAIL.
#include <QString>
#include <QVariantList>

#include <cstdint>
#include <string>
#include <vector>

#include "gemdi/app/automation/SZVReply.h"

class CZVNodeBase;

class CZVAttribute {
public:
    CZVAttribute(const CZVNodeBase& node, std::int64_t index) : m_node(node), m_index(index) {}

    SZVReply Call(const QString& member);

    SZVReply get_Name();
    SZVReply get_LeftValue();
    SZVReply get_RightValue();
    SZVReply get_BaseValue();
    SZVReply get_DiffStatus();
    SZVReply get_MergeStatus();
    SZVReply get_MergeValue();

private:
    // The index's entry of values, or E_FAIL.
    SZVReply entry(const std::vector<std::string>& values, bool present = true) const;
    // The index names an attribute row of a live row.
    bool isRow() const;

    const CZVNodeBase& m_node;
    std::int64_t m_index;
};

/*
 * Answers the automation calls on one attribute row by reading the node's row at the moment of the
 * call. Each getter fetches the row again because it may have gone since the last call, then
 * checks the index against the array it is about to read. Names, values and merge values come from
 * the row itself, base values from its tree node.
 */
#include "gemdi/app/automation/CZVAttribute.h"

#include "gemdi/app/automation/CZVNodeBase.h"
#include "gemdi/browser/rows/IBrNode.h"
#include "gemdi/engine/tree/IZVTreeNode.h"

SZVReply CZVAttribute::Call(const QString& member)
{
    if (member == "get_Name") return get_Name();
    if (member == "get_LeftValue") return get_LeftValue();
    if (member == "get_RightValue") return get_RightValue();
    if (member == "get_BaseValue") return get_BaseValue();
    if (member == "get_DiffStatus") return get_DiffStatus();
    if (member == "get_MergeStatus") return get_MergeStatus();
    if (member == "get_MergeValue") return get_MergeValue();
    return SZVReply::failed();
}

// The size test is made per array, since the arrays may differ in length: index 3 in an array of 3
// entries fails.
SZVReply CZVAttribute::entry(const std::vector<std::string>& values, bool present) const
{
    if (!present || m_index < 0 || std::size_t(m_index) >= values.size()) return SZVReply::failed();
    return SZVReply::of(QString::fromStdString(values[std::size_t(m_index)]));
}

SZVReply CZVAttribute::get_Name()
{
    IBrNode* row = m_node.GetRow();
    return row ? entry(row->getAttributeNames()) : SZVReply::failed();
}

SZVReply CZVAttribute::get_LeftValue()
{
    IBrNode* row = m_node.GetRow();
    return row ? entry(row->getLeftValues()) : SZVReply::failed();
}

SZVReply CZVAttribute::get_RightValue()
{
    IBrNode* row = m_node.GetRow();
    return row ? entry(row->getRightValues()) : SZVReply::failed();
}

SZVReply CZVAttribute::get_BaseValue()
{
    IBrNode* row = m_node.GetRow();
    // Row, tree node and attribute rows may each be missing; the null is carried down to a single
    // test.
    IZVTreeNode* node = row ? row->getTreeNode() : nullptr;
    const CZVAttrRows* rows = node ? node->getAttributeRows() : nullptr;
    if (!rows || m_index < 0 || std::size_t(m_index) >= rows->size()) return SZVReply::failed();
    return SZVReply::of(QString::fromStdString(std::string(rows->base(std::size_t(m_index)))));
}

bool CZVAttribute::isRow() const
{
    IBrNode* row = m_node.GetRow();
    return row && m_index >= 0 && std::size_t(m_index) < row->getAttributeNames().size();
}

SZVReply CZVAttribute::get_DiffStatus()
{
    // The text functions get the bare index, so isRow checks it first against the attribute names.
    return isRow() ? SZVReply::of(QString::fromStdString(m_node.GetRowDiffStatusText(m_index))) : SZVReply::failed();
}

SZVReply CZVAttribute::get_MergeStatus()
{
    return isRow() ? SZVReply::of(QString::fromStdString(m_node.GetRowMergeStatusText(m_index))) : SZVReply::failed();
}

SZVReply CZVAttribute::get_MergeValue()
{
    IBrNode* row = m_node.GetRow();
    return row ? entry(row->getShownValues()) : SZVReply::failed();
}

/*
 * Answers a bus client's questions about one browser row by reading the row and its document at
 * the time of the call, so nothing is cached. A null row pointer is the only sign that the row is
 * gone.
 */
#include "gemdi/app/automation/CZVNodeBase.h"

#include "gemdi/app/CBrowserDoc.h"
#include "gemdi/app/automation/CZVAutomationObjects.h"
#include "gemdi/app/automation/CZVAutomationView.h"
#include "gemdi/app/automation/ZVAutomationTexts.h"
#include "gemdi/browser/rows/IBrNode.h"
#include "gemdi/engine/tree/IZVTreeNode.h"

CZVNodeBase::~CZVNodeBase()
{
    // Only a back pointer that still names this object is cleared; one naming another object stays
    // as it is.
    if (m_row && m_row->getAutomationNode() == this) m_row->setAutomationNode(nullptr);
}

void CZVNodeBase::OnRowGone()
{
    // The row is forgotten first because Remove deletes this object: the destructor then no longer
    // touches the dying row. No member may be used after the call.
    m_row = nullptr;
    CZVAutomationObjects::Remove(m_id);
}

std::string CZVNodeBase::GetPath() const { return "/Node/" + std::to_string(m_id); }

bool CZVNodeBase::GetIgnoreGraphicalDifferences() const
{
    CBrowserDoc* doc = m_row ? CZVAutomationView::DocumentOf(m_row->getView()) : nullptr;
    return doc ? doc->GetIgnoreGraphDiffs() : true;
}

std::string CZVNodeBase::GetRowDiffStatusText(std::int64_t index) const
{
    IZVTreeNode* node = m_row && index >= 0 ? m_row->getTreeNode() : nullptr;
    if (!node) return {};
    SZVModification status;
    node->getModification(status, index);
    CBrowserDoc* doc = CZVAutomationView::DocumentOf(m_row->getView());
    // Without a document the sentence is chosen as for a comparison that has no base.
    return ZVAutomationTexts::diffStatus(status, doc && doc->GetManager().isBaseAware(), node);
}

std::string CZVNodeBase::GetRowMergeStatusText(std::int64_t index) const
{
    IZVTreeNode* node = m_row && index >= 0 ? m_row->getTreeNode() : nullptr;
    if (!node) return {};
    return ZVAutomationTexts::mergeStatus(node->getAttributeDecisions(), index);
}

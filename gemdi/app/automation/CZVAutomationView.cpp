/*
 * Ties each document to one hidden row model and keeps a process-wide map from model to document,
 * so code that holds only a row's view can find the document. ForDocument creates the view on
 * first use and stores it as the document's automation state; the constructor adds the map entry
 * and the destructor removes it.
 */
#include "gemdi/app/automation/CZVAutomationView.h"

#include "gemdi/app/CBrowserDoc.h"
#include "gemdi/browser/rows/CDBrowserViewModel.h"
#include "gemdi/browser/rows/IBrNode.h"
#include "gemdi/engine/manager/CZVCurrentManagerGuard.h"

#include <unordered_map>

namespace {
std::unordered_map<const CDBrowserViewModel*, CBrowserDoc*>& documents()
{
    static std::unordered_map<const CDBrowserViewModel*, CBrowserDoc*> map;
    return map;
}
} // namespace

CZVAutomationView::CZVAutomationView(CBrowserDoc& doc) : m_doc(doc), m_model(std::make_unique<CDBrowserViewModel>())
{
    documents()[m_model.get()] = &doc;
}

CZVAutomationView::~CZVAutomationView()
{
    // The rows go under their own comparison; each tells its node object.
    CZVCurrentManagerGuard current(&m_doc.GetManager());
    m_model.reset();
    // m_model is already null here, so the entry is found by its document and not by its key.
    for (auto it = documents().begin(); it != documents().end();)
        it = it->second == &m_doc ? documents().erase(it) : std::next(it);
}

CZVAutomationView& CZVAutomationView::ForDocument(CBrowserDoc& doc)
{
    if (!doc.GetAutomationState()) doc.SetAutomationState(std::make_shared<CZVAutomationView>(doc));
    return *static_cast<CZVAutomationView*>(doc.GetAutomationState());
}

CBrowserDoc* CZVAutomationView::DocumentOf(const CDBrowserViewModel* view)
{
    const auto it = documents().find(view);
    return it == documents().end() ? nullptr : it->second;
}

IBrNode* CZVAutomationView::GetRootRow()
{
    IZVTreeNode* root = m_doc.GetManager().getRoot();
    if (!root) return nullptr;
    // A matching root without a root row falls through and is set again.
    if (m_model->GetRootTreeNode() == root)
        if (IBrNode* row = m_model->GetRootRow()) return row;
    if (!m_model->SetRootNode(root)) return nullptr;
    return m_model->GetRootRow();
}

void CZVAutomationView::ForgetClient(const std::string& client)
{
    for (const auto& [model, doc] : documents()) {
        auto& view = *static_cast<CZVAutomationView*>(doc->GetAutomationState());
        // erase gives 0 for a client that never held this document, which leaves its flag alone.
        if (view.m_clients.erase(client) && view.m_clients.empty()) doc->SetUsedByAutomation(false);
    }
}

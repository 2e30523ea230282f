#pragma once
// The document's hidden browser view for automation: the rows behind the node objects. It is rooted
// once and its root row is reused while the comparison's root stays the same, so node objects a
// client holds stay alive. It goes with its document.
#include <memory>
#include <set>
#include <string>

class CBrowserDoc;
class CDBrowserViewModel;
class IBrNode;

class CZVAutomationView {
public:
    explicit CZVAutomationView(CBrowserDoc& doc);
    ~CZVAutomationView();
    CZVAutomationView(const CZVAutomationView&) = delete;
    CZVAutomationView& operator=(const CZVAutomationView&) = delete;

    // The document's view, made on first use.
    static CZVAutomationView& ForDocument(CBrowserDoc& doc);
    // The document whose automation view that is; null for any other view.
    static CBrowserDoc* DocumentOf(const CDBrowserViewModel* view);

    // The row of the comparison's root; null when the root cannot be shown.
    IBrNode* GetRootRow();
    CDBrowserViewModel& Model() { return *m_model; }

    // A bus client took the root of this document.
    void AddClient(const std::string& client) { m_clients.insert(client); }
    // The client left the bus: a document no client holds any more is no longer used by automation.
    static void ForgetClient(const std::string& client);

private:
    CBrowserDoc& m_doc;
    std::unique_ptr<CDBrowserViewModel> m_model;
    std::set<std::string> m_clients;
};

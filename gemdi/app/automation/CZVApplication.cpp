/*
 * Answers the automation calls on the application and comparison objects. Call picks the method by
 * member name, and the method looks up the current document afresh, so the objects hold no
 * document and follow the user from one to another. A client first asks the application for the
 * comparison, which creates that object, and then asks the comparison for the root node, which
 * marks the document as used by automation.
 */
#include "gemdi/app/automation/CZVApplication.h"

#include <QDBusObjectPath>

#include "gemdi/app/CBrowserDoc.h"
#include "gemdi/app/automation/CZVAutomationObjects.h"
#include "gemdi/app/automation/CZVAutomationView.h"
#include "gemdi/app/automation/CZVNodeBase.h"
#include "platform/util/QlPaths.h"
#include "platform/util/QlVersion.h"

namespace {
// The current document with a comparison, or null.
CBrowserDoc* comparisonDocument()
{
    CBrowserDoc* doc = GetCurrentBrowserDoc();
    return doc && doc->GetManager().getRoot() ? doc : nullptr;
}

// Takes the manager's getter as a member pointer, so the left, right and base names share one
// check for a missing comparison.
SZVReply fileName(const std::string& (CZeltaVineManager::*getter)() const)
{
    CBrowserDoc* doc = comparisonDocument();
    if (!doc) return SZVReply::failed();
    return SZVReply::of(QString::fromStdString((doc->GetManager().*getter)()));
}
} // namespace

SZVReply CZVApplication::Call(const QString& member)
{
    if (member == "get_Comparison") return get_Comparison();
    if (member == "get_BuildNumber") return get_BuildNumber();
    if (member == "get_InstallRoot") return get_InstallRoot();
    if (member == "get_VersionId") return get_VersionId();
    return SZVReply::failed();
}

SZVReply CZVApplication::get_Comparison()
{
    // Checked at every call, so an object made earlier is not handed out while no comparison is
    // open.
    if (!comparisonDocument()) return SZVReply::failed();
    if (!m_comparison) m_comparison = std::make_unique<CZVComparison>(m_rootTaken);
    // The reply carries only the fixed object path; the object itself stays owned here.
    return SZVReply::of(QVariant::fromValue(QDBusObjectPath("/Comparison")));
}

SZVReply CZVApplication::get_BuildNumber() { return SZVReply::of(QString::fromStdString(qlGetBuildNumber())); }
SZVReply CZVApplication::get_InstallRoot() { return SZVReply::of(QString::fromStdString(qlGetRoot())); }
SZVReply CZVApplication::get_VersionId() { return SZVReply::of(QString::fromStdString(qlGetCurrentVersionId())); }

CZVComparison::~CZVComparison()
{
    if (CBrowserDoc* doc = GetCurrentBrowserDoc()) doc->SetUsedByAutomation(false);
}

// The client name matters only to get_RootNode; the other members ignore it.
SZVReply CZVComparison::Call(const QString& member, const QString& client)
{
    if (member == "get_RootNode") return get_RootNode(client);
    if (member == "get_IsBaseAware") return get_IsBaseAware();
    if (member == "get_Reserved1") return get_Reserved1();
    if (member == "get_LeftFile") return get_LeftFile();
    if (member == "get_RightFile") return get_RightFile();
    if (member == "get_BaseFile") return get_BaseFile();
    if (member == "SetOwnerLink") return SetOwnerLink();
    if (member == "get_IgnoreGraphicalDifferences") return get_IgnoreGraphicalDifferences();
    if (member == "Reserved2") return Reserved2();
    return SZVReply::failed();
}

SZVReply CZVComparison::get_RootNode(const QString& client)
{
    CBrowserDoc* doc = comparisonDocument();
    if (!doc) return SZVReply::failed();
    CZVNodeBase* node = GetNodeAutomationObject(CZVAutomationView::ForDocument(*doc).GetRootRow());
    // Every failure leaves before the document is marked, so a failed call has no lasting effect.
    if (!node) return SZVReply::failed();
    doc->SetUsedByAutomation(true);
    // An empty std::function would throw when called, hence the test.
    if (m_rootTaken) m_rootTaken(client, *doc);
    return SZVReply::of(QVariant::fromValue(QDBusObjectPath(QString::fromStdString(node->GetPath()))));
}

SZVReply CZVComparison::get_IsBaseAware()
{
    CBrowserDoc* doc = comparisonDocument();
    if (!doc) return SZVReply::failed();
    return SZVReply::of(doc->GetManager().isBaseAware() ? 1 : 0);
}

SZVReply CZVComparison::get_LeftFile() { return fileName(&CZeltaVineManager::getLeftFileName); }
SZVReply CZVComparison::get_RightFile() { return fileName(&CZeltaVineManager::getRightFileName); }
SZVReply CZVComparison::get_BaseFile() { return fileName(&CZeltaVineManager::getBaseFileName); }

SZVReply CZVComparison::get_IgnoreGraphicalDifferences()
{
    // Needs only a document, not a comparison, unlike the other getters that read the document.
    CBrowserDoc* doc = GetCurrentBrowserDoc();
    if (!doc) return SZVReply::failed();
    return SZVReply::of(doc->GetIgnoreGraphDiffs() ? 1 : 0);
}

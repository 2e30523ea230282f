#pragma once
// The automation root (org.quillane.ZeltaVine.IZVApplication at "/Application") and the comparison
// object it makes (IZVComparison at "/Comparison"). Both read the live state of the current
// comparison document.
#include <QString>
#include <QVariantList>

#include <functional>
#include <memory>

#include "gemdi/app/automation/SZVReply.h"

class CBrowserDoc;

class CZVComparison {
public:
    // Tells when a client took the root: the client's bus name (the service watcher follows it).
    using RootTaken = std::function<void(const QString& client, CBrowserDoc& doc)>;
    explicit CZVComparison(RootTaken rootTaken) : m_rootTaken(std::move(rootTaken)) {}
    // Clears the current document's used-by-automation mark.
    ~CZVComparison();
    CZVComparison(const CZVComparison&) = delete;
    CZVComparison& operator=(const CZVComparison&) = delete;

    SZVReply Call(const QString& member, const QString& client);

    SZVReply get_RootNode(const QString& client);
    SZVReply get_IsBaseAware();
    SZVReply get_Reserved1() { return SZVReply::of(1); }
    SZVReply get_LeftFile();
    SZVReply get_RightFile();
    SZVReply get_BaseFile();
    SZVReply SetOwnerLink() { return SZVReply::ok(); }
    // The document's flag, read without touching any view.
    SZVReply get_IgnoreGraphicalDifferences();
    SZVReply Reserved2() { return SZVReply::ok(); }

private:
    RootTaken m_rootTaken;
};

class CZVApplication {
public:
    explicit CZVApplication(CZVComparison::RootTaken rootTaken) : m_rootTaken(std::move(rootTaken)) {}
    // The final release: the comparison object goes too.
    ~CZVApplication() = default;

    SZVReply Call(const QString& member);

    // E_FAIL without a comparison; else "/Comparison", made on the first call.
    SZVReply get_Comparison();
    SZVReply get_BuildNumber();
    SZVReply get_InstallRoot();
    SZVReply get_VersionId();

    // The comparison object once made, else null.
    CZVComparison* GetComparison() const { return m_comparison.get(); }

private:
    CZVComparison::RootTaken m_rootTaken;
    std::unique_ptr<CZVComparison> m_comparison;
};

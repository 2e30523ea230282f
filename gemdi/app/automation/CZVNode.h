#pragma once
// The automation object of a browser row (org.quillane.ZeltaVine.IZVNode), and of a diagram-holding
// row (IZVDiagramNode: the node's ten operations, then four picture exports). Every answer is
// computed from the row and its tree node at the call.
#include <QString>
#include <QStringList>
#include <QVariantList>

#include <array>
#include <string>
#include <vector>

#include "gemdi/app/automation/CZVNodeBase.h"
#include "gemdi/app/automation/SZVReply.h"

class CZVNode : public CZVNodeBase {
public:
    using CZVNodeBase::CZVNodeBase;

    // The bus interface of the object ("IZVNode" or "IZVDiagramNode").
    virtual const char* InterfaceName() const { return "IZVNode"; }
    // One operation by its member name; E_FAIL for an unknown one.
    virtual SZVReply Call(const QString& member, const QVariantList& args);

    SZVReply get_Name();
    SZVReply get_DiffStatus();
    SZVReply get_TypeName();
    SZVReply get_Children();
    SZVReply get_Attributes();
    SZVReply IsDiagram();
    SZVReply GetColumnValues(const QString& key);
    SZVReply get_HasDifferences();
    SZVReply get_IsConflict();
    SZVReply get_FullPath();

    // The texts of column key for every attribute row (see GetColumnValues); false for an unknown key
    // or a missing array.
    bool ColumnTexts(const QString& key, std::vector<std::string>& texts) const;
    // The keys of GetColumnValues, in their order ("name", "leftvalue", ...).
    static const std::array<const char*, 7>& ColumnKeys();
};

class CZVDiagramNode : public CZVNode {
public:
    using CZVNode::CZVNode;

    // The picture kinds: the file name's letter and the view's side.
    enum Kind { Left = 4, Right = 5, Base = 6, Merge = 7 };

    const char* InterfaceName() const override { return "IZVDiagramNode"; }
    SZVReply Call(const QString& member, const QVariantList& args) override;

    // Writes the kind's picture as folder/<letter>0101_<name>.<extension>; the written names are kept
    // as the kind's collection ("/Node/<id>/Pictures/<kind>").
    SZVReply ExportPicture(Kind kind, const QString& folder, const QString& name, const QString& extension);
    const QStringList& LastExport(Kind kind) const { return m_exported[kind - Left]; }
    // "%s%c%c%.2d%.2d_%s.%s" with the path separator: folder/R0101_Top.png.
    static std::string MakePictureFileName(const std::string& folder, Kind kind, int down, int across,
                                           const std::string& name, const std::string& extension);
    static const char* KindName(Kind kind);

private:
    std::array<QStringList, 4> m_exported;
};

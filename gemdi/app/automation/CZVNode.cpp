/*
 * Answers the operations of a node object from its browser row and the comparison tree node behind
 * it. Call dispatches on the member name. Plain values are returned directly, while children,
 * attributes and columns are returned as object paths below the node's own path, whose contents
 * are built when the client follows them. Most operations fail once the row is gone, so m_row is
 * tested at the start of each one.
 */
#include "gemdi/app/automation/CZVNode.h"

#include <QDBusObjectPath>

#include "gemdi/app/CBrowserDoc.h"
#include "gemdi/app/automation/CZVAutomationView.h"
#include "gemdi/app/automation/IZVDiagramPictures.h"
#include "gemdi/app/automation/ZVAutomationTexts.h"
#include "gemdi/browser/rows/IBrNode.h"
#include "gemdi/engine/tree/IZVCmpObject.h"
#include "gemdi/engine/tree/IZVTreeNode.h"
#include "platform/repository/CAbsTextConvertor.h"
#include "platform/repository/IDObject.h"
#include "platform/util/QlStrings.h"

namespace {
QString text(const std::string& s) { return QString::fromStdString(s); }
QDBusObjectPath objectPath(const std::string& path) { return QDBusObjectPath(QString::fromStdString(path)); }

// present tells a node that has no attribute rows from one whose rows are merely empty;
// ColumnTexts fails only for the first.
std::vector<std::string> baseValues(IZVTreeNode* node, bool& present)
{
    const CZVAttrRows* rows = node ? node->getAttributeRows() : nullptr;
    present = rows != nullptr;
    std::vector<std::string> values;
    if (rows)
        for (std::size_t i = 0; i < rows->size(); ++i) values.emplace_back(rows->base(i));
    return values;
}

// Without an installed convertor the repository's own rich-text form is read: the text is never lost.
std::string plainText(const std::string& rich)
{
    const CAbsTextConvertor* convertor = CAbsTextConvertor::theConvertor;
    if (!convertor) convertor = &CRichTextConvertor::instance();
    return convertor->richToPlain(rich);
}
} // namespace

// The keys are in lower case because ColumnTexts lowers the client's key before comparing.
const std::array<const char*, 7>& CZVNode::ColumnKeys()
{
    static const std::array<const char*, 7> keys{"name", "leftvalue", "rightvalue", "basevalue",
                                                 "mergevalue", "diffstatus", "mergestatus"};
    return keys;
}

SZVReply CZVNode::Call(const QString& member, const QVariantList& args)
{
    if (member == "get_Name") return get_Name();
    if (member == "get_DiffStatus") return get_DiffStatus();
    if (member == "get_TypeName") return get_TypeName();
    if (member == "get_Children") return get_Children();
    if (member == "get_Attributes") return get_Attributes();
    if (member == "IsDiagram") return IsDiagram();
    // A missing argument becomes an empty key, which matches no column and fails.
    if (member == "GetColumnValues") return GetColumnValues(args.value(0).toString());
    if (member == "get_HasDifferences") return get_HasDifferences();
    if (member == "get_IsConflict") return get_IsConflict();
    if (member == "get_FullPath") return get_FullPath();
    return SZVReply::failed();
}

SZVReply CZVNode::get_Name()
{
    // Unlike the other getters, a missing row gives an empty name and still succeeds.
    return SZVReply::of(m_row ? text(m_row->getText()) : QString());
}

SZVReply CZVNode::get_DiffStatus()
{
    IZVTreeNode* node = m_row ? m_row->getTreeNode() : nullptr;
    if (!node) return SZVReply::failed();
    // The status is recomputed under the current setting for graphical differences, so a change of
    // that setting shows at the next call.
    const SZVModification status = node->refreshStatus(GetIgnoreGraphicalDifferences());
    CBrowserDoc* doc = CZVAutomationView::DocumentOf(m_row->getView());
    // Without a document the text is made as for a comparison that is not base-aware.
    return SZVReply::of(text(ZVAutomationTexts::diffStatus(status, doc && doc->GetManager().isBaseAware(), node)));
}

SZVReply CZVNode::get_TypeName()
{
    IZVTreeNode* node = m_row ? m_row->getTreeNode() : nullptr;
    if (!node) return SZVReply::failed();
    IZVCmpObject element;
    node->getElement(element);
    IDObject* object = element.getObject();
    if (!object) return SZVReply::failed();
    return SZVReply::of(text(object->getDisplayUsrClassName()));
}

SZVReply CZVNode::get_Children()
{
    if (!m_row) return SZVReply::failed();
    // The children are inserted now, before the client receives the path that leads to them.
    m_row->populate();
    return SZVReply::of(QVariant::fromValue(objectPath(GetPath() + "/Children")));
}

SZVReply CZVNode::get_Attributes()
{
    if (!m_row) return SZVReply::failed();
    return SZVReply::of(QVariant::fromValue(objectPath(GetPath() + "/Attributes")));
}

SZVReply CZVNode::IsDiagram()
{
    IZVDiagramPictures* pictures = IZVDiagramPictures::Instance();
    // The answer is the result code itself: success means yes, failure means no or no row, and no
    // value is sent.
    return m_row && pictures && pictures->IsDiagramRow(m_row) ? SZVReply::ok() : SZVReply::failed();
}

bool CZVNode::ColumnTexts(const QString& key, std::vector<std::string>& texts) const
{
    // Clearing first means that every false return leaves texts empty, never holding an earlier
    // column.
    texts.clear();
    if (!m_row) return false;
    const std::string k = qlToLowerAscii(key.toStdString());
    const std::vector<std::string> names = m_row->getAttributeNames();
    // The status columns are not stored lists; each text is made from the attribute's index,
    // giving one per name.
    if (k == "diffstatus" || k == "mergestatus") {
        for (std::size_t i = 0; i < names.size(); ++i)
            texts.push_back(k == "diffstatus" ? GetRowDiffStatusText(std::int64_t(i))
                                              : GetRowMergeStatusText(std::int64_t(i)));
        return true;
    }
    bool present = true;
    if (k == "name") texts = names;
    else if (k == "leftvalue") texts = m_row->getLeftValues();
    else if (k == "rightvalue") texts = m_row->getRightValues();
    else if (k == "basevalue") texts = baseValues(m_row->getTreeNode(), present);
    else if (k == "mergevalue") texts = m_row->getShownValues();
    else return false;
    if (!present) return false;
    // Description values are turned into plain text. The name column is skipped since it holds the
    // names themselves, and the loop stops at the shorter list because the values may not match
    // the names in number.
    if (k != "name")
        for (std::size_t i = 0; i < texts.size() && i < names.size(); ++i)
            if (IZVTreeNode::isDescriptionAttribute(names[i])) texts[i] = plainText(texts[i]);
    return true;
}

SZVReply CZVNode::GetColumnValues(const QString& key)
{
    std::vector<std::string> texts;
    // The column is built here only to prove that the key works; the reply carries just its path,
    // so "LeftValue" leads to "/Columns/leftvalue".
    if (!ColumnTexts(key, texts)) return SZVReply::failed();
    return SZVReply::of(QVariant::fromValue(objectPath(GetPath() + "/Columns/" + qlToLowerAscii(key.toStdString()))));
}

SZVReply CZVNode::get_HasDifferences()
{
    if (!m_row) return SZVReply::failed();
    // The row's own equality decides this, not the refreshed status that get_DiffStatus and
    // get_IsConflict use.
    return SZVReply::of(m_row->isEqual() ? 0 : 1);
}

SZVReply CZVNode::get_IsConflict()
{
    IZVTreeNode* node = m_row ? m_row->getTreeNode() : nullptr;
    if (!node) return SZVReply::failed();
    const SZVModification status = node->refreshStatus(GetIgnoreGraphicalDifferences());
    // An element deleted on one side and modified on the other counts as a conflict too.
    const bool conflict = status.kind == enumZVDiffKind::DeletedAndModified || status.kind == enumZVDiffKind::Conflict;
    return SZVReply::of(conflict ? 1 : 0);
}

SZVReply CZVNode::get_FullPath()
{
    if (!m_row) return SZVReply::failed();
    std::vector<std::string> ancestors;
    // The walk starts at the parent, so the row's own name is not part of the path and the root
    // row gives an empty text.
    for (IBrNode* row = m_row->getParentNode(); row; row = row->getParentNode()) ancestors.push_back(row->getText());
    std::string path;
    // Ancestors were collected from the nearest upwards and are joined in reverse: "B", "A"
    // becomes "A::B".
    for (auto it = ancestors.rbegin(); it != ancestors.rend(); ++it) path += (path.empty() ? "" : "::") + *it;
    return SZVReply::of(text(path));
}

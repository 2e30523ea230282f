// Diff Text and Merge Text: the focused row's values through the external tool.
#include <filesystem>

#include "gemdi/browser/attrgrid/CZVCtrl.h"
#include "gemdi/browser/attrgrid/IZVAttrGridHost.h"
#include "gemdi/engine/compare/CZVAttrRows.h"
#include "gemdi/engine/text/CZVTextMergeTool.h"
#include "gemdi/engine/tree/IZVTreeNode.h"
#include "gemdi/res/ZVStringTable.h"
#include "platform/repository/CAbsTextConvertor.h"
#include "platform/util/IQlMessagePresenter.h"
#include "platform/util/QlNotify.h"

namespace {

// Removes the set's files on every path out of the command.
struct FileSetRemover {
    // A reference, so the file set must be declared before the remover and live longer.
    const SZVTextMergeFileSet& files;
    ~FileSetRemover()
    {
        for (const std::string* path : {&files.left, &files.right, &files.base, &files.output}) {
            // The overload with an error code reports a failed removal without throwing, which a
            // destructor must not do.
            std::error_code ignored;
            if (!path->empty()) std::filesystem::remove(*path, ignored);
        }
    }
};

} // namespace

// Writes the values to temporary files, runs the tool and waits for it. The result is read back
// only if the row can be decided; otherwise the run is a plain comparison and returns false.
bool CZVCtrl::OnMergeText()
{
    const int row = m_focusedRow;
    const int index = AttributeOfRow(row);
    CZVTextMergeTool* tool = m_host.getTextMergeTool();
    if (index < 0 || !tool) return false;
    const CZVAttrRows* rows = m_node->getAttributeRows();
    const std::string name = rows->name(std::size_t(index));
    std::string left = value(index, m_leftCol);
    std::string right = value(index, m_rightCol);
    // The base takes part only if the comparison, the tool and the rows all provide for it; the
    // same flag then governs the command line and the files.
    const bool withBase = m_host.isBaseAware() && tool->isTextZeltaVineEnabled() && rows->hasBase();
    std::string base = withBase ? value(index, m_baseCol) : std::string();
    const bool description = IZVTreeNode::isDescriptionAttribute(name);
    const CAbsTextConvertor* convertor = CAbsTextConvertor::theConvertor;
    if (description) {
        if (!convertor) return false;
        const bool loses = convertor->losesFormatting(left) || convertor->losesFormatting(right) ||
                           (withBase && convertor->losesFormatting(base));
        // Asks only when a merged text could replace the value, because a plain comparison writes
        // nothing back.
        if (CanDecideRow(row) && loses &&
            notifyUserAndAsk(ZVStringTable::get(58009), QlMB::YesNo | QlMB::IconQuestion) != QlMB::IdYes)
            return false;
        left = convertor->richToPlain(left);
        right = convertor->richToPlain(right);
        if (withBase) base = convertor->richToPlain(base);
    }
    SZVTextMergeFileSet files;
    const bool made = tool->makeTextMergeFileSet(name, files, CZVTextMergeTool::Origin::Profile);
    // Created before the result is checked, so that files of a partly made set are removed too.
    FileSetRemover remover{files};
    if (!made) return false;
    // Compares the texts after conversion: two descriptions that differ only in formatting are
    // opened for comparison, not for merging.
    const bool merge = CanDecideRow(row) && m_node->isAttributeMergeable(name) && left != right;
    if (const std::string missing = tool->missingUserCommand(withBase, merge); !missing.empty()) {
        // Names the setting to give instead of an empty command line.
        notifyUser(ZVStringTable::format(42040, {ZVStringTable::format(29905, {missing})}), 2);
        return false;
    }
    const std::vector<std::string> command = tool->buildUserCommand(withBase, merge, files);
    // The tool must not start on incomplete input, so the first failed write ends the command.
    if (!CZVTextMergeTool::writeTextFile(files.left, left, true) ||
        !CZVTextMergeTool::writeTextFile(files.right, right, true) ||
        (withBase && !CZVTextMergeTool::writeTextFile(files.base, base, true)))
        return false;
    int exitCode = -1;
    if (!CZVTextMergeTool::runProcessAndWait(command, exitCode, 42040)) return false;
    // Only a merge the tool finished cleanly replaces the value.
    if (!merge || exitCode != 0 || !hasSideValue(index, m_mergedCol) || files.output.empty()) return false;
    std::string merged;
    if (!CZVTextMergeTool::readTextFile(files.output, merged, true)) return false;
    // The grid keeps descriptions as rich text, so the tool's plain result is converted back
    // before it is stored.
    if (description) merged = convertor->plainToRich(merged);
    setShown(index, merged);
    // The result may match neither side, so it is recorded as a manual merge, as a taken base
    // value is.
    m_node->setAttributeDecision(index, enumZVMergeSide::MergedManually);
    FillRows();
    m_host.updateAllViews();
    if (CanMergeAll()) m_host.logItemMerge(name);
    return true;
}

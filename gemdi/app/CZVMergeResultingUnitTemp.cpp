// The merge back's save: the result into a folder of its own in the private temporary folder.
#include "gemdi/app/CZVMergeResultingUnit.h"

#include "gemdi/app/CZVCurrentDir.h"
#include "platform/util/QlNotify.h"
#include "platform/util/QlTempDir.h"

bool CZVMergeResultingUnit::SaveToTempDir()
{
    if (!m_unit) return false;
    CZVCurrentDir keep;
    // Made exclusively with a unique ending: two merge backs in one second get folders of their own.
    const std::string root = qlGetTempDir();
    if (root.empty()) {
        notifyUser("Cannot create the private temporary folder for the merge result.", 1);
        return false;
    }
    const std::string temp = MakeTempDirName(root);
    if (temp.empty()) return false;
    std::string dir, file, extension;
    GetPathParts(dir, file, extension);
    SZVSavePaths paths{temp, file, file.substr(0, file.size() - extension.size())};
    return !paths.name.empty() && SaveTo(paths, true);
}

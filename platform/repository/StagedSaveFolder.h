#pragma once
// A folder saved all or nothing. The new content is written into a staging folder beside the
// target and swapped in with one rename, so that the target is at every instant either the old
// content or the new one. A lock on the target keeps two saves apart; staging folders of saves
// that died are removed by the next save beside them.
#include <memory>
#include <string>
#include <unordered_set>

class SaveFolderLock;

class StagedSaveFolder {
public:
    // Creates target when missing, waits for the lock on it, removes what dead saves left beside
    // it and makes the staging folder. Throws UnitFormatError naming the folder and the reason.
    explicit StagedSaveFolder(const std::string& target);
    ~StagedSaveFolder();   // without commit: the staging folder is removed, the target untouched
    StagedSaveFolder(const StagedSaveFolder&) = delete;
    StagedSaveFolder& operator=(const StagedSaveFolder&) = delete;

    // Where the new content is written.
    const std::string& stagingPath() const { return m_staging; }
    const std::string& targetPath() const { return m_target; }

    // Takes over what the target holds besides the old content (replaced: relative paths of the
    // old content's files) and the new files, syncs the staging folder, swaps it in and removes
    // the old content. Throws UnitFormatError; before the swap the target stays as it was.
    void commit(const std::unordered_set<std::string>& replaced);

    // Files left by an interrupted single-file write beside path whose writer is gone are removed.
    static void removeDeadLeftovers(const std::string& folder);
    // A leftover name of a file write: "NAME.~PID-N".
    static bool isWriteLeftover(const std::string& name, bool* writerAlive = nullptr);

private:
    void carryOver(const std::string& from, const std::string& to, const std::string& relative,
                   const std::unordered_set<std::string>& replaced);

    std::string m_target;
    std::string m_parent;
    std::string m_staging;
    std::unique_ptr<SaveFolderLock> m_targetLock;
    int m_stagingLock = -1;
    bool m_committed = false;
};

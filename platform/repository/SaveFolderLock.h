#pragma once
// An exclusive lock on a folder that saves write into, held while the object lives. The folder is
// made when missing. A save that swaps the folder out while another waits leaves that one's lock
// on the old folder: the waiter then locks the folder now at the path.
#include <string>

class SaveFolderLock {
public:
    // Waits for the lock. Throws UnitFormatError naming the file saved (the folder when none is
    // given), the folder and the reason.
    explicit SaveFolderLock(const std::string& folder, const std::string& saved = {});
    ~SaveFolderLock();
    SaveFolderLock(const SaveFolderLock&) = delete;
    SaveFolderLock& operator=(const SaveFolderLock&) = delete;

private:
    int m_fd = -1;
};

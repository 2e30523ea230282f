#pragma once
// The developer's log of the classic and the unified context menu, written at each merge into
// "UCM2Log.csv" in the program's private folder when one of its two switches is on.
#include <string>

class CMenu;

class UCMMenuLog {
public:
    UCMMenuLog() = delete;

    static constexpr const char* kFileName = "UCM2Log.csv";

    // Appends one block for the merge of the classic menu into the unified one.
    static void write(const CMenu* classicMenu, const CMenu* unifiedMenu);
    // The file's path; empty when there is no private folder.
    static std::string path();
    // The switches are read again on the next write (CZeltaVineManager::resetProcessCaches).
    static void resetSwitches();

    // The blocks as text, for the writer and the tests.
    static void dumpMenu(const CMenu* menu, const std::string& title, bool nested, std::string& out);
    static void compareMenus(const CMenu* menu1, const CMenu* menu2, bool nested, std::string& out);
};

/*
 * Writes two context menus, and what each has that the other lacks, as text to a log file when a
 * switch asks for it. The switches are read once into a static cache, and the first read registers
 * resetSwitches so that a cache reset makes the next write read them again. The whole text is
 * built in memory by the two recursive walkers and then appended in one go. Titles come from
 * g_currentUCMProvider, so that pointer must be null or still valid when write runs.
 */
#include "gemdi/contextmenus/UCMMenuLog.h"

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

#include "gemdi/contextmenus/UCMHelper.h"
#include "gemdi/engine/manager/CZeltaVineManager.h"
#include "platform/fx/CMenu.h"
#include "platform/repository/IDObject.h"
#include "platform/repository/IUCMProvider.h"
#include "platform/util/QlEnvVar.h"
#include "platform/util/QlTempDir.h"

namespace {

// A default-made value means "not read yet"; assigning one is all that resetSwitches does.
struct Switches {
    bool read = false;
    bool printFull = false;
    bool compare = false;
};

Switches& switches()
{
    static Switches s;
    return s;
}

const Switches& readSwitches()
{
    Switches& s = switches();
    if (!s.read) {
        // The static initializer runs once per process, so a reread after a reset does not
        // register the callback a second time.
        static const bool registered = [] {
            CZeltaVineManager::addProcessCache(&UCMMenuLog::resetSwitches);
            return true;
        }();
        (void)registered;
        // The key is looked up exactly as spelled here; changing its spelling would make existing
        // settings go unnoticed.
        s.printFull = qlGetEnvVarBool("General", "PrintFullRighClickMenu", false);
        s.compare = qlGetEnvVarBool("General", "CompareUnifiedRClkMenu", false);
        s.read = true;
    }
    return s;
}

std::string header()
{
    const IDObject* element = g_currentUCMProvider ? g_currentUCMProvider->getElement() : nullptr;
    // With no provider or element the prefix is empty, and a dump is titled just "Old Menu" or
    // "New Menu".
    if (!element) return {};
    return "UserClassName: " + element->getUsrClassName() +
           "    DisplayUserClassName: " + element->getDisplayUsrClassName() + " ";
}

// Appends without following a link planted at the name; false when it cannot be opened.
bool appendToFile(const std::string& path, const std::string& text)
{
    // The mode 0600 counts only when the file is created; an existing file keeps its permissions.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) return false;
    std::size_t done = 0;
    while (done < text.size()) {
        // One call may take only part of the text, so the next one starts at the first byte not
        // yet written.
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        done += static_cast<std::size_t>(n);
    }
    ::close(fd);
    return true;
}

} // namespace

void UCMMenuLog::resetSwitches() { switches() = Switches{}; }

std::string UCMMenuLog::path()
{
    const std::string folder = qlGetTempDir();
    return folder.empty() ? std::string() : folder + "/" + kFileName;
}

void UCMMenuLog::write(const CMenu* classicMenu, const CMenu* unifiedMenu)
{
    const Switches& s = readSwitches();
    // With both switches off, the usual case, no text is built and no file is touched.
    if (!s.printFull && !s.compare) return;
    const std::string title = header();
    const std::string file = path();
    if (file.empty()) return;
    std::string out;
    if (s.printFull) {
        dumpMenu(classicMenu, title + "Old Menu", false, out);
        dumpMenu(unifiedMenu, title + "New Menu", false, out);
    }
    // compareMenus reports in one direction only, so it runs twice with the menus swapped.
    if (s.compare) {
        out += "\n\n#-#-#-#-#-#-#- Menu Differences for " + title + " #-#-#-#-#-#-#-";
        out += "\n\nComparison 1 - menu1 = origMenu, menu2 = newMenu";
        compareMenus(classicMenu, unifiedMenu, false, out);
        out += "\n\nComparison 2 - menu1 = newMenu, menu2 = origMenu";
        compareMenus(unifiedMenu, classicMenu, false, out);
    }
    appendToFile(file, out);
}

void UCMMenuLog::dumpMenu(const CMenu* menu, const std::string& title, bool nested, std::string& out)
{
    if (!menu || menu->GetMenuItemCount() == 0) return;
    if (!nested) {
        out += "\n\n################ " + title + " ################";
        out += "\n\nMenu Name,Menu ID\n";
    }
    for (int i = 0; i < menu->GetMenuItemCount(); ++i) {
        const CMenu::Item* item = menu->GetItem(i);
        if (item->popup) {
            out += "\n--- Sub menu: " + item->text + " ---";
            // The nested call leaves out the heading and appends to the same text, between the two
            // marker lines.
            dumpMenu(item->popup.get(), title, true, out);
            out += "\n--- EOS: " + item->text + " ---";
        } else if (item->separator) {
            out += "\n---------Separator---------, --------0---------";
        } else {
            out += "\n" + item->text + "," + std::to_string(item->id);
        }
    }
}

void UCMMenuLog::compareMenus(const CMenu* menu1, const CMenu* menu2, bool nested, std::string& out)
{
    if (!menu1 || !menu2 || menu1->GetMenuItemCount() == 0 || menu2->GetMenuItemCount() == 0) return;
    if (!nested) {
        out += "\nThe following do not exist in menu2:";
        out += "\n\nMenu Name,Menu ID\n";
    }
    for (int i = 0; i < menu1->GetMenuItemCount(); ++i) {
        const CMenu::Item* item = menu1->GetItem(i);
        if (item->popup) {
            out += "\n--- Sub menu: " + item->text + " ---";
            // The whole of menu2 is passed down, not a popup of the same name, because entries are
            // matched by command number and not by place.
            compareMenus(item->popup.get(), menu2, true, out);
            out += "\n--- EOS: " + item->text + " ---";
        } else if (!item->separator && !UCMHelper::findCommand(item->id, menu2, nullptr)) {
            out += "\n" + item->text + "," + std::to_string(item->id);
        }
    }
}

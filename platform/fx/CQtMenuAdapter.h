#pragma once
// Presents a menu model as a Qt menu: popups, "&" mnemonics, the part after "\t" as shortcut text,
// disabled and checked entries; the command number of a chosen entry goes to a callback.
#include <QKeySequence>
#include <QString>
#include <functional>
#include <string>
#include <utility>

class CMenu;
class QMenu;

class CQtMenuAdapter {
public:
    using Chosen = std::function<void(unsigned id)>;
    // Called for each popup instead of filling it directly (the menu bar refills popups before they show).
    using AttachPopup = std::function<void(QMenu* qtPopup, CMenu* model)>;

    // "&Open...\tCtrl+O": the text before the tab and the shortcut after it; "Alt-Home" is read as "Alt+Home".
    static std::pair<QString, QKeySequence> SplitText(const std::string& text);

    // Empties the Qt menu (its sub-menus too) and fills it from the model; popups are filled recursively
    // unless `attach` is given. The model must outlive the Qt menu when `attach` keeps it.
    static void Fill(QMenu* qtMenu, CMenu* model, const Chosen& chosen, const AttachPopup& attach = {});
};

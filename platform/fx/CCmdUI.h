#pragma once
// The state an update handler sets for one command: enabled, checked, text. For a menu item it
// also names the menu and the position, so that the handler may change, insert or delete items;
// a handler that inserts or deletes items keeps m_nIndex on its last item and m_nIndexMax on the
// menu's new item count (the update loop adjusts both itself when a handler only deleted).
#include <string>

class CCmdTarget;
class CMenu;

class CCmdUI {
public:
    CCmdUI() = default;
    explicit CCmdUI(unsigned id) : m_nID(id) {}
    virtual ~CCmdUI() = default;

    virtual void Enable(bool on = true);
    // 0 unchecked, 1 checked, 2 indeterminate (shown checked).
    virtual void SetCheck(int check = 1);
    virtual void SetText(const std::string& text);

    // Runs the update handler of m_nID through target's routing. Without one, and when
    // disableIfNoHandler, the command is enabled exactly when the routing has a handler for it.
    // Answers whether an update handler ran.
    bool DoUpdate(CCmdTarget& target, bool disableIfNoHandler);

    bool IsEnabled() const { return m_enabled; }
    int GetCheck() const { return m_check; }
    const std::string& GetText() const { return m_text; }
    bool IsTextChanged() const { return m_textChanged; }

    unsigned m_nID = 0;
    int m_nIndex = 0;
    int m_nIndexMax = 0;
    CMenu* m_pMenu = nullptr;
    bool m_bEnableChanged = false;

private:
    bool m_enabled = true;
    int m_check = 0;
    std::string m_text;
    bool m_textChanged = false;
};

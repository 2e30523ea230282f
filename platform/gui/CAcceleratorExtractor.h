#pragma once
// The key text of a command: the part after "\t" of its entry in the menu the frame of a view shows.
#include <string>

class CMenu;
class CView;

class CAcceleratorExtractor {
public:
    // Takes the menu shown by the main frame of the view; false when there is none.
    bool Init(CView* view);
    // For tests and hosts that know the menu.
    void Init(const CMenu* menu) { m_menu = menu; }
    bool IsInitialized() const { return m_menu != nullptr; }
    // Empty when the command has no entry or its entry no key text.
    std::string GetNameById(unsigned command) const;

private:
    const CMenu* m_menu = nullptr;
};

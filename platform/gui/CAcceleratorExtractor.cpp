/*
 * Finds a main frame's menu once in Init, then reads key texts from it; the menu is borrowed and
 * must outlive the lookups.
 */
#include "platform/gui/CAcceleratorExtractor.h"

#include "platform/fx/CMDIChildWnd.h"
#include "platform/fx/CMDIFrameWnd.h"
#include "platform/fx/CMenu.h"
#include "platform/fx/CView.h"
#include "platform/fx/CWinApp.h"

bool CAcceleratorExtractor::Init(CView* view)
{
    m_menu = nullptr;
    CMDIFrameWnd* main = nullptr;
    if (view)
        if (auto* child = dynamic_cast<CMDIChildWnd*>(view->GetParentFrame())) main = child->GetMDIFrame();
    // Used for a null view or one outside an MDI child.
    if (!main) main = dynamic_cast<CMDIFrameWnd*>(AfxGetMainWnd());
    if (main) m_menu = main->GetMenu();
    return m_menu != nullptr;
}

std::string CAcceleratorExtractor::GetNameById(unsigned command) const
{
    if (!m_menu) return {};
    const std::string text = m_menu->GetMenuStringById(command);
    const auto tab = text.find('\t');
    // "Save\tCtrl+S" gives "Ctrl+S".
    return tab == std::string::npos ? std::string() : text.substr(tab + 1);
}

/*
 * Records what an update handler decides about a command and passes it straight on to the menu
 * item when a menu is set.
 */
#include "platform/fx/CCmdUI.h"

#include "platform/fx/CCmdTarget.h"
#include "platform/fx/CMenu.h"

void CCmdUI::Enable(bool on)
{
    m_enabled = on;
    m_bEnableChanged = true;
    if (m_pMenu) m_pMenu->EnableItem(m_nIndex, on);
}

void CCmdUI::SetCheck(int check)
{
    m_check = check;
    if (m_pMenu) m_pMenu->CheckItem(m_nIndex, check != 0);
}

void CCmdUI::SetText(const std::string& text)
{
    m_text = text;
    m_textChanged = true;
    if (m_pMenu) m_pMenu->SetItemText(m_nIndex, text);
}

bool CCmdUI::DoUpdate(CCmdTarget& target, bool disableIfNoHandler)
{
    // Cleared first, so that only an Enable call during this update holds back the default below.
    m_bEnableChanged = false;
    bool handled = target.OnCmdMsg(m_nID, FxCmd::Update, this);
    if (!handled && disableIfNoHandler && !m_bEnableChanged) Enable(target.OnCmdMsg(m_nID, FxCmd::Probe));
    return handled;
}

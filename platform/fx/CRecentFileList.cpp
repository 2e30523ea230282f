/*
 * Keeps recent paths in memory, mirrors them to numbered profile entries and shows them as a block
 * of menu items with consecutive ids. Add and Remove change the vector and then write the whole
 * list back. UpdateMenu works from the vector alone, so ReadList has to run first for stored paths
 * to appear.
 */
#include "platform/fx/CRecentFileList.h"

#include <algorithm>

#include "platform/fx/CCmdUI.h"
#include "platform/fx/CMenu.h"
#include "platform/fx/FxTexts.h"
#include "platform/util/IAppProfileService.h"
#include "platform/util/QlStrings.h"

CRecentFileList::CRecentFileList(unsigned firstId, std::string section, std::string entryPrefix, unsigned size)
    : m_firstId(firstId), m_section(std::move(section)), m_entryPrefix(std::move(entryPrefix)), m_size(size),
      m_placeholder(FxText::RecentFilePlaceholder)
{
}

void CRecentFileList::Add(const std::string& path)
{
    if (path.empty() || m_size == 0) return;
    // Paths match by exact text. Adding b to a, b, c gives b, a, c, so a known path moves without
    // pushing another out.
    m_paths.erase(std::remove(m_paths.begin(), m_paths.end(), path), m_paths.end());
    m_paths.insert(m_paths.begin(), path);
    if (m_paths.size() > m_size) m_paths.resize(m_size);
    WriteList();
}

void CRecentFileList::Remove(std::size_t index)
{
    if (index >= m_paths.size()) return;
    m_paths.erase(m_paths.begin() + static_cast<std::ptrdiff_t>(index));
    WriteList();
}

void CRecentFileList::ReadList()
{
    IAppProfileService& profile = IAppProfileService::ProcessService();
    m_paths.clear();
    for (unsigned i = 1; i <= m_size; ++i) {
        std::string path = profile.GetProfileString(m_section, m_entryPrefix + std::to_string(i));
        // Empty entries and repeats are skipped, so the list in memory has no gaps even when the
        // stored numbering has.
        if (!path.empty() && std::find(m_paths.begin(), m_paths.end(), path) == m_paths.end()) m_paths.push_back(path);
    }
}

void CRecentFileList::WriteList() const
{
    IAppProfileService& profile = IAppProfileService::ProcessService();
    // Visits every slot, so those past the end of a shortened list are written too, with null
    // instead of a path.
    for (unsigned i = 1; i <= m_size; ++i) {
        std::string key = m_entryPrefix + std::to_string(i);
        if (i <= m_paths.size())
            profile.WriteProfileString(m_section, key, m_paths[i - 1]);
        else
            profile.WriteProfileString(m_section, key, nullptr);
    }
}

void CRecentFileList::UpdateMenu(CCmdUI* ui)
{
    CMenu* menu = ui->m_pMenu;
    if (!menu || ui->m_nID != m_firstId) {
        ui->Enable(!m_paths.empty());
        return;
    }
    int at = ui->m_nIndex;
    const unsigned lastId = m_firstId + 15;
    // The index stays put because each deletion moves the next item into its place. The run ends
    // at the first id outside the 16 from m_firstId.
    for (unsigned id = menu->GetMenuItemID(at); id >= m_firstId && id <= lastId; id = menu->GetMenuItemID(at))
        menu->DeleteItem(at);
    if (m_paths.empty()) {
        menu->InsertItem(at, m_firstId, m_placeholder);
        menu->EnableItem(at, false);
        ui->m_nIndexMax = menu->GetMenuItemCount();
        ui->m_bEnableChanged = true;
        return;
    }
    for (std::size_t i = 0; i < m_paths.size(); ++i) {
        // Doubling "&" keeps it visible: "R&D.txt" in first place becomes "&1 R&&D.txt".
        std::string text = "&" + std::to_string(i + 1) + " " + qlReplaceAll(m_paths[i], "&", "&&");
        menu->InsertItem(at + static_cast<int>(i), m_firstId + static_cast<unsigned>(i), text);
    }
    // Leaves the index on the last inserted item: four paths from position 3 give 6.
    ui->m_nIndex = at + static_cast<int>(m_paths.size()) - 1;
    ui->m_nIndexMax = menu->GetMenuItemCount();
    ui->m_bEnableChanged = true;
}

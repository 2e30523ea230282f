/*
 * Collects candidates with their commands, then turns them into one popup. addCandidate must run
 * for each candidate before addPopup, which uses up the entries but not the key counter, so a
 * second popup from the same object gets fresh keys.
 */
#include "gemdi/contextmenus/UCMElementChoice.h"

#include <algorithm>

#include "gemdi/contextmenus/MenuStructure.h"
#include "gemdi/contextmenus/UCMDynamicSubmenuHandler.h"
#include "gemdi/contextmenus/UCMItemTexts.h"
#include "gemdi/contextmenus/UCMMenuGroup.h"
#include "gemdi/contextmenus/UCMProviderUtil.h"
#include "gemdi/res/ZVStringTable.h"

void UCMElementChoice::addCandidate(const std::string& text, IDObject* candidate, bool current,
                                    unsigned currentFlags)
{
    // The count is raised first, so keys start at 1.
    const std::string key = "SetCoreObjectCommand" + std::to_string(++m_key);
    const unsigned id = UCMProviderUtil::registerBoundCommand(key, candidate);
    m_entries.push_back({text, id, current ? currentFlags : 0u});
}

void UCMElementChoice::addPopup(MenuStructure* menu, unsigned stringId, bool enabled)
{
    constexpr unsigned kElement = UCMMenuGroup::Element;
    if (!enabled) {
        // The popup flag is set without a submenu, leaving a title that cannot be opened.
        menu->addItemEx(stringId, 0, kElement, nullptr, MenuData::kPopup | MenuData::kDisabled, nullptr);
        m_entries.clear();
        return;
    }
    const std::size_t shown = std::min(m_entries.size(), kMostEntries);
    const bool overflow = m_entries.size() > kMostEntries;
    // One extra slot is for the terminator. Ten candidates give 8 entries, the overflow record and
    // the terminator, 10 slots; three give 4.
    std::vector<MenuData> table(shown + (overflow ? 1 : 0) + 1);
    MenuData::resetTable(table.data(), table.size());
    for (std::size_t i = 0; i < shown; ++i)
        table[i] = MenuData(m_entries[i].text, m_entries[i].command, kElement, nullptr, m_entries[i].flags, nullptr);
    if (overflow)
        table[shown] = MenuData(UCMItemTexts::MoreCandidates, kOverflowCommand, kElement, nullptr, 0, nullptr);
    table.back().group = kElement;
    menu->addSubmenuTable(stringId, UCMDynamicSubmenuHandler::keepTable(table.data()), kElement);
    m_entries.clear();
}

#include "platform/fx/CMenu.h"

namespace {
const std::string kNoText;
} // namespace

CMenu::CMenu() = default;
CMenu::~CMenu() = default;
CMenu::CMenu(CMenu&&) noexcept = default;
CMenu& CMenu::operator=(CMenu&&) noexcept = default;

CMenu::CMenu(const CMenu& other) { *this = other; }

CMenu& CMenu::operator=(const CMenu& other)
{
    if (this == &other) return *this;
    std::vector<Item> items;
    items.reserve(other.m_items.size());
    for (const Item& item : other.m_items) {
        Item copy;
        copy.id = item.id;
        copy.text = item.text;
        copy.separator = item.separator;
        copy.enabled = item.enabled;
        copy.checked = item.checked;
        if (item.popup) copy.popup = std::make_unique<CMenu>(*item.popup);
        items.push_back(std::move(copy));
    }
    m_items = std::move(items);
    return *this;
}

const CMenu::Item* CMenu::GetItem(int index) const
{
    return index >= 0 && index < GetMenuItemCount() ? &m_items[static_cast<std::size_t>(index)] : nullptr;
}

CMenu::Item* CMenu::GetItem(int index)
{
    return index >= 0 && index < GetMenuItemCount() ? &m_items[static_cast<std::size_t>(index)] : nullptr;
}

unsigned CMenu::GetMenuItemID(int index) const
{
    const Item* item = GetItem(index);
    if (!item || item->separator) return 0;
    return item->popup ? kPopupId : item->id;
}

const std::string& CMenu::GetMenuString(int index) const
{
    const Item* item = GetItem(index);
    return item ? item->text : kNoText;
}

CMenu* CMenu::GetSubMenu(int index) const
{
    const Item* item = GetItem(index);
    return item ? item->popup.get() : nullptr;
}

int CMenu::FindItem(unsigned id) const
{
    for (int i = 0; i < GetMenuItemCount(); ++i)
        if (GetMenuItemID(i) == id && !m_items[static_cast<std::size_t>(i)].separator) return i;
    return -1;
}

void CMenu::AppendItem(unsigned id, std::string text) { InsertItem(GetMenuItemCount(), id, std::move(text)); }

void CMenu::AppendSeparator() { InsertSeparator(GetMenuItemCount()); }

CMenu& CMenu::AppendPopup(std::string text)
{
    Item item;
    item.text = std::move(text);
    item.popup = std::make_unique<CMenu>();
    m_items.push_back(std::move(item));
    return *m_items.back().popup;
}

void CMenu::InsertItem(int index, unsigned id, std::string text)
{
    Item item;
    item.id = id;
    item.text = std::move(text);
    int at = index < 0 ? 0 : (index > GetMenuItemCount() ? GetMenuItemCount() : index);
    m_items.insert(m_items.begin() + at, std::move(item));
}

void CMenu::InsertSeparator(int index)
{
    Item item;
    item.separator = true;
    int at = index < 0 ? 0 : (index > GetMenuItemCount() ? GetMenuItemCount() : index);
    m_items.insert(m_items.begin() + at, std::move(item));
}

bool CMenu::DeleteItem(int index)
{
    if (!GetItem(index)) return false;
    m_items.erase(m_items.begin() + index);
    return true;
}

bool CMenu::SetItemText(int index, std::string text)
{
    Item* item = GetItem(index);
    if (!item) return false;
    item->text = std::move(text);
    return true;
}

bool CMenu::SetItemId(int index, unsigned id)
{
    Item* item = GetItem(index);
    if (!item || item->separator || item->popup) return false;
    item->id = id;
    return true;
}

bool CMenu::EnableItem(int index, bool enable)
{
    Item* item = GetItem(index);
    if (!item) return false;
    item->enabled = enable;
    return true;
}

bool CMenu::CheckItem(int index, bool check)
{
    Item* item = GetItem(index);
    if (!item) return false;
    item->checked = check;
    return true;
}

/*
 * Keeps a menu as a tree: a vector of items in which a popup item owns its submenu through a
 * unique_ptr. Positional calls work on one level and either clamp the index or check it through
 * GetItem. The ById calls let FindMenuHolding pick the level and then reuse the positional calls
 * there. Inserting and erasing invalidate Item pointers into the vector, while submenus live on
 * the heap and stay where they are until their entry is destroyed.
 */
#include "platform/fx/CMenu.h"

namespace {
// GetMenuString returns a reference, so its answer for a bad index needs an object that outlives
// the call.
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
    // The copy is built aside and moved in last. An exception while copying leaves this menu as it
    // was, and other may be a submenu of this one, because the old items are destroyed only after
    // everything has been read.
    std::vector<Item> items;
    items.reserve(other.m_items.size());
    for (const Item& item : other.m_items) {
        Item copy;
        copy.id = item.id;
        copy.text = item.text;
        copy.separator = item.separator;
        copy.enabled = item.enabled;
        copy.checked = item.checked;
        // This runs the copy constructor again, so the whole subtree is duplicated and the two
        // menus share no submenu.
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

// Searches this level only. Popups compare as kPopupId, so that value finds the first popup.
// Separators report 0 and are filtered out, so a search for 0 can only hit a real item.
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
    // The reference stays valid when m_items reallocates, since only the owning pointer moves, so
    // a caller can keep filling the popup while appending more items here.
    return *m_items.back().popup;
}

void CMenu::InsertItem(int index, unsigned id, std::string text)
{
    Item item;
    item.id = id;
    item.text = std::move(text);
    // In a menu of 3 items, -2 becomes 0 and 9 becomes 3, so the iterator below stays within begin
    // and end.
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
    // Erasing a popup entry destroys its whole submenu, and pointers to it obtained earlier
    // dangle.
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
    // Separators and popups report fixed ids, whatever id is stored, so both refuse a new one.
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

namespace {
CMenu::Item itemFromFlags(unsigned flags, unsigned id, std::string text, std::unique_ptr<CMenu> popup)
{
    CMenu::Item item;
    // The separator flag wins over the others: id, text and a popup passed along are discarded.
    if (flags & CMenu::kSeparator) {
        item.separator = true;
        return item;
    }
    item.text = std::move(text);
    // Both flags end in the one enabled state, so an entry made with kGrayed alone (0x1) later
    // reads back from GetMenuState as 0x3.
    item.enabled = (flags & (CMenu::kGrayed | CMenu::kDisabled)) == 0;
    item.checked = (flags & CMenu::kChecked) != 0;
    // The owned submenu is what marks an item as a popup, hence the empty one for null. The id
    // argument is not stored for a popup.
    if (flags & CMenu::kPopup)
        item.popup = popup ? std::move(popup) : std::make_unique<CMenu>();
    else
        item.id = id;
    return item;
}
} // namespace

void CMenu::AppendMenu(unsigned flags, unsigned id, std::string text, std::unique_ptr<CMenu> popup)
{
    InsertMenu(GetMenuItemCount(), flags, id, std::move(text), std::move(popup));
}

void CMenu::InsertMenu(int index, unsigned flags, unsigned id, std::string text, std::unique_ptr<CMenu> popup)
{
    int at = index < 0 ? 0 : (index > GetMenuItemCount() ? GetMenuItemCount() : index);
    m_items.insert(m_items.begin() + at, itemFromFlags(flags, id, std::move(text), std::move(popup)));
}

unsigned CMenu::GetMenuState(int index) const
{
    const Item* item = GetItem(index);
    if (!item) return kNoState;
    if (item->separator) return kSeparator;
    unsigned state = 0;
    if (!item->enabled) state |= kGrayed | kDisabled;
    if (item->checked) state |= kChecked;
    // An enabled, unchecked popup with 3 items gives 0x10 | 0x300 = 0x310.
    if (item->popup) state |= kPopup | (static_cast<unsigned>(item->popup->GetMenuItemCount()) << 8);
    return state;
}

// An item inside an earlier popup is found before a later item of this level. Popup entries
// themselves are not matched by id, and *index is written only on success.
const CMenu* CMenu::FindMenuHolding(unsigned id, int* index) const
{
    for (int i = 0; i < GetMenuItemCount(); ++i) {
        const Item& item = m_items[static_cast<std::size_t>(i)];
        if (item.separator) continue;
        if (item.popup) {
            if (const CMenu* found = item.popup->FindMenuHolding(id, index)) return found;
            continue;
        }
        if (item.id == id) {
            if (index) *index = i;
            return this;
        }
    }
    return nullptr;
}

CMenu* CMenu::FindMenuHolding(unsigned id, int* index)
{
    return const_cast<CMenu*>(static_cast<const CMenu*>(this)->FindMenuHolding(id, index));
}

std::string CMenu::GetMenuStringById(unsigned id) const
{
    int index = -1;
    const CMenu* holder = FindMenuHolding(id, &index);
    return holder ? holder->GetMenuString(index) : std::string();
}

bool CMenu::RemoveMenuById(unsigned id)
{
    int index = -1;
    CMenu* holder = FindMenuHolding(id, &index);
    return holder && holder->DeleteItem(index);
}

bool CMenu::SetMenuStringById(unsigned id, std::string text)
{
    int index = -1;
    CMenu* holder = FindMenuHolding(id, &index);
    return holder && holder->SetItemText(index, std::move(text));
}

std::unique_ptr<CMenu> CMenu::DetachSubMenu(int index)
{
    Item* item = GetItem(index);
    if (!item || !item->popup) return nullptr;
    // The submenu must be moved out before the erase, which would otherwise destroy it with its
    // entry.
    std::unique_ptr<CMenu> popup = std::move(item->popup);
    m_items.erase(m_items.begin() + index);
    return popup;
}

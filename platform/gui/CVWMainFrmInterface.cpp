/*
 * Holds the registered main-frame pointer, the checked state of the drawing toolbar's buttons and
 * the view-name registry. The registry is a vector of keys, each with a vector of names, searched
 * from the front so that registration order is kept. Button indexes are worked out from the
 * toolbar's actions at each call, so they follow changes to the toolbar.
 */
#include "platform/gui/CVWMainFrmInterface.h"

#include <QAction>
#include <QToolBar>

#include <algorithm>

namespace {
CVWMainFrmInterface*& helper()
{
    static CVWMainFrmInterface* registered = nullptr;
    return registered;
}

// The buttons of a toolbar, separators left out.
std::vector<QAction*> buttons(const QToolBar* toolbar)
{
    std::vector<QAction*> found;
    if (toolbar)
        for (QAction* a : toolbar->actions())
            if (!a->isSeparator()) found.push_back(a);
    return found;
}
} // namespace

CVWMainFrmInterface::CVWMainFrmInterface() { helper() = this; }
CVWMainFrmInterface::~CVWMainFrmInterface()
{
    // When a newer instance has taken over the registration, destroying the older one must not
    // clear it.
    if (helper() == this) helper() = nullptr;
}

CVWMainFrmInterface* CVWMainFrmInterface::getHelper() { return helper(); }

bool CVWMainFrmInterface::get_current_states(int index) const
{
    const std::vector<QAction*> all = buttons(m_currentDrawingToolbar);
    return index >= 0 && std::size_t(index) < all.size() && all[std::size_t(index)]->isChecked();
}

void CVWMainFrmInterface::set_current_states(int index, bool on)
{
    const std::vector<QAction*> all = buttons(m_currentDrawingToolbar);
    if (index < 0 || std::size_t(index) >= all.size()) return;
    // Qt ignores setChecked on an action that is not checkable, so this comes first.
    all[std::size_t(index)]->setCheckable(true);
    all[std::size_t(index)]->setChecked(on);
}

void CVWMainFrmInterface::SelectCurrentToolButton(CView*)
{
    if (!m_currentDrawingToolbar) return;
    const std::vector<QAction*> all = buttons(m_currentDrawingToolbar);
    int index = -1;
    for (std::size_t i = 0; i < all.size(); ++i)
        if (all[i]->data().toUInt() == m_currentToolId) index = int(i);
    if (index < 0 || index >= GetToolButtonLimit()) return;
    set_current_states(index, true);
    set_current_states(0, false);
}

void CVWMainFrmInterface::ClearToolButtonStates(CView*)
{
    if (!m_currentDrawingToolbar) return;
    // Runs to the limit whatever the toolbar holds; set_current_states ignores indexes past the
    // last button.
    for (int i = 0; i < GetToolButtonLimit(); ++i) set_current_states(i, false);
}

void CVWMainFrmInterface::AddViewNameToMap(const void* key, const std::string& name, CObject* object)
{
    auto entry = std::find_if(m_views.begin(), m_views.end(), [key](const auto& e) { return e.first == key; });
    // Inserting may move the storage, so the iterator returned by insert is the one used from here
    // on.
    if (entry == m_views.end()) entry = m_views.insert(m_views.end(), {key, {}});
    for (auto& [n, o] : entry->second)
        if (n == name) {
            // A name already known under the key keeps its place and only gets the new object.
            o = object;
            return;
        }
    entry->second.emplace_back(name, object);
}

void CVWMainFrmInterface::RemoveViewNameFromMap(const void* key, const std::string& name)
{
    if (m_suppressRemoval) return;
    auto entry = std::find_if(m_views.begin(), m_views.end(), [key](const auto& e) { return e.first == key; });
    if (entry == m_views.end()) return;
    std::erase_if(entry->second, [&name](const auto& n) { return n.first == name; });
    // Dropping an emptied key lets HasViewNames answer by looking at the keys alone. It also means
    // that the key goes to the end of the order when it is registered again.
    if (entry->second.empty()) m_views.erase(entry);
}

void CVWMainFrmInterface::RemoveViewFromMap(const CObject* object)
{
    for (auto& entry : m_views) std::erase_if(entry.second, [object](const auto& n) { return n.second == object; });
    // Emptied keys go in a second pass, because erasing them inside the loop above would
    // invalidate its iterators.
    std::erase_if(m_views, [](const auto& entry) { return entry.second.empty(); });
}

CObject* CVWMainFrmInterface::LookupViewName(const void* key, const std::string& name) const
{
    for (const auto& [k, names] : m_views)
        if (k == key)
            for (const auto& [n, o] : names)
                if (n == name) return o;
    return nullptr;
}

const void* CVWMainFrmInterface::FindKeyOfView(const CObject* object) const
{
    for (const auto& [k, names] : m_views)
        for (const auto& entry : names)
            if (entry.second == object) return k;
    return nullptr;
}

// An object registered under two names of the key appears twice; an unknown key gives an empty
// list.
std::vector<CObject*> CVWMainFrmInterface::GetViewListForKey(const void* key) const
{
    std::vector<CObject*> list;
    for (const auto& [k, names] : m_views)
        if (k == key)
            for (const auto& entry : names) list.push_back(entry.second);
    return list;
}

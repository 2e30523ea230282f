/*
 * Turns an element's provider records and the host's own menus into one context menu. buildMenu
 * gathers the records in a scratch list, sorts copies into groups, writes the groups out and
 * prunes the result, leaving a placeholder entry behind. mergeMenus then puts the missing classic
 * entries where the placeholder stands, and cleanupMenu tidies separators and empty entries. The
 * steps share m_context, which the build sets and the merge reads, so a build has to come first.
 * m_extractor and m_providerSubmenus hold pointers that are good only while a menu is being
 * written.
 */
#include "gemdi/contextmenus/UCMOrganizer.h"

#include <algorithm>
#include <cctype>
#include <memory>

#include "gemdi/contextmenus/IDObjectUCMProvider.h"
#include "gemdi/contextmenus/IMetaclassUCMProvider.h"
#include "gemdi/contextmenus/UCMDynamicSubmenuHandler.h"
#include "gemdi/contextmenus/UCMHelper.h"
#include "gemdi/contextmenus/UCMMenuLog.h"
#include "gemdi/contextmenus/UCMMenuGroup.h"
#include "gemdi/contextmenus/UCMTexts.h"
#include "gemdi/res/ZVStringTable.h"
#include "platform/fx/CFrameWnd.h"
#include "platform/fx/CMenu.h"
#include "platform/fx/IEnvironmentInterface.h"
#include "platform/graphics/CGIObject.h"
#include "platform/gui/CAcceleratorExtractor.h"
#include "platform/repository/IDObject.h"
#include "platform/repository/IProject.h"
#include "platform/repository/IUCMProvider.h"

namespace {

UCMOrganizer* g_instance = nullptr;

// Compared with m_context, which holds the number of a ContextType value.
constexpr unsigned kDiagramContext = 2;
constexpr unsigned kDeleteFromModel = 36778;
// The position of a value here is its index in m_groups, so group 64 lives at index 8. This is not
// the order of writing, which writeGroups sets by itself.
constexpr std::array<unsigned, 10> kGroupBits = {0, 1, 2, 4, 8, 16, 32, 128, 64, 256};

// Looks for the exact value and does not test bits: a combined value such as 3 gives -1, as does
// an unknown one.
int groupIndex(unsigned group)
{
    const auto it = std::find(kGroupBits.begin(), kGroupBits.end(), group);
    return it == kGroupBits.end() ? -1 : static_cast<int>(it - kGroupBits.begin());
}

bool equalsNoCase(const std::string& a, const std::string& b)
{
    // The sizes are compared first because std::equal reads as many characters of b as a has. The
    // casts are needed since tolower is undefined for negative char values.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

// The first popup of the text (any case) at any depth, depth first.
const CMenu::Item* findPopup(const CMenu& menu, const std::string& text)
{
    for (int i = 0; i < menu.GetMenuItemCount(); ++i) {
        const CMenu::Item* item = menu.GetItem(i);
        if (!item->popup) continue;
        // A popup is tested before its contents, so an outer popup wins over an inner one of the
        // same text.
        if (equalsNoCase(item->text, text)) return item;
        if (const CMenu::Item* found = findPopup(*item->popup, text)) return found;
    }
    return nullptr;
}

std::string text(unsigned id) { return std::string(ZVStringTable::get(id)); }

// No elements are added to a proxy element, nor to a read-only one loaded from the model server.
bool refusesNewElements(const IDObject* element)
{
    // For a graphic item the proxy test looks at the model object behind it, while the read-only
    // test below stays with the element itself.
    const IDObject* model = element;
    if (const auto* item = dynamic_cast<const CGIObject*>(element)) model = item->GetModelObject();
    if (model && model->isProxyElement()) return true;
    return element->isLoadFromVNMode() && element->isReadOnly();
}

} // namespace

UCMOrganizer::UCMOrganizer() { g_instance = this; }

UCMOrganizer::~UCMOrganizer()
{
    // When a newer organizer has registered itself, the end of an older one must not clear that
    // registration.
    if (g_instance == this) g_instance = nullptr;
}

UCMOrganizer* UCMOrganizer::Instance() { return g_instance; }

bool UCMOrganizer::isProgramOwnNumber(unsigned command)
{
    switch (command) {
    case 38902: case 38903: case 38904: case 38905: case 38939: case 38942: case 38946: return true;
    default: return false;
    }
}

// Splits at each plus sign and lowers all but the first character of every part. In
// "CTRL+SHIFT+DEL", of 14 characters, the parts start at 0, 5 and 11, and start becomes 15 after
// the last, which ends the loop.
void UCMOrganizer::formatAcceleratorText(std::string& name)
{
    std::string out;
    std::size_t start = 0;
    // The comparison includes the size so that an empty last part is still handled: "CTRL++" has
    // the parts "CTRL", "" and "", and comes out as "Ctrl++".
    while (start <= name.size()) {
        const std::size_t plus = std::min(name.find('+', start), name.size());
        std::string part = name.substr(start, plus - start);
        for (std::size_t i = 1; i < part.size(); ++i)
            part[i] = static_cast<char>(std::tolower(static_cast<unsigned char>(part[i])));
        // start is 0 only for the first part, so the plus sign goes between parts and not in
        // front.
        if (start) out += '+';
        out += part;
        start = plus + 1;
    }
    name = out;
}

// The first context the host confirms wins, in the order browser, diagram, restricted. When it
// confirms none, m_context keeps its earlier value.
void UCMOrganizer::detectContext(IUCMProvider* host)
{
    using Context = IUCMProvider::ContextType;
    for (Context c : {Context::Browser, Context::Diagram, Context::Restricted})
        if (host->isCurrentContext(c)) {
            m_context = static_cast<unsigned>(c);
            return;
        }
}

void UCMOrganizer::addToGroup(const MenuData& item)
{
    const int index = groupIndex(item.group);
    // A record whose group is not in kGroupBits is left out here; this is how another group value
    // hides it.
    if (index >= 0) m_groups[static_cast<std::size_t>(index)].addCopy(item);
}

void UCMOrganizer::collectProviderSubmenus(const MenuStructure& list)
{
    // A submenu already in the set is not walked again, so one that is shared, or that leads back
    // to itself, does no harm.
    if (!m_providerSubmenus.insert(&list).second) return;
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (list.at(i)->submenuList) collectProviderSubmenus(*list.at(i)->submenuList);
        if (list.at(i)->submenuTable) collectProviderSubmenus(list.at(i)->submenuTable);
    }
}

void UCMOrganizer::collectProviderSubmenus(const MenuData* table)
{
    if (!m_providerSubmenus.insert(table).second) return;
    // Tables have no length; the walk relies on a terminator entry at the end.
    for (const MenuData* entry = table; !entry->isTerminator(); ++entry)
        if (entry->submenuTable) collectProviderSubmenus(entry->submenuTable);
}

// The address of the containing submenu decides. The same command number in a submenu that came
// from a host menu means this program's command and stays. Records at the top level are not
// covered here; buildMenu filters those by position.
bool UCMOrganizer::dropped(const MenuData& item, const void* submenu) const
{
    return UCMHelper::isEnvironmentZeltaVine() && isProgramOwnNumber(item.commandId) && !item.isPopup() &&
           m_providerSubmenus.count(submenu) != 0;
}

void UCMOrganizer::buildMenu(CMenu* menu, IUCMProvider* host)
{
    if (!host || !menu) return;
    // Stays set after the build, as UCMMenuLog takes its titles from it during the merge.
    g_currentUCMProvider = host;
    IDObject* element = host->getElement();
    if (!element) return;
    std::unique_ptr<IMetaclassUCMProvider> provider = createProvider(element);
    if (!provider) return;
    detectContext(host);

    MenuStructure scratch;
    provider->fillMenu(&scratch, element, m_context);
    // The records in scratch are used long after this, so they must not point into the provider
    // object.
    provider.reset();
    // The set is filled before any host menu is added to scratch, so it holds submenus of the
    // provider only.
    m_providerSubmenus.clear();
    for (std::size_t i = 0; i < scratch.size(); ++i) {
        if (scratch.at(i)->submenuList) collectProviderSubmenus(*scratch.at(i)->submenuList);
        if (scratch.at(i)->submenuTable) collectProviderSubmenus(scratch.at(i)->submenuTable);
    }
    // Marks the border in scratch: records below this index are the provider's, the later ones
    // come from here or from the host.
    const std::size_t providerCount = scratch.size();
    // The empty-text entry marks the spot where mergeMenus inserts. Being added after the
    // provider's records, it follows those of the Element group.
    scratch.addTextItemEx(std::string(), kPlaceholderCommand, UCMMenuGroup::Element, nullptr, 0, nullptr);

    ISelectionInterface* selection = IAbsEnvironmentInterface::CurrentSelectionInterface();
    const IDObject* selected = selection ? selection->GetSelectedElement() : nullptr;
    const bool proxySelected = selected && selected->isProxyElement();
    if (!host->isFavoritesBrowser() && !host->isSecondaryBrowser()) {
        // The unique_ptr takes over the host's menu before the refusal is tested, so it is
        // released in either case.
        if (std::unique_ptr<CMenu> addNew(host->getAddNewMenu()); addNew && !refusesNewElements(element))
            UCMHelper::addMenuToStructure(addNew.get(), &scratch, UCMMenuGroup::AddNew, text(UCMTexts::AddNew));
        const IProject* project = element->GetMyProject();
        if (project && !project->getProxyElementManager().empty() && !proxySelected && !host->isRemoteLinkDisabled() &&
            element->isOSLCLinkable())
            scratch.addItem(UCMTexts::LinkToRemoteRequirement, 65274, UCMMenuGroup::AddNew);
    }
    {
        // The menu is destroyed at the end of this block, so the records made from it must stand
        // on their own.
        CMenu classic;
        host->fillClassicMenu(&classic);
        UCMHelper::addMenuToStructure(&classic, &scratch, UCMMenuGroup::Classic, std::string());
    }
    if (UCMHelper::isEnvironmentZeltaVine())
        if (std::unique_ptr<CMenu> environment(host->getEnvironmentMenu()); environment)
            UCMHelper::addMenuToStructure(environment.get(), &scratch, UCMMenuGroup::Environment, std::string());

    for (MenuStructure& group : m_groups) group.deleteAllItems();
    for (std::size_t i = 0; i < scratch.size(); ++i) {
        const MenuData* item = scratch.at(i);
        if (i < providerCount && UCMHelper::isEnvironmentZeltaVine() && isProgramOwnNumber(item->commandId) &&
            !item->isPopup())
            continue;   // the provider means another command than this program's of that number
        addToGroup(*item);
    }
    writeGroups(menu);
    // Pruning works on the finished menu, so it also reaches entries that came from the host.
    UCMHelper::pruneMenu(menu, element, m_context);
    UCMHelper::hideStereotypeEntries(menu, element);
    // The records point into the kept submenus, which go now.
    for (MenuStructure& group : m_groups) group.deleteAllItems();
    m_providerSubmenus.clear();
    // Writing reads the submenus through the records, so they may be freed only after writeGroups
    // and after the pointers to them are dropped.
    UCMDynamicSubmenuHandler::freeAll();
}

void UCMOrganizer::writeGroups(CMenu* menu)
{
    // Only values listed in kGroupBits may be passed, since the -1 for any other would become a
    // huge index.
    auto group = [this](unsigned bit) -> const MenuStructure& {
        return m_groups[static_cast<std::size_t>(groupIndex(bit))];
    };
    if (UCMHelper::isEnvironmentZeltaVine()) writeGroupToMenu(group(UCMMenuGroup::Environment), menu, false);
    // Display (64) is written before Classic (128), unlike their order in m_groups. The
    // Environment group is not in this list because it goes first, and only in that environment.
    for (unsigned bit : {0u, 1u, 2u, 4u, 8u, 16u, 32u, 64u, 128u}) writeGroupToMenu(group(bit), menu, false);
}

void UCMOrganizer::appendPlain(const MenuData& item, CMenu* menu)
{
    std::string entry = item.text;
    // An entry converted from a host menu may bring its key text already.
    if (m_extractor && entry.find('\t') == std::string::npos &&
        !(item.commandId == kDeleteFromModel && m_context == kDiagramContext)) {
        // A found key is joined by a tab, so that "Copy" with the key "CTRL+C" becomes
        // "Copy\tCtrl+C". The command for deleting from the model gets no key text in a diagram.
        std::string name = m_extractor->GetNameById(item.commandId);
        if (!name.empty()) {
            formatAcceleratorText(name);
            entry += "\t" + name;
        }
    }
    // A popup record without a submenu shows its title only.
    menu->AppendMenu(item.flags & ~MenuData::kPopup, item.commandId, std::move(entry));
}

void UCMOrganizer::writeGroupToMenu(const MenuStructure& list, CMenu* menu, bool trailingSeparator)
{
    CAcceleratorExtractor extractor;
    // Remembers what the caller had. The outermost call normally prepares the extractor for the
    // active view, and nested calls and tables reuse it through m_extractor.
    const CAcceleratorExtractor* outer = m_extractor;
    if (!outer) {
        if (IEnvironmentInterface* environment = IEnvironmentInterface::Instance())
            if (CFrameWnd* frame = environment->GetActiveFrame()) extractor.Init(frame->GetActiveView());
        m_extractor = extractor.IsInitialized() ? &extractor : nullptr;
    }
    // Tests the list and not what will be written. If every entry is then dropped, the separator
    // stays, and cleanupMenu takes it out when another separator or the end of the menu follows.
    if (menu->GetMenuItemCount() > 0 && !list.empty()) menu->AppendMenu(CMenu::kSeparator, 0, std::string());
    const int before = menu->GetMenuItemCount();
    for (std::size_t i = 0; i < list.size(); ++i) {
        const MenuData& item = *list.at(i);
        // The test needs the address of the very list that was collected, so the list must not be
        // copied on its way here.
        if (dropped(item, &list)) continue;
        if (item.submenuTable) {
            auto popup = std::make_unique<CMenu>();
            writeTableToMenu(item.submenuTable, popup.get());
            menu->AppendMenu(item.flags | CMenu::kPopup, 0, item.text, std::move(popup));
        } else if (item.submenuList) {
            auto popup = std::make_unique<CMenu>();
            writeGroupToMenu(*item.submenuList, popup.get(), false);
            menu->AppendMenu(item.flags | CMenu::kPopup, 0, item.text, std::move(popup));
        } else {
            appendPlain(item, menu);
        }
    }
    if (trailingSeparator && menu->GetMenuItemCount() > before) menu->AppendMenu(CMenu::kSeparator, 0, std::string());
    // m_extractor may point at the local extractor, which dies on return, so the earlier value has
    // to be put back.
    m_extractor = outer;
}

// Prepares no extractor of its own and uses the one writeGroupToMenu has set. The table must end
// with a terminator.
void UCMOrganizer::writeTableToMenu(const MenuData* table, CMenu* menu)
{
    for (const MenuData* entry = table; !entry->isTerminator(); ++entry) {
        if (dropped(*entry, table)) continue;
        if (entry->submenuTable) {
            auto popup = std::make_unique<CMenu>();
            writeTableToMenu(entry->submenuTable, popup.get());
            menu->AppendMenu(entry->flags | CMenu::kPopup, 0, entry->text, std::move(popup));
        } else {
            appendPlain(*entry, menu);
        }
    }
}

void UCMOrganizer::buildSelectionMenu(CMenu* menu, INObjectList* selection, IUCMProvider* host)
{
    if (!host || !menu) return;
    g_currentUCMProvider = host;
    detectContext(host);
    // Entries the menu already had are kept out of the separator sweep further down.
    const int before = menu->GetMenuItemCount();
    // The whole menu of a selection is its "Change to" popup.
    MenuStructure scratch;
    // Without a selection scratch stays empty and nothing is written.
    if (selection) IDObjectUCMProvider().addSelectionChangeToItems(&scratch, *selection);
    m_providerSubmenus.clear();
    for (std::size_t i = 0; i < scratch.size(); ++i)
        if (scratch.at(i)->submenuList) collectProviderSubmenus(*scratch.at(i)->submenuList);
    writeGroupToMenu(scratch, menu, false);
    m_providerSubmenus.clear();
    UCMDynamicSubmenuHandler::freeAll();
    // Runs backwards so that a deletion does not shift the positions still to be visited.
    for (int i = menu->GetMenuItemCount() - 1; i >= before; --i)
        if (menu->GetMenuState(i) == CMenu::kSeparator) menu->DeleteItem(i);
    cleanupMenu(menu);
}

void UCMOrganizer::mergeMenus(CMenu* classicMenu, CMenu* unifiedMenu)
{
    if (!classicMenu || !unifiedMenu) return;
    // Logged before anything is changed, so the log shows both menus as they were handed in.
    UCMMenuLog::write(classicMenu, unifiedMenu);
    int at = unifiedMenu->FindItem(kPlaceholderCommand);
    // Without a placeholder the classic entries go to the top of the menu.
    if (at < 0) at = 0;
    if (classicMenu->GetMenuItemCount() == 0) {
        unifiedMenu->RemoveMenuById(kPlaceholderCommand);
        return;
    }
    for (int i = 0; i < classicMenu->GetMenuItemCount(); ++i) {
        const CMenu::Item* item = classicMenu->GetItem(i);
        if (item->separator) continue;
        if (item->popup) {
            const std::string& name = item->text;
            // A popup known to both menus takes the classic contents. One missing from the unified
            // menu is inserted, except for the three named below, which are left out.
            if (findPopup(*unifiedMenu, name)) {
                UCMHelper::replaceSubmenu(name, unifiedMenu, item->popup.get(), false);
            } else if (!equalsNoCase(name, text(UCMTexts::ConfigurationManagement)) &&
                       !equalsNoCase(name, text(UCMTexts::Zoom)) && !equalsNoCase(name, text(UCMTexts::Hyperlink))) {
                // The popup is copied because the classic menu keeps its own; only the grayed
                // state is carried over with it.
                unifiedMenu->InsertMenu(at, CMenu::kPopup | (item->enabled ? 0 : CMenu::kGrayed), 0, name,
                                        std::make_unique<CMenu>(*item->popup));
            }
            continue;
        }
        // Classic command 38881 is treated as 38793, so it counts as present when the unified menu
        // holds 38793. The text is still fetched under the classic number.
        unsigned command = item->id == 38881 ? 38793 : item->id;
        const std::string classicText = classicMenu->GetMenuStringById(item->id);
        int index = -1;
        if (CMenu* holder = unifiedMenu->FindMenuHolding(command, &index)) {
            // An entry found in both menus keeps its unified text, except for these three
            // commands, where the classic text wins.
            if ((command == 38793 || command == 42025 || command == 63019) && holder->GetMenuString(index) != classicText)
                holder->SetItemText(index, classicText);
        } else {
            unifiedMenu->InsertMenu(at, classicMenu->GetMenuState(i), command, classicText);
        }
    }
    // Removed only after the loop, because the insert position was taken from it.
    unifiedMenu->RemoveMenuById(kPlaceholderCommand);
    // No element is at hand here, so pruning goes by the context of the last build alone.
    UCMHelper::pruneMenu(unifiedMenu, nullptr, m_context);
}

void UCMOrganizer::cleanupMenu(CMenu* menu)
{
    if (!menu || menu->GetMenuItemCount() == 0) return;
    menu->RemoveMenuById(kPlaceholderCommand);
    // Starting as if after a separator makes a leading one go. Thus separator, Cut, separator,
    // separator, Copy, separator becomes Cut, separator, Copy, with the last one removed after the
    // loop.
    bool afterSeparator = true;
    // The index moves on only past an entry that stays; after a deletion the next entry has moved
    // into the same position.
    for (int i = 0; i < menu->GetMenuItemCount();) {
        CMenu::Item* item = menu->GetItem(i);
        if (item->popup) {
            afterSeparator = false;
            if (item->popup->GetMenuItemCount() == 0) {
                menu->DeleteItem(i);
                continue;
            }
            cleanupMenu(item->popup.get());
        } else if (item->separator) {
            if (afterSeparator) {
                menu->DeleteItem(i);
                continue;
            }
            afterSeparator = true;
        } else {
            afterSeparator = false;
            if (item->text.empty()) {
                menu->DeleteItem(i);
                continue;
            }
        }
        ++i;
    }
    // The loop looks only at what came before, so a separator at the end survives it. The index is
    // -1 if everything was deleted.
    const int last = menu->GetMenuItemCount() - 1;
    if (last >= 0 && menu->GetMenuState(last) == CMenu::kSeparator) menu->DeleteItem(last);
}

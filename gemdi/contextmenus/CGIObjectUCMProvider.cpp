/*
 * Assembles the records shared by graphic items in a fixed order: base records, reference
 * diagrams, hyperlinks, ports, host popups, code records for connectors, and z-order. Each helper
 * checks its own conditions and adds nothing when they fail, so the main method can call them in
 * sequence. Popups whose entries depend on the model are built as tables in which each entry has a
 * command bound to its element. Both these tables and the ports list go through the dynamic
 * submenu handler, because the local copies end with the helper that built them.
 */
#include "gemdi/contextmenus/CGIObjectUCMProvider.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "gemdi/contextmenus/IClassifierUCMProvider.h"
#include "gemdi/contextmenus/MenuStructure.h"
#include "gemdi/contextmenus/UCMDynamicSubmenuHandler.h"
#include "gemdi/contextmenus/UCMHelper.h"
#include "gemdi/contextmenus/UCMMenuGroup.h"
#include "gemdi/contextmenus/UCMProviderTexts.h"
#include "gemdi/contextmenus/UCMProviderUtil.h"
#include "gemdi/contextmenus/UCMTexts.h"
#include "gemdi/res/ZVStringTable.h"
#include "platform/fx/CMenu.h"
#include "platform/graphics/CGIChart.h"
#include "platform/graphics/CGIItems.h"
#include "platform/repository/IUCMProvider.h"
#include "platform/repository/Metaclasses.h"

using namespace UCMProviderUtil;

namespace {

constexpr unsigned kElement = UCMMenuGroup::Element;
// Upper limit for the reference diagram and hyperlink popups; further elements are left out
// without notice.
constexpr std::size_t kMostDynamicEntries = 10;

// One entry of a dynamic popup: its text (may be empty) and the element its command acts on.
struct DynamicEntry {
    std::string text;
    IDObject* target;
};

// Registers "<key><i>" for each entry, binds it to the entry's element and appends the popup over the kept
// table; the table ends with a terminator of group 8.
void addDynamicPopup(MenuStructure* menu, const std::vector<DynamicEntry>& entries, const char* key,
                     unsigned popupText, unsigned popupGroup)
{
    // One slot more than there are entries, for the terminator that marks the table's end.
    std::vector<MenuData> table(entries.size() + 1);
    MenuData::resetTable(table.data(), table.size());
    for (std::size_t i = 0; i < entries.size(); ++i) {
        // Numbering starts at 1, so three hyperlinks register "OpenHyperlink1" to
        // "OpenHyperlink3". The command is bound to the element itself, which lets an entry with
        // an empty text still act on the right one.
        const unsigned id = registerBoundCommand(key + std::to_string(i + 1), entries[i].target);
        table[i] = MenuData(entries[i].text, id, UCMMenuGroup::General, nullptr, 0, nullptr);
    }
    table.back().group = kElement;
    menu->addSubmenuTable(popupText, UCMDynamicSubmenuHandler::keepTable(table.data()), popupGroup);
}

void addReferenceDiagramPopup(MenuStructure* menu, IDObject* element)
{
    const auto* item = dynamic_cast<const CGIObject*>(element);
    // A menu that is still empty gets no reference popup, so this depends on records having been
    // added before the call.
    if (menu->empty() || !g_currentUCMProvider || !item) return;
    const auto* useCase = dynamic_cast<const IUseCase*>(shownBy(item));
    if (!useCase || useCase->getCountDiagrams() == 0) return;
    const std::vector<IHandle>& handles = useCase->getDiagramHandles();
    std::vector<DynamicEntry> entries;
    // Handles are taken in order, so of 12 diagrams the first 10 are listed. One that yields no
    // named object still takes its place, with an empty text.
    for (std::size_t i = 0; i < std::min(handles.size(), kMostDynamicEntries); ++i) {
        IDObject* diagram = handles[i].doGetObject();
        const auto* named = dynamic_cast<const INObject*>(diagram);
        entries.push_back({named ? named->getName() : std::string(), diagram});
    }
    addDynamicPopup(menu, entries, "OpenReferenceSD", UCMTexts::ReferenceSequenceDiagram, kElement);
}

// The element whose hyperlinks the popup lists; null when none has any.
INObject* hyperlinkHolder(IDObject* element, unsigned context)
{
    INObject* model = nullptr;
    if (context == kDiagram) {
        auto* item = dynamic_cast<CGIObject*>(element);
        if (!item) return nullptr;
        // On a diagram the item stands for a model element: a statechart item is represented by
        // its owner, other items by the element they show. Outside diagrams the element itself is
        // the model.
        model = dynamic_cast<CGIStateChart*>(item) ? dynamic_cast<INObject*>(item->getOwner())
                                                    : dynamic_cast<INObject*>(shownBy(item));
    } else {
        model = dynamic_cast<INObject*>(element);
    }
    if (!model) return nullptr;
    auto* part = dynamic_cast<IPart*>(model);
    INObject* holder = model;
    // An implicit part takes its links from its implicit class first. If that class is missing or
    // has no links, the part's own links are used, and null results only when those are empty too.
    if (part && part->isImplicit() && isKindOfPart(part)) holder = part->getImplicitClass();
    if (!holder || holder->isREEmptyHyperLinks()) return part && !part->isREEmptyHyperLinks() ? part : nullptr;
    return holder;
}

void addHyperlinkPopup(MenuStructure* menu, IDObject* element, unsigned context)
{
    if (!g_currentUCMProvider) return;
    const INObject* holder = hyperlinkHolder(element, context);
    if (!holder) return;
    std::vector<DynamicEntry> entries;
    for (IMHyperLink* link : holder->getHyperLinks()) {
        // The limit is tested before adding, so an eleventh link ends the loop without being
        // registered.
        if (entries.size() == kMostDynamicEntries) break;
        // A link without an absolute hyperlink gets an empty text but keeps its entry and its
        // binding.
        entries.push_back({link->hasAbsHyperlink() ? link->getDisplayText() : std::string(), link});
    }
    addDynamicPopup(menu, entries, "OpenHyperlink", UCMTexts::Hyperlink, UCMMenuGroup::Navigate);
}

bool offersPorts(const IDObject* element, unsigned context)
{
    // Ports are offered only for class boxes on a diagram, and not when the box shows a module or
    // a network port part.
    const auto* box = dynamic_cast<const CGIBasicClass*>(element);
    if (context != kDiagram || !box) return false;
    const IDObject* shown = shownBy(box);
    return !isAnyOf<IModule>(shown) && !isNetworkPortPart(shown);
}

void addPortsPopup(MenuStructure* menu, IDObject* element, unsigned context)
{
    if (!offersPorts(element, context)) return;
    MenuStructure local;
    local.addItem(UCMTexts::NewPort, 1185, kElement);
    local.addSeparator(kElement);
    local.addItem(UCMTexts::ShowAllPorts, 5441, kElement);
    local.addItem(UCMTexts::HideAllPorts, 5442, kElement);
    local.addItem(UCMTexts::ShowPorts, 5439, kElement);
    local.addSeparator(kElement);
    local.addItem(UCMTexts::ApplyDefaultLayout, 5440, kElement);
    local.addItem(UCMTexts::SetAsDefaultLayout, 5443, kElement);
    local.addTerminator();
    if (MenuStructure* kept = UCMDynamicSubmenuHandler::keepList(&local))
        menu->addSubmenuList(UCMTexts::Ports, kept, kElement);
}

void addHostPopup(MenuStructure* menu, int kind, unsigned title)
{
    // The menu returned by the host is owned here and deleted on return, after its entries have
    // been passed to the structure. A null answer means there is no popup of this kind. The caller
    // must have checked that a current provider exists.
    std::unique_ptr<CMenu> extra(g_currentUCMProvider->getExtraMenu(kind));
    if (extra) UCMHelper::addMenuToStructure(extra.get(), menu, kElement, std::string(ZVStringTable::get(title)));
}

void addZOrderItems(MenuStructure* menu, IDObject* element)
{
    const auto* item = dynamic_cast<const CGIObject*>(element);
    // Items owned directly by a statechart item get no z-order records; of the rest, only parents
    // and arrows do.
    if (item && dynamic_cast<const CGIStateChart*>(item->getOwner())) return;
    if (!isAnyOf<CGIParent, CGIArrow>(element)) return;
    menu->addItem(UCMTexts::BringToFront, 44533, UCMMenuGroup::Display);
    menu->addItem(UCMTexts::SendToBack, 44507, UCMMenuGroup::Display);
}

} // namespace

void CGIObjectUCMProvider::fillMenu(MenuStructure* menu, IDObject* element, unsigned context)
{
    fillGraphicItemMenu(menu, element, context, true);
}

void CGIObjectUCMProvider::fillGraphicItemMenu(MenuStructure* menu, IDObject* element, unsigned context,
                                               bool withBaseItems)
{
    if (!menu) return;
    // Derived providers that have already added their own leading records pass false here and get
    // the graphic-item records alone.
    if (withBaseItems) IDObjectUCMProvider::fillMenu(menu, element, context);
    addReferenceDiagramPopup(menu, element);
    addHyperlinkPopup(menu, element, context);
    addPortsPopup(menu, element, context);
    if (context == kDiagram && g_currentUCMProvider) {
        addHostPopup(menu, 0, UCMTexts::LineShape);
        addHostPopup(menu, 1, UCMTexts::UserPoints);
    }
    // The classifier provider is a temporary used just for its code records, which land between
    // the host popups and the z-order records.
    if (isConnectorProvider()) IClassifierUCMProvider().addCodeItems(menu, element, context);
    addZOrderItems(menu, element);
}

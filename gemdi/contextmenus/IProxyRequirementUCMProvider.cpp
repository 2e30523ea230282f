/*
 * Builds the context menus of proxy requirements and proxy links record by record, without calling
 * a base class's fillMenu. A requirement gets general records, then a popup of link types chosen
 * from its remote data, then a record for each suspect value from 2 to 6 found among its links. A
 * single link gets records chosen by its own suspect value. The static helpers defined here that
 * take an element pointer check the menu and cast the element themselves, so an element of another
 * type adds nothing there.
 */
#include "gemdi/contextmenus/IProxyRequirementUCMProvider.h"

#include <array>
#include <string>

#include "gemdi/contextmenus/MenuStructure.h"
#include "gemdi/contextmenus/UCMItemTexts.h"
#include "gemdi/contextmenus/UCMMenuGroup.h"
#include "gemdi/contextmenus/UCMTexts.h"
#include "platform/repository/ProxyData.h"

namespace {

constexpr unsigned kEdit = UCMMenuGroup::Edit;

struct LinkType {
    const char* name;
    const char* text;
    unsigned command;
};
// Maps remote type names to the shown text and the command. Names are compared exactly, case
// included: "trace" matches in lower case and is shown as "Trace".
constexpr std::array kLinkTypes = {LinkType{"Derivation", "Derivation", 62297},
                                   LinkType{"Refinement", "Refinement", 62298},
                                   LinkType{"Satisfaction", "Satisfaction", 62299}, LinkType{"trace", "Trace", 62300}};

} // namespace

void IProxyRequirementUCMProvider::fillMenu(MenuStructure* menu, IDObject* element, unsigned context)
{
    if (!menu) return;
    addFeaturesItem(menu, element, context);
    addRemoteLinkItems(menu, element, context);
    addSuspectLinkItems(menu, element);
    addNavigateItems(menu, element, context);
    menu->addItem(26062, 26062, kEdit);
    menu->addItem(26063, 26063, kEdit);
    menu->addItem(UCMItemTexts::NavigateToOriginalTool, 26041, kEdit);
}

void IProxyRequirementUCMProvider::addRemoteLinkItems(MenuStructure* menu, IDObject* element, unsigned)
{
    const auto* proxy = dynamic_cast<const IProxyRequirement*>(element);
    // The null tests must stay first because the calls after them dereference proxy. A proxy that
    // fails any of these tests gets neither the popup nor the separator.
    if (!menu || !proxy || !ProxyData::isFullyLoaded(*proxy) || ProxyData::isGlobalConfigurationMismatch(*proxy) ||
        !ProxyData::hasRemoteData(*proxy))
        return;
    // The menu is handed a pointer into this table, so it is static and outlives the call. Each
    // later call that gets this far overwrites it.
    static std::array<MenuData, 10> table;
    MenuData::resetTable(table.data(), table.size());
    std::size_t count = 0;
    if (ProxyData::isTestCase(*proxy)) {
        // A test case gets this one type, under the same command as Satisfaction, 62299.
        table[count++] = MenuData(std::string("Verification"), 62299, kEdit, nullptr, 0, nullptr);
    } else {
        const bool folix = ProxyData::isFolixResource(ProxyData::getResourceId(*proxy));
        for (const std::string& name : ProxyData::remoteLinkTypes(*proxy)) {
            // Keeps the last of the ten slots free: at nine records the loop stops, so
            // table[count] below is still inside the table.
            if (count + 1 == table.size()) break;
            // A name outside kLinkTypes adds no record, and a folix resource gets no Derivation.
            // The popup is added even when nothing matched.
            for (const LinkType& type : kLinkTypes)
                if (name == type.name && !(folix && name == "Derivation"))
                    table[count++] = MenuData(std::string(type.text), type.command, kEdit, nullptr, 0, nullptr);
        }
    }
    table[count].group = kEdit;
    menu->addSubmenuTable(UCMTexts::AddNew, table.data(), kEdit);
    menu->addSeparator(kEdit);
}

void IProxyRequirementUCMProvider::addSuspectLinkItems(MenuStructure* menu, IDObject* element)
{
    const auto* proxy = dynamic_cast<const IProxyRequirement*>(element);
    if (menu && proxy && addLinkStatusItems(menu, *proxy)) menu->addSeparator(kEdit);
}

bool IProxyRequirementUCMProvider::addLinkStatusItems(MenuStructure* menu, const IDObject& proxy)
{
    struct Suspect {
        int value;
        unsigned text;
        unsigned command;
    };
    // Text and command are separate ids: value 4 adds text 10772 with command 57020, while for 2
    // and 3 both ids are the same.
    constexpr std::array kSuspects = {Suspect{2, 10745, 10745}, Suspect{3, 10746, 10746}, Suspect{4, 10772, 57020},
                                      Suspect{5, 10773, 57021}, Suspect{6, 10774, 57022}};
    bool any = false;
    for (const Suspect& suspect : kSuspects)
        if (ProxyData::hasLinksWithStatus(proxy, suspect.value)) {
            menu->addItem(suspect.text, suspect.command, kEdit);
            any = true;
        }
    return any;
}

void IProxyDependencyUCMProvider::fillMenu(MenuStructure* menu, IDObject* element, unsigned context)
{
    if (!menu) return;
    addFeaturesItem(menu, element, context);
    addNavigateItems(menu, element, context);
    menu->addItem(26062, 26062, kEdit);
    menu->addTextItem("Delete Link", 36778, kEdit);
    if (context != 4) addNavigateToDependsOnItem(menu, element, context);
    addSuspectItems(menu, element, context);
}

void IProxyDependencyUCMProvider::addSuspectItems(MenuStructure* menu, IDObject* element, unsigned)
{
    const auto* link = dynamic_cast<const IProxyDependency*>(element);
    if (!menu || !link) return;
    constexpr unsigned kElement = UCMMenuGroup::Element;
    // Values 4, 5 and 6 pair with commands 57020, 57021 and 57022, and each case leaves out its
    // own: 5 offers 57020 and 57022. Values 2 and 3 share command 57019 and differ in text.
    switch (ProxyData::getSuspect(*link)) {
    case 2:
        menu->addItem(UCMItemTexts::WatchLink, 57019, kElement);
        break;
    case 3:
        menu->addItem(UCMItemTexts::ClearSuspectLink, 57019, kElement);
        break;
    case 4:
        menu->addItem(UCMItemTexts::ChangeLinkToSuspect, 57021, kElement);
        menu->addItem(UCMItemTexts::ChangeLinkToInvalid, 57022, kElement);
        break;
    case 5:
        menu->addItem(UCMItemTexts::ChangeLinkToValid, 57020, kElement);
        menu->addItem(UCMItemTexts::ChangeLinkToInvalid, 57022, kElement);
        break;
    case 6:
        menu->addItem(UCMItemTexts::ChangeLinkToValid, 57020, kElement);
        menu->addItem(UCMItemTexts::ChangeLinkToSuspect, 57021, kElement);
        break;
    default:
        break;
    }
}

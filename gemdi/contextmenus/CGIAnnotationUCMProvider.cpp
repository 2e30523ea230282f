/*
 * Builds the menus of notes and comment boxes. Link entries of a proxy requirement come first for
 * both kinds; after them a note gets its display and conversion entries and returns early, while
 * the other annotations get the notation style submenu.
 */
#include "gemdi/contextmenus/CGIAnnotationUCMProvider.h"

#include <array>

#include "gemdi/contextmenus/IProxyRequirementUCMProvider.h"
#include "gemdi/contextmenus/MenuStructure.h"
#include "gemdi/contextmenus/UCMItemTexts.h"
#include "gemdi/contextmenus/UCMMenuGroup.h"
#include "gemdi/contextmenus/UCMProviderUtil.h"
#include "platform/graphics/CGIItems.h"
#include "platform/repository/Metaclasses.h"

namespace {

constexpr unsigned kElement = UCMMenuGroup::Element;

MenuData* notationStyleTable(bool boxStyle)
{
    static std::array<MenuData, 4> table;
    MenuData::resetTable(table.data(), table.size());
    // Exactly one of the two styles is checked: with boxStyle true it is 5426, otherwise 5425. The
    // table is static and refilled by each call, so the marks follow the annotation asked about
    // last.
    table[0] = MenuData(UCMItemTexts::NoteStyle, 5425, kElement, nullptr, boxStyle ? 0u : MenuData::kChecked, nullptr);
    table[1] = MenuData(UCMItemTexts::BoxStyle, 5426, kElement, nullptr, boxStyle ? MenuData::kChecked : 0u, nullptr);
    return table.data();
}

} // namespace

void CGIAnnotationUCMProvider::fillMenu(MenuStructure* menu, IDObject* element, unsigned context)
{
    const auto* annotation = dynamic_cast<const CGIAnnotation*>(element);
    if (!menu || !annotation) return;
    // The proxy is the model element behind the annotation, not the graphic item passed in as
    // element.
    if (auto* proxy = dynamic_cast<IProxyRequirement*>(UCMProviderUtil::shownBy(annotation))) {
        IProxyRequirementUCMProvider::addRemoteLinkItems(menu, proxy, context);
        IProxyRequirementUCMProvider::addSuspectLinkItems(menu, proxy);
    }
    if (annotation->isNote()) {
        fillGraphicItemMenu(menu, element, context, false);
        menu->addItem(UCMItemTexts::EditText, 5422, kElement);
        menu->addItem(UCMItemTexts::NoteDisplayOptions, 36972, kElement);
        menu->addItem(UCMItemTexts::ConvertToComment, 42047, kElement);
        return;
    }
    CGIObjectUCMProvider::fillMenu(menu, element, context);
    menu->addItem(UCMItemTexts::EditText, 5422, kElement);
    menu->addSubmenuTable(UCMItemTexts::NotationStyle, notationStyleTable(annotation->isBoxStyle()), kElement);
}

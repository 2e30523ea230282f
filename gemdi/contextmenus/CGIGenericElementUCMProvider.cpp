/*
 * Adds an open record to the base menu when the box has item type 233 and shows an activity graph.
 * Text and command are chosen separately: the activity's user class name sets the text, and the
 * host may replace the default command.
 */
#include "gemdi/contextmenus/CGIGenericElementUCMProvider.h"

#include <string>

#include "gemdi/contextmenus/MenuStructure.h"
#include "gemdi/contextmenus/UCMMenuGroup.h"
#include "gemdi/contextmenus/UCMProviderUtil.h"
#include "gemdi/contextmenus/UCMProviderTexts.h"
#include "gemdi/res/ZVStringTable.h"
#include "platform/graphics/CGIItems.h"
#include "platform/repository/ICustomGUIManager.h"
#include "platform/repository/Metaclasses.h"

namespace {
constexpr int kActivityItemType = 233;
constexpr unsigned kDefaultOpen = 8094;
} // namespace

void CGIGenericElementUCMProvider::fillMenu(MenuStructure* menu, IDObject* element, unsigned context)
{
    CGIBaseModelElementUCMProvider::fillMenu(menu, element, context);
    const auto* item = dynamic_cast<const CGIObject*>(element);
    if (!menu || !item || item->getElementType() != kActivityItemType) return;
    const auto* activity = dynamic_cast<const IActivityGraph*>(UCMProviderUtil::shownBy(item));
    if (!activity) return;
    const std::string name = activity->getDisplayUsrClassName();
    std::string text(ZVStringTable::get(UCMTexts::OpenActivity));
    unsigned command = kDefaultOpen;
    // An empty name keeps the stock text and command 8094, and the host is not asked. With the
    // name "Flow" the text becomes "Open Flow", and the command changes only if the host answers
    // with a nonzero id.
    if (!name.empty()) {
        text = "Open " + name;
        if (ICustomGUIManager* gui = ICustomGUIManager::m_instance)
            if (const int custom = gui->getOpenCommandId(activity->getCalculatedUserClassName()); custom != 0)
                command = static_cast<unsigned>(custom);
    }
    menu->addTextItem(std::move(text), command, UCMMenuGroup::Element);
}

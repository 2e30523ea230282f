/*
 * Adds to the graphic-item menu one record that opens or creates the diagram an interaction
 * occurrence refers to, followed by the decision popup for the occurrence. The reference's state
 * picks the verb, the diagram picks the name, and the host may pick the command.
 */
#include "gemdi/contextmenus/CGIMscInteractionOccurrenceUCMProvider.h"

#include <string>

#include "gemdi/contextmenus/MenuStructure.h"
#include "gemdi/contextmenus/UCMDecisionPopup.h"
#include "gemdi/contextmenus/UCMItemTexts.h"
#include "gemdi/contextmenus/UCMMenuGroup.h"
#include "gemdi/contextmenus/UCMProviderUtil.h"
#include "gemdi/res/ZVStringTable.h"
#include "platform/graphics/CGIItems.h"
#include "platform/repository/ICustomGUIManager.h"
#include "platform/repository/Metaclasses.h"

namespace {
constexpr unsigned kOpenReference = 5410;

// The host's reference command for a new-term diagram; an answer of 0 keeps the default.
unsigned referenceCommand(const IDObject* diagram)
{
    const auto* named = dynamic_cast<const INObject*>(diagram);
    ICustomGUIManager* gui = ICustomGUIManager::m_instance;
    // Only diagrams that are new-term elements are put to the host; the others, and a null
    // diagram, keep 5410.
    if (!gui || !named || !named->isNewTermElement()) return kOpenReference;
    // Two lookups in a row: the user class name gives the open command, and that id gives the
    // matching reference command.
    const int custom = gui->getReferenceCommandId(gui->getOpenCommandId(named->getCalculatedUserClassName()));
    return custom != 0 ? static_cast<unsigned>(custom) : kOpenReference;
}
} // namespace

void CGIMscInteractionOccurrenceUCMProvider::fillMenu(MenuStructure* menu, IDObject* element, unsigned context)
{
    // This calls the graphic-item provider directly and so passes over CGIBoxUCMProvider, although
    // the class derives from it.
    CGIObjectUCMProvider::fillMenu(menu, element, context);
    const auto* item = dynamic_cast<const CGIMscInteractionOccurrence*>(element);
    auto* occurrence =
        item ? dynamic_cast<IInteractionOccurrence*>(UCMProviderUtil::referenced(*item, "modelObject")) : nullptr;
    if (!menu || !occurrence) return;
    const IDObject* referenced = UCMProviderUtil::referenced(*occurrence, "referenceSD");
    // A reference that is unresolved or a stub still lends its name but gets the "create" text.
    // With no reference at all, the name comes from the sequence diagram that owns the item.
    const bool open = referenced && !referenced->isURorStub();
    const IDObject* diagram = referenced ? referenced : item->getOwnerByTypeRecursive<IMSC>();
    const std::string name = diagram ? diagram->getDisplayUsrClassName()
                                     : std::string(ZVStringTable::get(UCMItemTexts::SequenceDiagram));
    const unsigned text = open ? UCMItemTexts::OpenReferenceNamed : UCMItemTexts::CreateReferenceNamed;
    menu->addTextItem(ZVStringTable::format(text, {name}), referenceCommand(diagram), UCMMenuGroup::Element);
    UCMDecisionPopup::add(menu, occurrence);
}

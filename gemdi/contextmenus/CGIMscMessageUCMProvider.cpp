/*
 * Adapts the arrow menu to the kind of sequence message clicked. It adds "Select Message" and
 * execution occurrence records where the element type allows them, then removes or disables base
 * records by looking up their command ids, so the base provider has to run first. The choice of
 * messages comes from the class behind the target lifeline, and the chart's edit mode decides what
 * stays enabled. Execution occurrences get a smaller version of the same treatment.
 */
#include "gemdi/contextmenus/CGIMscMessageUCMProvider.h"

#include <cstdlib>
#include <string>
#include <vector>

#include "gemdi/contextmenus/MenuStructure.h"
#include "gemdi/contextmenus/UCMElementChoice.h"
#include "gemdi/contextmenus/UCMItemTexts.h"
#include "gemdi/contextmenus/UCMMenuGroup.h"
#include "gemdi/contextmenus/UCMProviderUtil.h"
#include "platform/graphics/CGIChart.h"
#include "platform/graphics/CGIItems.h"
#include "platform/repository/IUCMProvider.h"
#include "platform/repository/Metaclasses.h"

namespace {

constexpr unsigned kFeatures = 37199, kDeleteFromModel = 36778, kRemoveFromView = 57632, kDisplayOptions = 36972;

void removeRecord(MenuStructure* menu, unsigned command) { menu->removeAt(menu->findCommand(command)); }

void disableRecord(MenuStructure* menu, unsigned command)
{
    // A menu without the command is left as it is, and or-ing the bit in preserves the record's
    // other flags.
    if (MenuData* record = menu->at(menu->findCommand(command))) record->flags |= MenuData::kDisabled;
}

// The class of the lifeline an item at a message's end shows.
IClass* lifelineClass(const CGIObject* end)
{
    const auto* role = end ? dynamic_cast<const IClassifierRole*>(UCMProviderUtil::shownBy(end)) : nullptr;
    return role ? dynamic_cast<IClass*>(UCMProviderUtil::referenced(*role, "formalClassifier")) : nullptr;
}

// An operation's access kind ("accessKind"); 2, which admits it between two lifelines, when unset.
int accessKind(const IDObject& operation)
{
    const std::string kind = operation.getAttr("accessKind");
    return kind.empty() ? 2 : std::atoi(kind.c_str());
}

void addSelectMessage(MenuStructure* menu, const CGIMscMessage& arrow, const IClass* receiver,
                      const IDObject* formal, bool editing)
{
    UCMElementChoice choice;
    // An arrow without a source is not a self message, even if its target is missing too.
    const bool self = arrow.GetArrowSource() && arrow.GetArrowSource() == arrow.GetArrowTarget();
    if (receiver) {
        std::vector<IDObject*> candidates = receiver->getOperations(true);
        // Events are not among the operations, so they are gathered from the class's receptions; a
        // reception that refers to no event adds nothing.
        for (const auto& child : receiver->aggregates())
            if (auto* reception = dynamic_cast<IReception*>(child.get()))
                if (IDObject* event = reception->getRefObject("event")) candidates.push_back(event);
        for (IDObject* candidate : candidates) {
            // Between two lifelines only operations of access kind 2 are offered, while a self
            // message accepts any kind. An operation with "accessKind" 1 is thus listed on a self
            // message only. Candidates that are not operations skip this test.
            if (dynamic_cast<const IOperation*>(candidate) && !self && accessKind(*candidate) != 2) continue;
            const auto* item = dynamic_cast<const IInterfaceItem*>(candidate);
            std::string text = item ? item->getSignature() : std::string();
            const auto* owner = dynamic_cast<const IClass*>(candidate->getOwner());
            // The owner's name is put in front when the candidate belongs to another class than
            // the receiver: f() owned by Base reads "Base::f()" on a lifeline of Derived, but
            // plain "f()" on one of Base.
            if (owner && owner != receiver) text = owner->getName() + "::" + text;
            choice.addCandidate(text, candidate, candidate == formal, MenuData::kDisabled);
        }
    }
    // The popup is requested even without a receiver or candidates; the last argument is true only
    // in edit mode with at least one candidate.
    choice.addPopup(menu, UCMItemTexts::SelectMessage, editing && !choice.empty());
}

} // namespace

void CGIMscMessageUCMProvider::fillMenu(MenuStructure* menu, IDObject* element, unsigned context)
{
    CGIArrowUCMProvider::fillMenu(menu, element, context);
    const auto* arrow = dynamic_cast<const CGIMscMessage*>(element);
    if (!menu || !arrow || !g_currentUCMProvider) return;
    const IClass* receiver = lifelineClass(arrow->GetArrowTarget());
    const IDObject* message = UCMProviderUtil::shownBy(arrow);
    // Null when the message has no formal message. An arrow of type 112 then loses its features
    // record, whereas a realized message can still be deleted, as there is no read-only formal
    // message to prevent it.
    const IDObject* formal = message ? UCMProviderUtil::referenced(*message, "formalMessage") : nullptr;
    const int type = arrow->getElementType();
    const CGIChart* chart = arrow->GetChart();
    const bool editing = chart && chart->IsInEditMode();
    // This runs before the removals below and works for types 110 and 193 alone; the other types
    // get no message choice.
    if (type == 110 || type == 193) addSelectMessage(menu, *arrow, receiver, formal, editing);
    if (type == 110)
        menu->addItem(UCMItemTexts::AddExecutionOccurrences, 5418, UCMMenuGroup::Element);
    else if (type != 214 && type != 193 && !(type == 112 && formal))
        removeRecord(menu, kFeatures);
    // A realized message ("isRealized" 1) whose formal message may be changed may be deleted from the model.
    if (!message || (type != 110 && type != 193))
        removeRecord(menu, kDeleteFromModel);
    else if (!(message->getAttr("isRealized") == "1" && !(formal && formal->isReadOnly())))
        disableRecord(menu, kDeleteFromModel);
    // In edit mode the display options are removed for types they do not apply to. Outside it they
    // stay visible but disabled, together with removal from the view. An arrow without a chart
    // counts as not being edited.
    if (editing) {
        if (type != 110 && type != 193 && type != 214) removeRecord(menu, kDisplayOptions);
    } else {
        disableRecord(menu, kRemoveFromView);
        disableRecord(menu, kDisplayOptions);
    }
}

void CGIMscExecutionOccurrenceUCMProvider::fillMenu(MenuStructure* menu, IDObject* element, unsigned context)
{
    CGIConnectorUCMProvider::fillMenu(menu, element, context);
    const auto* occurrence = dynamic_cast<const CGIMscExecutionOccurrence*>(element);
    if (!menu || !occurrence) return;
    const CGIChart* chart = occurrence->GetChart();
    // A missing chart disables the record just as a chart outside edit mode does.
    if (!chart || !chart->IsInEditMode()) disableRecord(menu, kRemoveFromView);
}

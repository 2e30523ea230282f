/*
 * Answers questions about graphic items from three places: their attributes, the items they own,
 * and the model elements they refer to. It also builds execution occurrences for sequence
 * messages, which is the one path here that creates objects. That path makes the model element
 * first, then the item on the right lifeline, and links the two before the message refers to the
 * item.
 */
#include "platform/graphics/CGIItems.h"

#include "platform/graphics/CGIChart.h"
#include "platform/repository/IObjectBrokerFacade.h"
#include "platform/repository/Metaclasses.h"
#include "platform/repository/UnitFormat.h"

namespace {
// A new item or element of the class named, placed under owner; null when it cannot be placed.
template <class T> T* makeUnder(const char* className, IDObject* owner)
{
    IDObject* made = IObjectBrokerFacade::qlxString2Object(className);
    if (!made) return nullptr;
    // A new object that finds no place is released here, so callers get either an owned object or
    // null.
    if (!owner || !made->moveTo(owner)) {
        IObjectBrokerFacade::releaseObject(made);
        return nullptr;
    }
    made->setArchiveVersion(UnitFormat::info(FormatVersion::Current).archiveVersion);
    // The cast is unchecked: className has to name T or a class derived from it.
    return static_cast<T*>(made);
}

// The lifeline an end of a message lies on: the end item itself or the nearest column holding it.
CGIObject* lifelineOf(CGIObject* end)
{
    for (CGIObject* o = end; o; o = o->GetParent())
        if (dynamic_cast<CGIMscColumn*>(o)) return o;
    // With no column above it, the end item itself serves as holder; a null end stays null.
    return end;
}
} // namespace

// False also comes back when the item already lies under parent, so it does not by itself mean a
// failed move.
bool CGIObject::SetParent(CGIParent* parent) { return parent && parent != GetParent() && moveTo(parent); }

void CGIObject::PostCreate() { setArchiveVersion(UnitFormat::info(FormatVersion::Current).archiveVersion); }

std::optional<GIRect> CGIBox::getRectangle() const
{
    const std::string* text = findAttr("position");
    return text ? GIRect::parse(*text) : std::nullopt;
}

std::vector<CGICompartment*> CGIBox::GetCompartments() const
{
    std::vector<CGICompartment*> out;
    for (auto& a : aggregates())
        if (auto* c = dynamic_cast<CGICompartment*>(a.get())) out.push_back(c);
    return out;
}

CGIMscExecutionOccurrence* CGIMscMessage::GetSourceExec() const
{
    return dynamic_cast<CGIMscExecutionOccurrence*>(getRefObject("sourceExec"));
}

CGIMscExecutionOccurrence* CGIMscMessage::GetTargetExec() const
{
    return dynamic_cast<CGIMscExecutionOccurrence*>(getRefObject("targetExec"));
}

void CGIMscMessage::AddExecutionOccurrences(bool withModel)
{
    auto* message = dynamic_cast<IMessage*>(GetModelObject());
    struct End {
        const char* ref;
        CGIObject* item;
    };
    const End ends[] = {{"sourceExec", GetArrowSource()}, {"targetExec", GetArrowTarget()}};
    for (const End& end : ends) {
        // An occurrence the model already has is picked up even when withModel is false, so that
        // the new item can still be linked to it.
        IDObject* occurrence = message ? message->getRefObject(end.ref) : nullptr;
        if (withModel && message && !occurrence) {
            occurrence = makeUnder<IDObject>("ExecutionOccurrence", message->getOwner());
            if (occurrence) message->setRef(end.ref, occurrence);
        }
        // An end that already has its item is left alone, so a repeated call does not stack a
        // second occurrence on it.
        if (getRefObject(end.ref)) continue;
        CGIObject* lifeline = lifelineOf(end.item);
        // An end attached to no item has no lifeline, and its occurrence goes directly under the
        // chart.
        IDObject* holder = lifeline ? static_cast<IDObject*>(lifeline) : GetChart();
        if (auto* item = makeUnder<CGIMscExecutionOccurrence>("CGIMscExecutionOccurrence", holder)) {
            if (occurrence) item->SetModelObject(occurrence);
            setRef(end.ref, item);
        }
    }
}

IClass* CGIBasicClass::GetClassModelObject() const
{
    IDObject* shown = GetModelObject();
    if (auto* cls = dynamic_cast<IClass*>(shown)) return cls;
    if (auto* part = dynamic_cast<IPart*>(shown)) return part->getOtherClass();
    return nullptr;
}

bool CGIState::HasNested() const
{
    // Any other value settles nothing: the child items and then the model state are still asked.
    if (getAttr("hasNested") == "1") return true;
    for (const auto& child : aggregates())
        if (dynamic_cast<const CGIState*>(child.get())) return true;
    const auto* state = dynamic_cast<const IState*>(GetModelObject());
    return state && state->getNestedStateChart();
}

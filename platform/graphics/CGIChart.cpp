/*
 * Creates and deletes chart items, finds a diagram's chart and measures or stretches lifelines.
 * CreateItemFor picks a class name from the element's type and has the object broker build it. The
 * lifeline methods share lifelineRect, which turns the "position" text of a column into a
 * rectangle.
 */
#include "platform/graphics/CGIChart.h"

#include <algorithm>
#include <optional>

#include "platform/graphics/CGIItems.h"
#include "platform/repository/IObjectBrokerFacade.h"
#include "platform/repository/Metaclasses.h"
#include "platform/repository/Undoer.h"

namespace {
// The item class that shows an element of the model, most specific first.
const char* itemClassFor(const IDObject* element)
{
    // The first match wins, so the order matters: an element that is both IStateChart and IClass
    // gets CGIGenericElement, not CGIClass.
    if (dynamic_cast<const IMessage*>(element)) return "CGIMscMessage";
    if (dynamic_cast<const ITransition*>(element)) return "CGITrans";
    if (dynamic_cast<const IState*>(element)) return "CGIState";
    if (dynamic_cast<const IComment*>(element)) return "CGIAnnotation";
    if (dynamic_cast<const IStateChart*>(element)) return "CGIGenericElement";
    if (dynamic_cast<const IClass*>(element)) return "CGIClass";
    if (dynamic_cast<const ISubsystem*>(element)) return "CGIPackage";
    return "CGIGenericElement";
}

std::optional<GIRect> lifelineRect(const IDObject* item)
{
    // Other items, and columns with missing or unreadable text, give nullopt and are skipped by
    // both callers.
    if (!dynamic_cast<const CGIMscColumn*>(item)) return std::nullopt;
    const std::string* text = item->findAttr("position");
    return text ? GIRect::parse(*text) : std::nullopt;
}
} // namespace

CGIObject* CGIChart::CreateItemFor(IDObject* element)
{
    if (!element) return nullptr;
    IDObject* made = IObjectBrokerFacade::qlxString2Object(itemClassFor(element));
    auto* item = dynamic_cast<CGIObject*>(made);
    // The item must be in the chart before it gets its model object; one that cannot move in is
    // released, so no stray stays behind.
    if (!item || !item->moveTo(this)) {
        IObjectBrokerFacade::releaseObject(made);
        return nullptr;
    }
    item->SetModelObject(element);
    return item;
}

void CGIChart::DeleteItems(const CListGIObject& items)
{
    for (CGIObject* item : items) {
        if (!item || item == this || item->GetChart() != this) continue;
        IDObject* owner = item->getOwner();
        // Owner and index are read before detach, as the undo record needs the place the item had.
        const std::size_t position = owner->indexOfAggregate(item);
        Undoer::instance()->recordRemoval(item->detach(), owner, position);
    }
}

CGIChart* getChartOf(const IDObject* diagram)
{
    if (!diagram) return nullptr;
    for (auto& a : diagram->aggregates())
        if (auto* chart = dynamic_cast<CGIChart*>(a.get())) return chart;
    return nullptr;
}

int CGIMscChart::getLifelinesBottomY() const
{
    // Optional rather than 0 as a start, so lifelines wholly above zero count properly: bottoms
    // -50 and -20 give -20, not 0.
    std::optional<int> bottom;
    for (CGIObject* item : GetElementList())
        if (auto r = lifelineRect(item)) bottom = std::max(bottom.value_or(r->bottom), r->bottom);
    return bottom.value_or(0);
}

void CGIMscChart::extendLifelines(int dy)
{
    for (CGIObject* item : GetElementList())
        if (auto r = lifelineRect(item)) {
            // Only the bottom moves: with dy 200, a lifeline from 100 to 900 then ends at 1100.
            r->bottom += dy;
            item->setAttr("position", r->toString());
        }
}

// The sequence chart's collaboration and its tidy-ups after items were merged in.
#include <algorithm>
#include <map>
#include <optional>

#include "platform/graphics/CGIChart.h"
#include "platform/graphics/CGIItems.h"
#include "platform/repository/Metaclasses.h"
#include "platform/repository/Undoer.h"

namespace {
// Reads the attribute directly because lifelines and execution occurrences are connectors, not
// boxes, and so have no getRectangle. A null item gives an empty result, which lets callers pass
// columnOf's answer unchecked.
std::optional<GIRect> rectOf(const IDObject* item)
{
    const std::string* text = item ? item->findAttr("position") : nullptr;
    return text ? GIRect::parse(*text) : std::nullopt;
}

void setRect(IDObject& item, const GIRect& r)
{
    // An unchanged rectangle is neither written nor recorded, so running a tidy-up over a tidy
    // chart adds no undo entries.
    if (rectOf(&item) == r) return;
    Undoer::instance()->recordChange(item);
    item.setAttr("position", r.toString());
}

// Nested items are included, and so are classes derived from T: asking for CGIArrow also returns
// the messages.
template <class T> std::vector<T*> itemsOf(const CGIChart& chart)
{
    std::vector<T*> out;
    for (CGIObject* o : chart.GetElementList())
        if (auto* t = dynamic_cast<T*>(o)) out.push_back(t);
    return out;
}

CGIMscColumn* columnOf(CGIObject* item)
{
    for (CGIObject* o = item; o; o = o->GetParent())
        if (auto* c = dynamic_cast<CGIMscColumn*>(o)) return c;
    return nullptr;
}

constexpr int LifelineMargin = 1000;
constexpr int OccurrenceWidth = 300;
constexpr int OccurrenceMinHeight = 500;
} // namespace

ICollaboration* CGIMscChart::getCollaborationModel() const
{
    auto* msc = dynamic_cast<IMSC*>(getOwner());
    return msc ? msc->getCollaboration() : nullptr;
}

void CGIMscChart::adjustPartitionLinesIfNecessary()
{
    for (CGIMscInteractionOperator* op : itemsOf<CGIMscInteractionOperator>(*this)) {
        std::optional<GIRect> frame = op->getRectangle();
        if (!frame) continue;
        std::vector<std::pair<GIRect, CGIMscInteractionOperand*>> operands;
        for (const auto& a : op->aggregates())
            if (auto* operand = dynamic_cast<CGIMscInteractionOperand*>(a.get()))
                if (std::optional<GIRect> r = operand->getRectangle()) operands.push_back({*r, operand});
        // Stacking follows the drawn order from top to bottom, not the order of ownership;
        // operands with equal tops keep their ownership order.
        std::stable_sort(operands.begin(), operands.end(),
                         [](const auto& a, const auto& b) { return a.first.top < b.first.top; });
        int top = frame->top;
        for (std::size_t i = 0; i < operands.size(); ++i) {
            const bool last = i + 1 == operands.size();
            // Each operand starts where the one before ended, and the last is stretched to the
            // frame's bottom. In a frame from 0 to 1000, operands at 100-400 and 500-900 become
            // 0-400 and 400-1000. The max keeps an operand that ends above its new top from
            // getting a negative height.
            const int bottom = last ? frame->bottom : std::max(top, operands[i].first.bottom);
            setRect(*operands[i].second, {frame->left, top, frame->right, bottom});
            top = bottom;
        }
    }
}

void CGIMscChart::adjustLifelinesIfNecessary()
{
    std::optional<int> lowest;
    for (CGIArrow* arrow : itemsOf<CGIArrow>(*this))
        for (GIPoint p : {arrow->GetSourceEndPoint(), arrow->GetTargetEndPoint()})
            lowest = std::max(lowest.value_or(p.y), p.y);
    if (!lowest) return;
    // Lifelines are only lengthened. With the lowest end at 4200, a line ending at 5000 is
    // extended to 5200, while one ending at 6000 stays as it is.
    for (CGIMscColumn* line : itemsOf<CGIMscColumn>(*this))
        if (std::optional<GIRect> r = rectOf(line); r && r->bottom < *lowest + LifelineMargin)
            setRect(*line, {r->left, r->top, r->right, *lowest + LifelineMargin});
}

void CGIMscChart::AdjustExecutionOccurrences()
{
    struct Span {
        int top, bottom, x;
    };
    std::map<CGIMscExecutionOccurrence*, Span> spans;
    auto add = [&](CGIMscExecutionOccurrence* at, GIPoint end) {
        if (!at) return;
        // The first end seen sets the span and its x; later ends only widen the height range, so x
        // stays that of the first message.
        auto [it, fresh] = spans.try_emplace(at, Span{end.y, end.y, end.x});
        if (!fresh) {
            it->second.top = std::min(it->second.top, end.y);
            it->second.bottom = std::max(it->second.bottom, end.y);
        }
    };
    std::vector<CGIMscExecutionOccurrence*> order;
    for (CGIMscMessage* m : itemsOf<CGIMscMessage>(*this)) {
        add(m->GetSourceExec(), m->GetSourceEndPoint());
        add(m->GetTargetExec(), m->GetTargetEndPoint());
    }
    for (CGIMscExecutionOccurrence* occurrence : itemsOf<CGIMscExecutionOccurrence>(*this)) {
        auto found = spans.find(occurrence);
        // Without a message end there is nothing to measure, so the occurrence keeps its
        // rectangle.
        if (found == spans.end()) continue;
        const Span& s = found->second;
        int x = s.x;
        if (std::optional<GIRect> line = rectOf(columnOf(occurrence))) x = (line->left + line->right) / 2;
        // Centred on the lifeline when that has a rectangle. For a line from 1000 to 1400 and ends
        // at 2000 and 2300, x is 1200 and the result is 1050,2000,1350,2500: the span of 300 is
        // raised to the minimum height of 500.
        setRect(*occurrence, {x - OccurrenceWidth / 2, s.top, x + OccurrenceWidth / 2,
                              std::max(s.bottom, s.top + OccurrenceMinHeight)});
    }
}

void CGIMscChart::MergeExecutionOccurrences()
{
    std::map<CGIMscColumn*, std::vector<std::pair<GIRect, CGIMscExecutionOccurrence*>>> byLine;
    for (CGIMscExecutionOccurrence* occurrence : itemsOf<CGIMscExecutionOccurrence>(*this))
        if (std::optional<GIRect> r = rectOf(occurrence)) byLine[columnOf(occurrence)].push_back({*r, occurrence});
    std::vector<CGIMscMessage*> messages = itemsOf<CGIMscMessage>(*this);
    CListGIObject joined;
    for (auto& [line, occurrences] : byLine) {
        // Occurrences outside any lifeline share the null key; they have no common line and are
        // not merged.
        if (!line) continue;
        std::stable_sort(occurrences.begin(), occurrences.end(),
                         [](const auto& a, const auto& b) { return a.first.top < b.first.top; });
        std::size_t upper = 0;
        for (std::size_t i = 1; i < occurrences.size(); ++i) {
            GIRect& u = occurrences[upper].first;
            const GIRect& l = occurrences[i].first;
            // The sort by top makes one pass enough, because only the current upper occurrence can
            // still reach the next one. Touching counts as overlap: 0-500 and 500-900 merge into
            // 0-900, and one starting at 901 then begins a new group.
            if (l.top > u.bottom) {
                upper = i;
                continue;
            }
            // The stored rectangle grows along with the item, so the next comparison sees the
            // merged extent.
            u = {std::min(u.left, l.left), u.top, std::max(u.right, l.right), std::max(u.bottom, l.bottom)};
            setRect(*occurrences[upper].second, u);
            for (CGIMscMessage* m : messages)
                for (const char* end : {"sourceExec", "targetExec"})
                    if (m->getRefObject(end) == occurrences[i].second) {
                        Undoer::instance()->recordChange(*m);
                        // Messages move to the surviving occurrence before the absorbed one is
                        // deleted; otherwise their ends would refer to a removed item.
                        m->setRef(end, occurrences[upper].second);
                    }
            joined.push_back(occurrences[i].second);
        }
    }
    // Deletion waits until all lines are done, since the loops still use the collected pointers.
    DeleteItems(joined);
}

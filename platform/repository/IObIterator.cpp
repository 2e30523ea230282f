/*
 * Implements predicates over elements and pull-style walks that hand out one element per call and
 * null at the end. Walks build on one another: a filtering walk pulls from the walk it owns until
 * its selector accepts, and the recursive walk keeps a stack with one level walk per open depth.
 * Call first() to start or restart, then next(). The events walk runs over a collaboration's
 * aggregates and turns each message into two events held in one reused object.
 */
#include "platform/repository/IObIterator.h"

#include "platform/repository/IObSelector.h"
#include "platform/repository/Metaclasses.h"

// ---- selectors ----

bool IByNameSelector::isSelected(const IDObject* element) const
{
    // A null element also fails this cast, so null and unnamed kinds of element are both rejected.
    auto* named = dynamic_cast<const INObject*>(element);
    return named && named->name() == m_name;
}

bool IByExactTypeSelector::isSelected(const IDObject* element) const
{
    return element && element->metaClass().userName() == m_usrClassName;
}

bool IByTypeSelector::isSelected(const IDObject* element) const
{
    return element && element->metaClass().isA(m_metaClass);
}

bool IAndSelector::isSelected(const IDObject* element) const
{
    // A missing half rejects everything instead of letting the other decide. The second selector
    // runs only on elements the first accepted.
    return m_first && m_second && m_first->isSelected(element) && m_second->isSelected(element);
}

bool IsSaveUnitSelector::isSelected(const IDObject* element) const
{
    auto* unit = dynamic_cast<const IUnit*>(element);
    return unit && unit->isSaveUnit();
}

// ---- walks ----

IDObject* IAggregatesIterator::first()
{
    m_next = 0;
    return next();
}

IDObject* IAggregatesIterator::next()
{
    if (!m_owner) return nullptr;
    const auto& aggrs = m_owner->aggregates();
    // The size is read again at each step, and the index stops at the end, so further calls keep
    // answering null until first() rewinds.
    return m_next < aggrs.size() ? aggrs[m_next++].get() : nullptr;
}

// The loop names the base class's next() explicitly: a plain next() would dispatch to the override
// below, which calls back into this method.
IDObject* IUnitAggregatesIterator::skipToUnit(IDObject* o)
{
    while (o && !dynamic_cast<IUnit*>(o)) o = IAggregatesIterator::next();
    return o;
}

IDObject* IUnitAggregatesIterator::first() { return skipToUnit(IAggregatesIterator::first()); }
IDObject* IUnitAggregatesIterator::next() { return skipToUnit(IAggregatesIterator::next()); }

ISelectorIterator::ISelectorIterator(std::unique_ptr<IObIterator> walk, std::unique_ptr<IObSelector> selector)
    : m_walk(std::move(walk)), m_selector(std::move(selector))
{
}

// Defined here because the header only forward-declares IObSelector, and deleting through the
// unique_ptr needs the complete type.
ISelectorIterator::~ISelectorIterator() = default;

// Without a selector every element passes. The inner walk is not checked here, since a non-null
// element can only have come from it.
IDObject* ISelectorIterator::skip(IDObject* o)
{
    while (o && m_selector && !m_selector->isSelected(o)) o = m_walk->next();
    return o;
}

IDObject* ISelectorIterator::first() { return m_walk ? skip(m_walk->first()) : nullptr; }
IDObject* ISelectorIterator::next() { return m_walk ? skip(m_walk->next()) : nullptr; }

IRecursiveIterator::IRecursiveIterator(IDObject* root, LevelFactory level) : m_root(root), m_level(std::move(level)) {}

IRecursiveIterator::~IRecursiveIterator() = default;

std::unique_ptr<IObIterator> IRecursiveIterator::makeLevel(const IDObject* o) const
{
    // A factory may answer null for an element; next() then treats that element as a leaf.
    if (m_level) return m_level(o);
    return std::make_unique<IAggregatesIterator>(o);
}

IDObject* IRecursiveIterator::first()
{
    m_stack.clear();
    m_current = m_root;
    return m_current;
}

// For a root R with children A and B, where A holds A1, the calls give R, A, A1, B, then null.
// Children are looked up only when the walk moves on, so the current element must still exist at
// that moment.
IDObject* IRecursiveIterator::next()
{
    if (!m_current) return nullptr;
    if (std::unique_ptr<IObIterator> level = makeLevel(m_current)) {
        if (IDObject* child = level->first()) {
            // Only a level that gave a child is pushed, so the top of the stack is the level the
            // current element came from.
            m_stack.push_back(std::move(level));
            return m_current = child;
        }
    }
    // Climbs out of finished levels until one still has a sibling to give.
    while (!m_stack.empty()) {
        if (IDObject* sibling = m_stack.back()->next()) return m_current = sibling;
        m_stack.pop_back();
    }
    return m_current = nullptr;
}

// ---- events of a collaboration ----

namespace {
// One end of a message as an event of its collaboration; lives as long as the walk's step.
class CMessageEndEvent : public CollEvent {
public:
    IMessage* getMessage() const override { return m_message; }
    int getType() const override { return m_type; }
    void set(IMessage* message, int type)
    {
        m_message = message;
        m_type = type;
    }

private:
    IMessage* m_message = nullptr;
    int m_type = Send;
};

// Each message of the collaboration, in model order, gives its send event and then its receive event.
class CCollaborationEventsIterator : public IObIterator {
public:
    explicit CCollaborationEventsIterator(const ICollaboration* collaboration) : m_messages(collaboration) {}
    IDObject* first() override
    {
        m_message = nextMessage(m_messages.first());
        return emit(CollEvent::Send);
    }
    IDObject* next() override
    {
        if (!m_message) return nullptr;
        // The type stored in the event doubles as the walk's state: after Send comes the same
        // message's Receive, after Receive the next message. Messages M1 and M2 give M1 Send, M1
        // Receive, M2 Send, M2 Receive, then null.
        if (m_event.getType() == CollEvent::Send) return emit(CollEvent::Receive);
        m_message = nextMessage(m_messages.next());
        return emit(CollEvent::Send);
    }

private:
    IMessage* nextMessage(IDObject* o)
    {
        while (o && !dynamic_cast<IMessage*>(o)) o = m_messages.next();
        return static_cast<IMessage*>(o);
    }
    IDObject* emit(int type)
    {
        if (!m_message) return nullptr;
        m_event.set(m_message, type);
        // The same address is returned at each step with new contents, so a caller must read or
        // copy what it needs before advancing.
        return &m_event;
    }

    IAggregatesIterator m_messages;
    IMessage* m_message = nullptr;
    CMessageEndEvent m_event;
};
} // namespace

std::unique_ptr<IObIterator> ICollaboration::GetEventsIter() const
{
    return std::make_unique<CCollaborationEventsIterator>(this);
}

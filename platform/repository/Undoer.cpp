/*
 * Keeps the history as two stacks of transactions and replays one by swapping: the stored state
 * goes into the elements, and the state they had goes into the transaction, so the same routine
 * serves undo and redo. The outermost endTransaction moves the open transaction to the undo stack.
 * A record owns its element while that is out of its owner. m_recorded has to match the records of
 * both stacks and the open transaction, so code that drops records adjusts it too.
 */
#include "platform/repository/Undoer.h"

#include <algorithm>
#include <unordered_set>

#include "platform/repository/Metaclasses.h"

struct UndoRecord {
    IDObject* element;
    QlId id;
    std::uint32_t flags;
    std::vector<SAttr> attrs;
    std::vector<SRefList> refs;
    std::string fileName;

    void take(const IDObject& e)
    {
        id = e.getID();
        flags = e.getFlags();
        attrs = e.attributes();
        refs = e.references();
        if (auto* unit = dynamic_cast<const IUnit*>(&e)) fileName = unit->getFileName();
    }
};

// An element deleted in the transaction: held while it is away, back in its owner after undo.
struct RemovalRecord {
    IDObject* element;
    IDObject* owner;
    std::size_t position;
    // Set while the element is out of its owner, null while it is in; _unpack reads the direction
    // from this, so creations and removals can share one record type.
    std::unique_ptr<IDObject> held;
};

class Undoer::Transaction {
public:
    bool undoable = true;
    bool undone = false;   // unpacked an odd number of times
    std::vector<UndoRecord> records;
    std::unordered_set<const IDObject*> recorded;   // the elements of records
    std::vector<RemovalRecord> removals;
    bool empty() const { return records.empty() && removals.empty(); }
    std::size_t count() const { return records.size() + removals.size(); }
};

Undoer* Undoer::The_undoer = nullptr;

Undoer* Undoer::instance()
{
    if (!The_undoer) The_undoer = new Undoer;
    return The_undoer;
}

void Undoer::destroyInstance()
{
    delete The_undoer;
    The_undoer = nullptr;
}

Undoer::Undoer() = default;

Undoer::~Undoer()
{
    // Members are destroyed after this body, so the pointer is already null when held elements go.
    // An Undoer that is not installed leaves it alone.
    if (The_undoer == this) The_undoer = nullptr;
}

void Undoer::startTransaction(void* /*viewParams*/, int /*kind*/, bool /*flag*/, int type)
{
    // The outermost call alone creates the transaction and fixes whether it is undoable; the type
    // given to a nested call has no effect.
    if (m_depth++ == 0) {
        m_open = std::make_unique<Transaction>();
        m_open->undoable = type != NotUndoable;
    }
}

void Undoer::endTransaction()
{
    if (m_depth == 0) return;
    if (--m_depth > 0) return;
    std::unique_ptr<Transaction> done = std::move(m_open);
    // With nothing to replay, both stacks stay as they are, so an empty transaction does not cost
    // the user the redo history.
    if (!done->undoable || done->empty()) {
        m_recorded -= done->count();
        std::vector<std::unique_ptr<Transaction>> gone;
        gone.push_back(std::move(done));
        discard(std::move(gone));
        return;
    }
    for (auto& t : m_redo) m_recorded -= t->count();
    std::vector<std::unique_ptr<Transaction>> redone = std::move(m_redo);
    m_redo.clear();
    m_undo.push_back(std::move(done));
    discard(std::move(redone));
}

void Undoer::discard(std::vector<std::unique_ptr<Transaction>> gone) { gone.clear(); }

void Undoer::recordRemoval(std::unique_ptr<IDObject> element, IDObject* owner, std::size_t position)
{
    if (!element) return;
    if (!m_open || !m_open->undoable || !owner) return;   // deleted here
    IDObject* raw = element.get();
    m_open->removals.push_back({raw, owner, position, std::move(element)});
    ++m_recorded;
}

void Undoer::removeFromOwner(IDObject* element)
{
    if (!element) return;
    IDObject* owner = element->getOwner();
    if (!owner) {
        delete element;
        return;
    }
    // The index has to be read before detach() takes the element out of the owner.
    const std::size_t position = owner->indexOfAggregate(element);
    recordRemoval(element->detach(), owner, position);
}

void Undoer::recordCreation(IDObject& element)
{
    IDObject* owner = element.getOwner();
    if (!m_open || !m_open->undoable || !owner) return;
    // held stays null because the owner keeps the element; the first undo detaches it and fills
    // held.
    m_open->removals.push_back({&element, owner, owner->indexOfAggregate(&element), nullptr});
    ++m_recorded;
}

void Undoer::recordChange(IDObject& element)
{
    if (!m_open || !m_open->undoable) return;
    // A later call in the same transaction stops here, so the record keeps the state before the
    // first change.
    if (!m_open->recorded.insert(&element).second) return;
    UndoRecord r;
    r.element = &element;
    r.take(element);
    m_open->records.push_back(std::move(r));
    ++m_recorded;
}

void Undoer::_unpack(Transaction& transaction, void* /*viewParams*/)
{
    // Removals first, the other way round: undo puts the elements back before their references
    // are restored, redo takes them away again. Undo goes from the last record, redo from the
    // first, so that elements put back get the places they had.
    auto swap = [](RemovalRecord& r) {
        if (r.held) {
            r.owner->addAggregate(std::move(r.held), r.position);
        } else if (r.element->getOwner() == r.owner) {
            r.position = r.owner->indexOfAggregate(r.element);
            r.held = r.element->detach();
        }
    };
    // Example: A, B, C loses A at 0, then B at 0. Undo puts B at 0, giving B, C, then A at 0,
    // giving A, B, C; the other order would end in B, A, C.
    if (!transaction.undone)
        std::for_each(transaction.removals.rbegin(), transaction.removals.rend(), swap);
    else
        std::for_each(transaction.removals.begin(), transaction.removals.end(), swap);
    transaction.undone = !transaction.undone;
    for (auto it = transaction.records.rbegin(); it != transaction.records.rend(); ++it) {
        UndoRecord& r = *it;
        // The present state is copied before the recorded one is moved into the element, then
        // takes its place in the record for the next replay.
        UndoRecord now;
        now.element = r.element;
        now.take(*r.element);
        IDObject& e = *r.element;
        if (e.getID() != r.id) e.qlxSetId(r.id);
        e.setFlags(r.flags);
        e.setAttributes(std::move(r.attrs));
        e.setReferences(std::move(r.refs));
        if (auto* unit = dynamic_cast<IUnit*>(&e)) unit->setFileName(std::move(r.fileName));
        r = std::move(now);
    }
}

bool Undoer::replay(std::vector<std::unique_ptr<Transaction>>& from, std::vector<std::unique_ptr<Transaction>>& to,
                    void* viewParams)
{
    if (from.empty() || isInTransaction()) return false;
    std::unique_ptr<Transaction> t = std::move(from.back());
    from.pop_back();
    _unpack(*t, viewParams);
    to.push_back(std::move(t));
    return true;
}

bool Undoer::undo(void* viewParams) { return replay(m_undo, m_redo, viewParams); }
bool Undoer::redo(void* viewParams) { return replay(m_redo, m_undo, viewParams); }

void Undoer::clearHistory()
{
    std::vector<std::unique_ptr<Transaction>> gone = std::move(m_undo);
    for (auto& t : m_redo) gone.push_back(std::move(t));
    m_undo.clear();
    m_redo.clear();
    // Records of a transaction still open survive, so the count falls to theirs rather than to 0.
    m_recorded = m_open ? m_open->count() : 0;
    discard(std::move(gone));
}

void Undoer::forget(const IDObject* element)
{
    // Destroying one may lead back into forget(), so they are only collected during the walk and
    // destroyed once the stacks are settled.
    std::vector<std::unique_ptr<IDObject>> orphans;   // held elements whose owner goes
    auto drop = [&](Transaction& t) {
        std::size_t before = t.count();
        if (t.recorded.erase(element))
            std::erase_if(t.records, [element](const UndoRecord& r) { return r.element == element; });
        std::erase_if(t.removals, [&](RemovalRecord& r) {
            if (r.element != element && r.owner != element) return false;
            if (r.held) orphans.push_back(std::move(r.held));
            return true;
        });
        m_recorded -= before - t.count();
    };
    if (m_open) drop(*m_open);
    std::vector<std::unique_ptr<Transaction>> gone;
    for (auto* stack : {&m_undo, &m_redo}) {
        for (auto& t : *stack) drop(*t);
        // A transaction left without records is dropped, so that undo() does not spend a step on
        // nothing.
        for (auto& t : *stack)
            if (t->empty()) gone.push_back(std::move(t));
        std::erase_if(*stack, [](const std::unique_ptr<Transaction>& t) { return !t; });
    }
    discard(std::move(gone));
    orphans.clear();
}

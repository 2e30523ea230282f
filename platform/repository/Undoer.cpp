#include "platform/repository/Undoer.h"

#include <algorithm>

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

class Undoer::Transaction {
public:
    bool undoable = true;
    std::vector<UndoRecord> records;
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
    if (The_undoer == this) The_undoer = nullptr;
}

void Undoer::startTransaction(void* /*viewParams*/, int /*kind*/, bool /*flag*/, int type)
{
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
    if (!done->undoable || done->records.empty()) {
        m_recorded -= done->records.size();
        return;
    }
    for (auto& t : m_redo) m_recorded -= t->records.size();
    m_redo.clear();
    m_undo.push_back(std::move(done));
}

void Undoer::recordChange(IDObject& element)
{
    if (!m_open || !m_open->undoable) return;
    for (const UndoRecord& r : m_open->records)
        if (r.element == &element) return;
    UndoRecord r;
    r.element = &element;
    r.take(element);
    m_open->records.push_back(std::move(r));
    ++m_recorded;
}

void Undoer::_unpack(Transaction& transaction, void* /*viewParams*/)
{
    for (auto it = transaction.records.rbegin(); it != transaction.records.rend(); ++it) {
        UndoRecord& r = *it;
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
    m_undo.clear();
    m_redo.clear();
    m_recorded = m_open ? m_open->records.size() : 0;
}

void Undoer::forget(const IDObject* element)
{
    auto drop = [&](Transaction& t) {
        std::size_t before = t.records.size();
        std::erase_if(t.records, [element](const UndoRecord& r) { return r.element == element; });
        m_recorded -= before - t.records.size();
    };
    if (m_open) drop(*m_open);
    for (auto* stack : {&m_undo, &m_redo}) {
        for (auto& t : *stack) drop(*t);
        std::erase_if(*stack, [](const std::unique_ptr<Transaction>& t) { return t->records.empty(); });
    }
}

#pragma once
// The process-wide undo manager. Changes are grouped into transactions; inside one, callers
// record an element before changing it (recordChange), and undo/redo restore the recorded
// attributes, references and flags. An element deleted through recordRemoval is kept by its
// transaction and put back by undo; one placed through recordCreation is taken away by undo.
#include <cstdint>
#include <memory>
#include <vector>

class IDObject;

class Undoer {
public:
    class Transaction;
    enum TransactionType { Undoable = 0, NotUndoable = 2 };

    // The installed undo manager (the program may install its own subclass first).
    static Undoer* The_undoer;
    // The installed one; a plain Undoer is installed when there is none.
    static Undoer* instance();
    // Deletes the installed undo manager (process end, tests).
    static void destroyInstance();

    Undoer();
    virtual ~Undoer();
    Undoer(const Undoer&) = delete;
    Undoer& operator=(const Undoer&) = delete;

    // Transactions nest; the outermost one groups the records.
    virtual void startTransaction(void* viewParams = nullptr, int kind = 1, bool flag = false,
                                  int type = Undoable);
    virtual void endTransaction();
    bool isInTransaction() const { return m_depth > 0; }

    // Remembers the element as it is now, once per transaction; nothing outside a transaction
    // or in one that is not undoable.
    void recordChange(IDObject& element);
    // Deletes an element taken from owner at position: inside an undoable transaction the
    // transaction keeps it, undo puts it back there and redo takes it away again; otherwise it
    // is deleted at once.
    void recordRemoval(std::unique_ptr<IDObject> element, IDObject* owner, std::size_t position);
    // Takes element from its owner through recordRemoval (an element without owner is deleted).
    void removeFromOwner(IDObject* element);
    // An element just placed in its owner: inside an undoable transaction, undo takes it away
    // (the transaction keeps it) and redo puts it back; otherwise nothing.
    void recordCreation(IDObject& element);

    bool canUndo() const { return !m_undo.empty(); }
    bool canRedo() const { return !m_redo.empty(); }
    bool undo(void* viewParams = nullptr);
    bool redo(void* viewParams = nullptr);
    void clearHistory();

    // The views that take part in undo (opaque to the repository), in the order they were added.
    std::vector<void*>& views() { return m_views; }

    // Set by operations that leave a transaction to be flushed by the host.
    bool hasPendingTransaction() const { return m_pending; }
    void setPendingTransaction(bool on) { m_pending = on; }

    // Drops what the history holds of an element that goes away.
    void forget(const IDObject* element);
    bool remembers() const { return m_recorded != 0; }

protected:
    // Replays a transaction: every recorded element gets its recorded state back, and the
    // transaction keeps the state it had, for the way back.
    virtual void _unpack(Transaction& transaction, void* viewParams);

private:
    bool replay(std::vector<std::unique_ptr<Transaction>>& from, std::vector<std::unique_ptr<Transaction>>& to,
                void* viewParams);
    // Drops transactions once the stacks no longer hold them: the elements they keep may be
    // destroyed, and those ask forget() to walk the stacks.
    void discard(std::vector<std::unique_ptr<Transaction>> gone);

    int m_depth = 0;
    bool m_pending = false;
    std::size_t m_recorded = 0;   // records (changes and removals) held by all transactions
    std::unique_ptr<Transaction> m_open;
    std::vector<std::unique_ptr<Transaction>> m_undo;
    std::vector<std::unique_ptr<Transaction>> m_redo;
    std::vector<void*> m_views;
};

// A transaction whose changes are never undone, for the scope of the object.
class UnUndoableTransaction {
public:
    UnUndoableTransaction() { Undoer::instance()->startTransaction(nullptr, 1, false, Undoer::NotUndoable); }
    ~UnUndoableTransaction() { Undoer::instance()->endTransaction(); }
    UnUndoableTransaction(const UnUndoableTransaction&) = delete;
    UnUndoableTransaction& operator=(const UnUndoableTransaction&) = delete;
};

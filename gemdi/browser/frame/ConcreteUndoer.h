#pragma once
// The program's undo manager: after a transaction is replayed (undo or redo) the views of the
// document where the change was made are refreshed. The undo manager's views are the program's
// CView objects; the last one is the sender.
#include "platform/repository/Undoer.h"

class CDocument;
class CView;

class ConcreteUndoer : public Undoer {
public:
    // Installs one when none is; null when another kind was installed first.
    static ConcreteUndoer* Instance();

    void startTransaction(void* viewParams = nullptr, int kind = 1, bool flag = false, int type = Undoable) override;

    // Updates the views of the sender's document (else the first open document) with hint 3 and
    // raises the sender's frame.
    void RefreshViewsAfterUnpack();
    static constexpr long kUndoHint = 3;

protected:
    void _unpack(Transaction& transaction, void* viewParams) override;
};

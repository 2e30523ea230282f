/*
 * Ties endTransaction to the scope's end, so early returns close the transaction too.
 */
#include "gemdi/engine/manager/CZVUndoGuard.h"

#include "platform/repository/Undoer.h"

CZVUndoGuard::CZVUndoGuard() { Undoer::instance()->startTransaction(nullptr, 1, false, 0); }

CZVUndoGuard::~CZVUndoGuard() { Undoer::instance()->endTransaction(); }

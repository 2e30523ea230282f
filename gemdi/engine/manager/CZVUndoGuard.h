#pragma once
// Opens an undo transaction for a scope.
class CZVUndoGuard {
public:
    CZVUndoGuard();
    ~CZVUndoGuard();
    CZVUndoGuard(const CZVUndoGuard&) = delete;
    CZVUndoGuard& operator=(const CZVUndoGuard&) = delete;
};

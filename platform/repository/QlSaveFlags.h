#pragma once
// Process-wide flags the repository reads while the comparison tool saves a merge.

// Set to the comparison's server mode while Save or Save merge as runs; false otherwise.
inline bool isOnSaveMergeFromZV = false;

// Sets isOnSaveMergeFromZV for a scope and gives it back its value on every exit.
class CQlSaveMergeFromZVScope {
public:
    explicit CQlSaveMergeFromZVScope(bool value) : m_previous(isOnSaveMergeFromZV) { isOnSaveMergeFromZV = value; }
    ~CQlSaveMergeFromZVScope() { isOnSaveMergeFromZV = m_previous; }
    CQlSaveMergeFromZVScope(const CQlSaveMergeFromZVScope&) = delete;
    CQlSaveMergeFromZVScope& operator=(const CQlSaveMergeFromZVScope&) = delete;

private:
    bool m_previous;
};

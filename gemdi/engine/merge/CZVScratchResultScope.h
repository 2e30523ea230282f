#pragma once
// Builds a merge result into a scratch project for a scope: the kept merge project is put
// back, and the tree forgets what it applied, when the scope ends.
class IProject;

class CZVScratchResultScope {
public:
    CZVScratchResultScope();
    ~CZVScratchResultScope();
    CZVScratchResultScope(const CZVScratchResultScope&) = delete;
    CZVScratchResultScope& operator=(const CZVScratchResultScope&) = delete;

    IProject* getScratchProject() const { return m_scratch; }

private:
    IProject* m_previous;
    IProject* m_scratch = nullptr;
};

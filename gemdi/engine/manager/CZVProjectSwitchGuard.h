#pragma once
// Makes a project the repository's active one for a scope and restores the previous one.
class IProject;

class CZVProjectSwitchGuard {
public:
    explicit CZVProjectSwitchGuard(IProject* project);
    ~CZVProjectSwitchGuard();
    CZVProjectSwitchGuard(const CZVProjectSwitchGuard&) = delete;
    CZVProjectSwitchGuard& operator=(const CZVProjectSwitchGuard&) = delete;

    // Makes another project active inside the scope.
    void switchTo(IProject* project);

private:
    IProject* m_previous;
};

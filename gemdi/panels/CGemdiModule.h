#pragma once
// The program's module object: a lock count that automation clients hold while they keep objects
// of the program. Locking clears the repository's bShouldRestrictNewTermsOwnership for the
// duration of the step and restores it afterwards, also when the step throws.
class CGemdiModule {
public:
    virtual ~CGemdiModule() = default;

    // The process's module, made at the first call.
    static CGemdiModule& Instance();

    // Answers 1.
    long Lock();
    // Answers 0. The last unlock ends nothing: the program never runs without its user.
    long Unlock();
    long GetLockCount() const { return m_lockCount; }

protected:
    // The application's own lock and unlock, around the count.
    virtual void LockApp() {}
    virtual void UnlockApp() {}

private:
    long m_lockCount = 0;
};

#pragma once
// The main window's help-repeat guard: a help request clears the flag and starts the repeat timer,
// and the timer sets the flag again, so the same help does not open twice within the repeat time.
class IZVHelpRepeatGuard {
public:
    virtual ~IZVHelpRepeatGuard() = default;
    virtual bool GetHelpRepeat() const = 0;
    virtual void StartHelpRepeatTimer() = 0;
};

#pragma once
// What the application's start-up and shut-down call of the automation server; the executable sets
// them (a start without them, as in the in-process tests, stays off the bus).
struct ZVAutomationHooks {
    // RegServer (false) or UnregServer (true): answers the exit code.
    int (*registerServer)(bool unregister) = nullptr;
    // Every start registers again; failures are ignored.
    void (*registerAgain)() = nullptr;
    void (*registerApplicationObject)() = nullptr;
    void (*revokeApplicationObject)() = nullptr;

    static ZVAutomationHooks& get()
    {
        static ZVAutomationHooks hooks;
        return hooks;
    }
};

#pragma once
// The scope of a long comparison step (Start merge, a report, inserting rows): while the outermost
// one is open, the main window shows its progress meter. The window's layer installs what entering
// and leaving do; without it a scope only counts.
class ZVProgressScope {
public:
    ZVProgressScope();
    ~ZVProgressScope();
    ZVProgressScope(const ZVProgressScope&) = delete;
    ZVProgressScope& operator=(const ZVProgressScope&) = delete;

    struct Handlers {
        void (*enter)() = nullptr;
        void (*leave)() = nullptr;
    };
    static void SetHandlers(const Handlers& handlers);
    static const Handlers& GetHandlers();
};

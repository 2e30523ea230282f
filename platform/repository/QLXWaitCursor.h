#pragma once
// Shows the wait cursor while it lives; the repository has no cursor of its own, so the scope
// only counts, and a host may ask whether one is active.
class QLXWaitCursor {
public:
    QLXWaitCursor() { ++depth(); }
    ~QLXWaitCursor() { --depth(); }
    QLXWaitCursor(const QLXWaitCursor&) = delete;
    QLXWaitCursor& operator=(const QLXWaitCursor&) = delete;
    static bool isActive() { return depth() > 0; }

private:
    static int& depth()
    {
        static int d = 0;
        return d;
    }
};

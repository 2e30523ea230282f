#pragma once
// Holds back a node's recompute while the node works through its own subtree: a recompute that
// every change below the node asks for, and that walks the whole subtree, is owed instead and
// run once when the hold ends. The owner decides which calls may be owed (those whose effect a
// later call overwrites) and runs the others at once, which settles what was owed. Keyed by the
// node; one stack of holds per thread (Tag tells the uses apart); a node already held is not
// held again, and nothing is held while holding is switched off (the general path, for tests).
#include <cstdint>
#include <vector>

template <class Key, class Arg, class Tag> class ZVHeldRecomputes {
public:
    struct Hold {
        const Key* key;
        Arg arg;
        bool owed;

        // A call held back until the hold ends.
        void owe()
        {
            owed = true;
            ++owedCount();
        }
        // A call run now: nothing is owed any more.
        void settle() { owed = false; }
    };

    // Holds key's recompute with arg until the scope ends; a null key holds nothing.
    class Scope {
    public:
        Scope(const Key* key, Arg arg)
        {
            if (!key || !enabledFlag() || find(key)) return;
            stack().push_back({key, arg, false});
            m_held = true;
        }
        ~Scope()
        {
            if (m_held) stack().pop_back();
        }
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

        // Whether a held call is owed; the hold ends here, so the owner's recompute runs unheld.
        bool release()
        {
            if (!m_held) return false;
            const bool owed = stack().back().owed;
            stack().pop_back();
            m_held = false;
            return owed;
        }

    private:
        bool m_held = false;
    };

    // The open hold of key, null when there is none.
    static Hold* find(const Key* key)
    {
        std::vector<Hold>& holds = stack();
        for (auto it = holds.rbegin(); it != holds.rend(); ++it)
            if (it->key == key) return &*it;
        return nullptr;
    }

    static void setEnabled(bool on) { enabledFlag() = on; }
    static bool isEnabled() { return enabledFlag(); }
    // Calls held back on this thread so far.
    static std::uint64_t heldCalls() { return owedCount(); }

private:
    static std::vector<Hold>& stack()
    {
        thread_local std::vector<Hold> holds;
        return holds;
    }
    static std::uint64_t& owedCount()
    {
        thread_local std::uint64_t count = 0;
        return count;
    }
    static bool& enabledFlag()
    {
        thread_local bool on = true;
        return on;
    }
};

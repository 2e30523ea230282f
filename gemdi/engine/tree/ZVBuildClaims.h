#pragma once
// Who builds a node's children while several threads build the tree: the first thread to ask
// claims the build; a thread that asks for a build another thread is running waits for it, unless
// that thread waits, through others, for this one (a cycle), which is noted instead.
#include <atomic>
#include <cstdint>

namespace ZVBuildClaims {

// Whether a parallel pass of the containment runs (set by Pass).
bool active();

// Whether several threads work on the tree now (any parallel phase, set by Sharing): nodes
// that mark their ancestors take a lock.
bool sharing();

class Sharing {
public:
    Sharing();
    ~Sharing();
    Sharing(const Sharing&) = delete;
    Sharing& operator=(const Sharing&) = delete;
};

// A parallel pass for its lifetime: claims are taken, the cycle note starts clear.
class Pass {
public:
    explicit Pass(unsigned workers);
    ~Pass();
    Pass(const Pass&) = delete;
    Pass& operator=(const Pass&) = delete;
};

// This thread is the pass's worker (0 .. workers-1) until it leaves.
void enterWorker(unsigned worker);
void leaveWorker();

// state: 0 not built, 1 being built (by builder), 2 built. True: this thread builds now and calls
// finished afterwards; false: the children are built, or their build runs on this thread's own
// stack, or waiting would close a cycle (noted).
bool claim(std::atomic<std::uint8_t>& state, std::atomic<std::uint32_t>& builder);
void finished(std::atomic<std::uint8_t>& state, std::atomic<std::uint32_t>& builder);

// Whether the last pass met a cycle: its tree may then differ from one thread's.
bool cycleSeen();
// Tests: every pass counts as one that met a cycle, to run what follows one.
void setEveryPassMeetsACycleForTests(bool on);

} // namespace ZVBuildClaims

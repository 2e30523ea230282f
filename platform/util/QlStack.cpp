#include "platform/util/QlStack.h"

#include <cstdint>
#include <cstring>
#include <exception>

#include <pthread.h>
#include <sys/auxv.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <ucontext.h>
#include <unistd.h>

#if defined(__SANITIZE_ADDRESS__)
#define QL_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define QL_ASAN 1
#endif
#endif
#if defined(__SANITIZE_THREAD__)
#define QL_TSAN 1
#elif defined(__has_feature)
#if __has_feature(thread_sanitizer)
#define QL_TSAN 1
#endif
#endif
#ifdef QL_ASAN
#include <sanitizer/common_interface_defs.h>
#endif
#ifdef QL_TSAN
#include <sanitizer/tsan_interface.h>
#endif

namespace {
// Up to this size limit of the main thread's stack nothing else is mapped within it below the
// stack's top (the kernel places the other mappings at least 128 MiB lower).
constexpr rlim_t kPlainMainStackLimit = rlim_t(64) << 20;

// The main thread's stack limit from the top of its stack and the size limit, as the thread library
// computes it, without reading the process's memory map; 0 off the main thread or when the limit
// is unlimited or large.
std::uintptr_t mainThreadStackLimit()
{
    if (gettid() != getpid()) return 0;
    rlimit limit{};
    if (getrlimit(RLIMIT_STACK, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY || limit.rlim_cur > kPlainMainStackLimit)
        return 0;
    // The program's file name is the last string at the top of the stack, followed by a null pointer.
    const auto* name = reinterpret_cast<const char*>(getauxval(AT_EXECFN));
    if (!name) return 0;
    const auto page = std::uintptr_t(sysconf(_SC_PAGESIZE));
    const std::uintptr_t end = std::uintptr_t(name) + std::strlen(name) + 1 + sizeof(void*);
    const std::uintptr_t top = (end + page - 1) & ~(page - 1);
    const std::uintptr_t size = std::uintptr_t(limit.rlim_cur) & ~(page - 1);
    return size < top ? top - size : 0;
}

// The lowest usable address of the calling thread's own stack (0 when unknown).
std::uintptr_t threadStackLimit()
{
    thread_local std::uintptr_t limit = [] {
        if (const std::uintptr_t main = mainThreadStackLimit()) return main;
        return qlThreadStackLimitReported();
    }();
    return limit;
}

// The lowest usable address of the fresh stack the thread runs on; 0 on its own stack.
thread_local std::uintptr_t t_freshLimit = 0;

// A stack mapped for one run, with an inaccessible guard page below it.
class FreshStack {
public:
    explicit FreshStack(std::size_t size)
    {
        const auto page = std::size_t(sysconf(_SC_PAGESIZE));
        m_guard = page;
        m_size = (size + page - 1) / page * page;
        void* p = mmap(nullptr, m_guard + m_size, PROT_READ | PROT_WRITE,
                       MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE | MAP_STACK, -1, 0);
        if (p == MAP_FAILED) return;
        if (mprotect(p, m_guard, PROT_NONE) != 0) {
            munmap(p, m_guard + m_size);
            return;
        }
        m_mapping = static_cast<char*>(p);
    }
    ~FreshStack()
    {
        if (m_mapping) munmap(m_mapping, m_guard + m_size);
    }
    FreshStack(const FreshStack&) = delete;
    FreshStack& operator=(const FreshStack&) = delete;

    bool valid() const { return m_mapping != nullptr; }
    char* bottom() const { return m_mapping + m_guard; }
    std::size_t size() const { return m_size; }

private:
    char* m_mapping = nullptr;
    std::size_t m_guard = 0;
    std::size_t m_size = 0;
};

struct Job {
    const std::function<void()>* work = nullptr;
    std::exception_ptr error;
    ucontext_t caller{};
    ucontext_t callee{};
#ifdef QL_ASAN
    void* callerFakeStack = nullptr;
    const void* callerBottom = nullptr;
    std::size_t callerSize = 0;
#endif
#ifdef QL_TSAN
    void* callerFiber = nullptr;
#endif
};

// The job of the fresh stack this thread is switching to (makecontext passes no pointer portably).
thread_local Job* t_starting = nullptr;

void runJob()
{
    Job* job = t_starting;
#ifdef QL_ASAN
    __sanitizer_finish_switch_fiber(nullptr, &job->callerBottom, &job->callerSize);
#endif
    try {
        (*job->work)();
    } catch (...) {
        job->error = std::current_exception();
    }
#ifdef QL_ASAN
    __sanitizer_start_switch_fiber(nullptr, job->callerBottom, job->callerSize);   // this stack ends
#endif
#ifdef QL_TSAN
    __tsan_switch_to_fiber(job->callerFiber, 0);
#endif
    setcontext(&job->caller);
}
} // namespace

std::uintptr_t qlThreadStackLimitReported()
{
    // On the main thread the thread library reads the process's memory map for it.
    pthread_attr_t attr;
    if (pthread_getattr_np(pthread_self(), &attr) != 0) return 0;
    void* base = nullptr;
    std::size_t size = 0;
    const bool known = pthread_attr_getstack(&attr, &base, &size) == 0;
    std::size_t guard = 0;
    pthread_attr_getguardsize(&attr, &guard);
    pthread_attr_destroy(&attr);
    return known ? std::uintptr_t(base) + guard : 0;
}

std::uintptr_t qlThreadStackLimit() { return threadStackLimit(); }

bool qlStackRunningLow(std::size_t reserve)
{
    const std::uintptr_t limit = t_freshLimit ? t_freshLimit : threadStackLimit();
    if (!limit) return false;
    const auto here = std::uintptr_t(__builtin_frame_address(0));
    return here < limit + reserve;
}

void qlRunOnFreshStack(const std::function<void()>& work, std::size_t size)
{
    // The same thread goes on on another stack: what work allocates comes from this thread's
    // heap, as it would without the switch.
    FreshStack stack(size);
    Job job;
    job.work = &work;
    if (!stack.valid() || getcontext(&job.callee) != 0) {
        work();
        return;
    }
    job.callee.uc_stack.ss_sp = stack.bottom();
    job.callee.uc_stack.ss_size = stack.size();
    job.callee.uc_link = nullptr;
    makecontext(&job.callee, runJob, 0);

    const std::uintptr_t outerLimit = t_freshLimit;
    t_freshLimit = std::uintptr_t(stack.bottom());
    t_starting = &job;
#ifdef QL_TSAN
    job.callerFiber = __tsan_get_current_fiber();
    void* fiber = __tsan_create_fiber(0);
    __tsan_switch_to_fiber(fiber, 0);
#endif
#ifdef QL_ASAN
    __sanitizer_start_switch_fiber(&job.callerFakeStack, stack.bottom(), stack.size());
#endif
    swapcontext(&job.caller, &job.callee);
#ifdef QL_ASAN
    __sanitizer_finish_switch_fiber(job.callerFakeStack, nullptr, nullptr);
#endif
#ifdef QL_TSAN
    __tsan_destroy_fiber(fiber);
#endif
    t_freshLimit = outerLimit;
    if (job.error) std::rethrow_exception(job.error);
}

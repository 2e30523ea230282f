#include "platform/util/QlStack.h"

#include <cstdint>
#include <exception>

#include <pthread.h>

namespace {
// The lowest usable address of the calling thread's stack (0 when unknown).
std::uintptr_t stackLimit()
{
    thread_local std::uintptr_t limit = [] {
        pthread_attr_t attr;
        if (pthread_getattr_np(pthread_self(), &attr) != 0) return std::uintptr_t(0);
        void* base = nullptr;
        std::size_t size = 0;
        const bool known = pthread_attr_getstack(&attr, &base, &size) == 0;
        std::size_t guard = 0;
        pthread_attr_getguardsize(&attr, &guard);
        pthread_attr_destroy(&attr);
        return known ? std::uintptr_t(base) + guard : std::uintptr_t(0);
    }();
    return limit;
}

struct Job {
    const std::function<void()>* work;
    std::exception_ptr error;
};

void* runJob(void* arg)
{
    auto* job = static_cast<Job*>(arg);
    try {
        (*job->work)();
    } catch (...) {
        job->error = std::current_exception();
    }
    return nullptr;
}
} // namespace

bool qlStackRunningLow(std::size_t reserve)
{
    const std::uintptr_t limit = stackLimit();
    if (!limit) return false;
    const auto here = std::uintptr_t(__builtin_frame_address(0));
    return here < limit + reserve;
}

void qlRunOnFreshStack(const std::function<void()>& work, std::size_t size)
{
    Job job{&work, nullptr};
    pthread_attr_t attr;
    pthread_t thread;
    bool started = false;
    if (pthread_attr_init(&attr) == 0) {
        started = pthread_attr_setstacksize(&attr, size) == 0 && pthread_create(&thread, &attr, runJob, &job) == 0;
        pthread_attr_destroy(&attr);
    }
    if (!started) {
        work();
        return;
    }
    pthread_join(thread, nullptr);
    if (job.error) std::rethrow_exception(job.error);
}

#pragma once
// Tasks of the whole-tree passes on a pool: each starts from the calling thread's active project
// and switches its own, while the tree is shared (ZVBuildClaims::Sharing).
#include <cstddef>
#include <exception>
#include <mutex>

#include "gemdi/engine/tree/ZVBuildClaims.h"
#include "platform/repository/IProject.h"
#include "platform/util/QlWorkPool.h"

namespace ZVPoolTasks {

// Runs task(i, worker) for i in [0, count) on the pool. The first error a task throws is thrown
// here once every task has ended.
template <typename Task>
void run(QlWorkPool& pool, std::size_t count, const Task& task)
{
    IProject* active = CurrentWorkspace::GetActiveProject();
    std::mutex errorMutex;
    std::exception_ptr error;
    {
        const ZVBuildClaims::Sharing sharing;
        for (std::size_t i = 0; i < count; ++i)
            pool.post([&task, &errorMutex, &error, i, active](unsigned worker) {
                const CurrentProject::ThreadActiveProject project(active);
                try {
                    task(i, worker);
                } catch (...) {
                    const std::lock_guard lock(errorMutex);
                    if (!error) error = std::current_exception();
                }
            });
        pool.wait();
    }
    if (error) std::rethrow_exception(error);
}

} // namespace ZVPoolTasks

#pragma once
// Tasks of the whole-tree passes on a pool: each starts from the calling thread's active project
// and switches its own, while the tree is shared (ZVBuildClaims::Sharing).
#include <cstddef>
#include <exception>
#include <mutex>
#include <optional>

#include "gemdi/engine/tree/ZVBuildClaims.h"
#include "platform/repository/IProject.h"
#include "platform/repository/IQLXZeltaVineProgressMeter.h"
#include "platform/util/QlWorkPool.h"

namespace ZVPoolTasks {

// Runs task(i, worker) for i in [0, count) on the pool. Once every task has ended, the error of
// the lowest i that threw is thrown here: the one a loop over the tasks in order would meet first.
// shareTree false: each task keeps to a subtree of its own, so nodes need not lock what they mark.
template <typename Task>
void run(QlWorkPool& pool, std::size_t count, const Task& task, bool shareTree = true)
{
    IProject* active = CurrentWorkspace::GetActiveProject();
    std::mutex errorMutex;
    std::exception_ptr error;
    std::size_t errorAt = count;
    {
        std::optional<ZVBuildClaims::Sharing> sharing;
        if (shareTree) sharing.emplace();
        for (std::size_t i = 0; i < count; ++i)
            pool.post([&task, &errorMutex, &error, &errorAt, i, active](unsigned worker) {
                const CurrentProject::ThreadActiveProject project(active);
                try {
                    task(i, worker);
                } catch (...) {
                    const std::lock_guard lock(errorMutex);
                    if (i < errorAt) {
                        error = std::current_exception();
                        errorAt = i;
                    }
                }
            });
        // The waiting thread keeps a progress meter of its own moving while the pool works.
        pool.wait([] { IQLXZeltaVineProgressMeter::tickDiff(0); });
    }
    if (error) std::rethrow_exception(error);
}

} // namespace ZVPoolTasks

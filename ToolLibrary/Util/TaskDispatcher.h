#pragma once

#include "ToolLibrary/Export.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <future>
#include <memory>

namespace Vorn::ToolLibraries {

/// Hands work that needs the user interface or an open document to the host's main thread.
class TOOLLIBRARY_EXPORT TaskDispatcher {
public:
    class TOOLLIBRARY_EXPORT ThreadExecutor {
    public:
        virtual void operator()(std::function<void()> task) const = 0;
        virtual ~ThreadExecutor() = default;
    };

    /// Runs a task in place on the main thread, so that the main thread never waits for itself; elsewhere queues it.
    class TOOLLIBRARY_EXPORT VornMainThreadExecutor : public ThreadExecutor {
    public:
        void operator()(std::function<void()> task) const override;
    };

    /// The future gives the task's result, or throws what the task threw.
    template <class F>
    static std::future<std::invoke_result_t<F>> runOnThread(F&& task, ThreadExecutor&& executor)
    {
        // Shared, because a std::function must be copyable.
        auto packaged = std::make_shared<std::packaged_task<std::invoke_result_t<F>()>>(std::forward<F>(task));
        auto future = packaged->get_future();
        ++pendingTaskCount;
        executor([packaged = std::move(packaged)] {
            (*packaged)();
            --pendingTaskCount;
        });
        return future;
    }

    /// How many dispatched tasks have not finished.
    static std::uint64_t numPendingTasks() { return pendingTaskCount; }

private:
    static std::atomic<std::uint64_t> pendingTaskCount;
};

/// Runs a task on the main thread and waits for its result.
template <class F>
std::invoke_result_t<F> onMainThread(F&& task)
{
    return TaskDispatcher::runOnThread(std::forward<F>(task), TaskDispatcher::VornMainThreadExecutor()).get();
}

} // namespace Vorn::ToolLibraries

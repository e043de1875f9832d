#pragma once

#include "ToolLibrary/Export.h"

#include <condition_variable>
#include <deque>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace Vorn::ToolLibraries {

/// Runs background tasks in the order of their start, on no more threads than the machine has cores.
///
/// Destroying the pool waits for all its tasks, so they may refer to whatever outlives it.
/// A task must not wait for another task of the same pool.
///
/// It is not a QThreadPool because ThreadSanitizer cannot see Qt's locks, and would take every task for a race.
class TOOLLIBRARY_EXPORT WorkerPool {
public:
    ~WorkerPool();

    template <class F>
    std::future<std::invoke_result_t<F>> run(F&& task)
    {
        auto packaged = std::make_shared<std::packaged_task<std::invoke_result_t<F>()>>(std::forward<F>(task));
        auto future = packaged->get_future();
        enqueue([packaged = std::move(packaged)] { (*packaged)(); });
        return future;
    }

    /// Waits until every task started so far has finished. The pool goes on taking tasks.
    void waitUntilIdle();

private:
    void enqueue(std::function<void()> task);

    /// Waits for a task; empty when the pool ends and none is left.
    std::function<void()> nextTask();

    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::condition_variable m_finished;
    std::deque<std::function<void()>> m_tasks;
    int m_running = 0;
    bool m_isEnding = false;
    std::vector<std::thread> m_threads;
};

} // namespace Vorn::ToolLibraries

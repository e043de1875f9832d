#pragma once

#include "ToolLibrary/Export.h"

#include <QThreadPool>

#include <future>
#include <memory>

namespace Vorn::ToolLibraries {

/// Runs background tasks in the order of their start, on no more threads than the machine has cores.
///
/// Destroying the pool waits for all its tasks, so they may refer to whatever outlives it.
/// A task must not wait for another task of the same pool.
class TOOLLIBRARY_EXPORT WorkerPool {
public:
    template <class F>
    std::future<std::invoke_result_t<F>> run(F&& task)
    {
        auto packaged = std::make_shared<std::packaged_task<std::invoke_result_t<F>()>>(std::forward<F>(task));
        auto future = packaged->get_future();
        m_threads.start([packaged = std::move(packaged)] { (*packaged)(); });
        return future;
    }

private:
    QThreadPool m_threads;
};

} // namespace Vorn::ToolLibraries

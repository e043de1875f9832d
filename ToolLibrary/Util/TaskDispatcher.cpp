/*
 * Defines the shared count of pending tasks and the executor that either calls a task directly or
 * passes it to the host.
 */
#include "ToolLibrary/Util/TaskDispatcher.h"

#include "Host/Application/VornApplication.h"

namespace Vorn::ToolLibraries {

std::atomic<std::uint64_t> TaskDispatcher::pendingTaskCount = 0;

void TaskDispatcher::VornMainThreadExecutor::operator()(std::function<void()> task) const
{
    if (Thread::isMainThread()) {
        task();
    } else {
        VornApplication::runOnMainThread(std::move(task));
    }
}

} // namespace Vorn::ToolLibraries

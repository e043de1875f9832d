/*
 * Checks how work crosses threads: a task sent to the main thread hands its result or exception
 * back to the caller, and a named task run by a worker logs its start and its end.
 */
#include "ToolLibrary/Util/TaskDispatcher.h"

#include "Host/Application/VornApplication.h"
#include "Host/Interface/Exception.h"
#include "Host/Platform/TaskInvoker.h"
#include "Tests/Support/Environment.h"
#include "Tests/Support/Errors.h"
#include "Tests/Support/Recorders.h"
#include "ToolLibrary/Util/WorkerPool.h"

namespace Vorn::Testing {

using namespace ToolLibraries;

TEST(TaskDispatcher, RunsATaskOnTheMainThreadAndBringsBackItsResultOrError)
{
    const auto dispatch = [] {
        EXPECT_TRUE(onMainThread(Thread::isMainThread));
        // The running task still counts as pending, so it sees itself.
        EXPECT_EQ(onMainThread(TaskDispatcher::numPendingTasks), 1U);
        EXPECT_ERROR(onMainThread([] { throw LibraryMissing("Gone"); }), LibraryMissing, "Gone");
    };
    // The same checks run from the test's own thread and then from one that is not the main
    // thread.
    dispatch();
    onAnotherThread([&] {
        EXPECT_FALSE(Thread::isMainThread());
        dispatch();
    });
    EXPECT_EQ(TaskDispatcher::numPendingTasks(), 0U);
}

TEST(TaskInvoker, LogsTheStartAndEndOfATaskAndPassesOnItsFailure)
{
    const LogLines log;
    WorkerPool workers;
    // Waiting with get() before the next task starts keeps the log lines in a fixed order.
    EXPECT_EQ(workers.run(Jb::TaskInvoker("Good", [] { return 7; })).get(), 7);
    EXPECT_THROW(workers.run(Jb::TaskInvoker("Bad", []() -> int { throw IOError("Full"); })).get(), IOError);
    EXPECT_THAT(log.entries(),
                testing::ElementsAre("3: Thread Good has been started", "3: Thread Good has been ended",
                                     "3: Thread Bad has been started", "1: Thread Bad ended with exception"));
}

} // namespace Vorn::Testing

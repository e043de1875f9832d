/*
 * Worker threads share one queue under m_mutex: enqueue() adds a task and, below the limit, a
 * thread, and each worker loops through nextTask() until the pool ends and the queue is empty.
 * m_changed wakes workers, m_finished wakes waitUntilIdle().
 */
#include "ToolLibrary/Util/WorkerPool.h"

#include <QThread>

#include <utility>

namespace Vorn::ToolLibraries {

WorkerPool::~WorkerPool()
{
    {
        const std::lock_guard lock(m_mutex);
        m_isEnding = true;
    }
    m_changed.notify_all();
    // The lock is released by now, since the workers need it to drain the queue and leave.
    for (std::thread& thread : m_threads) {
        thread.join();
    }
}

void WorkerPool::enqueue(std::function<void()> task)
{
    static const int s_maxThreads = QThread::idealThreadCount();

    const std::lock_guard lock(m_mutex);
    if (std::cmp_less(m_threads.size(), s_maxThreads)) {
        m_threads.emplace_back([this] {
            while (const std::function<void()> next = nextTask()) {
                next();
                {
                    const std::lock_guard lock(m_mutex);
                    --m_running;
                }
                m_finished.notify_all();
            }
        });
    }
    m_tasks.push_back(std::move(task));
    m_changed.notify_one();
}

std::function<void()> WorkerPool::nextTask()
{
    std::unique_lock lock(m_mutex);
    m_changed.wait(lock, [this] { return m_isEnding || !m_tasks.empty(); });
    if (m_tasks.empty()) {
        return nullptr;
    }
    // Taking the task and counting it under one lock keeps waitUntilIdle() from seeing the pool as
    // idle in between.
    std::function<void()> task = std::move(m_tasks.front());
    m_tasks.pop_front();
    ++m_running;
    return task;
}

void WorkerPool::waitUntilIdle()
{
    std::unique_lock lock(m_mutex);
    m_finished.wait(lock, [this] { return m_tasks.empty() && m_running == 0; });
}

} // namespace Vorn::ToolLibraries

#pragma once

#include "Host/Platform/AppLog.h"
#include "Host/Platform/OS.h"

#include <string>
#include <utility>

namespace Jb {

/// Logs a line in which "%1%" stands for the name of a task's thread.
HOST_EXPORT void logThreadEvent(AppLogInforTypes level, const char* format, const std::string& name);

/// Wraps a background task, so that it names its thread and logs its start, its end and its failure.
template <class F>
auto TaskInvoker(std::string name, F&& task)
{
    return [name = std::move(name), task = std::forward<F>(task)]() mutable {
        OS::platformThreadSetName(name);
        logThreadEvent(AppLogInforTypes::DETAIL, "Thread %1% has been started", name);
        try {
            auto result = task();
            logThreadEvent(AppLogInforTypes::DETAIL, "Thread %1% has been ended", name);
            return result;
        } catch (...) {
            logThreadEvent(AppLogInforTypes::FAILURE, "Thread %1% ended with exception", name);
            throw;
        }
    };
}

} // namespace Jb

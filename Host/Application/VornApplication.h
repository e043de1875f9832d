#pragma once

#include "Host/Export.h"
#include "Host/Platform/Setting.h"

#include <functional>
#include <string>

namespace Vorn {

class HOST_EXPORT Thread {
public:
    /// The main thread is the Qt application's. In a process without one, every thread counts as the main thread.
    static bool isMainThread();
};

/// The application around the tool library: its main thread and its folders.
class HOST_EXPORT VornApplication {
public:
    /// Queues a task for the event loop of the main thread.
    static void runOnMainThread(std::function<void()> task);

    /// The data installed with the application; empty until the application sets it.
    static Setting<std::wstring>& appDataFolder();
    static std::wstring getAppDataFolder() { return appDataFolder().get(); }

    /// The folder in which the application writes files of one kind, such as "Settings".
    static std::wstring getDefaultOutputFolder(const std::wstring& kind, bool create);

    /// Whether the application is streamed from a machine whose disk the user cannot reach.
    static Setting<bool>& appStreamMachine();
    static bool isAppStreamMachine() { return appStreamMachine().get(); }
};

} // namespace Vorn

/*
 * Tells whether code is on the Qt main thread and queues work for it, builds the output folder
 * paths, and owns two process-wide settings. Each setting is a function-local static, made on
 * first use.
 */
#include "Host/Application/VornApplication.h"

#include <QCoreApplication>
#include <QDir>
#include <QStandardPaths>
#include <QThread>

#include <mutex>

namespace Vorn {

bool Thread::isMainThread()
{
    const QCoreApplication* application = QCoreApplication::instance();
    return !application || application->thread() == QThread::currentThread();
}

void VornApplication::runOnMainThread(std::function<void()> task)
{
    // Qt's event queue orders the two threads too, but in a way that ThreadSanitizer cannot see.
    static std::mutex s_handOver;
    const auto awaitHandOver = [] { const std::lock_guard lock(s_handOver); };

    // Held until the event is queued. The task locks the same mutex before it runs, so it sees
    // what the posting thread wrote beforehand. The queued connection keeps the task out of this
    // call even on the main thread, where it would otherwise lock twice.
    const std::lock_guard lock(s_handOver);
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [awaitHandOver, task = std::move(task)] {
            awaitHandOver();
            task();
        },
        Qt::QueuedConnection);
}

Setting<std::wstring>& VornApplication::appDataFolder()
{
    static Setting<std::wstring> s_folder;
    return s_folder;
}

std::wstring VornApplication::getDefaultOutputFolder(const std::wstring& kind, bool create)
{
    const QDir root(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation));
    const QString folder = root.filePath(QString::fromStdWString(kind));
    if (create) {
        root.mkpath(folder);
    }
    return folder.toStdWString();
}

Setting<bool>& VornApplication::appStreamMachine()
{
    static Setting<bool> s_isStreamed;
    return s_isStreamed;
}

} // namespace Vorn

#include "Host/Application/VornApplication.h"

#include <QCoreApplication>
#include <QDir>
#include <QStandardPaths>
#include <QThread>

namespace Vorn {

bool Thread::isMainThread()
{
    const QCoreApplication* application = QCoreApplication::instance();
    return !application || application->thread() == QThread::currentThread();
}

void VornApplication::runOnMainThread(std::function<void()> task)
{
    QMetaObject::invokeMethod(QCoreApplication::instance(), std::move(task), Qt::QueuedConnection);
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

/*
 * Hands log lines to the installed sink, wide ones after conversion to UTF-8.
 */
#include "Host/Platform/AppLog.h"

#include <QString>

namespace Jb {

Vorn::Setting<AppLogMgr::Sink>& AppLogMgr::sink()
{
    static Vorn::Setting<Sink> s_sink;
    return s_sink;
}

void AppLogMgr::appLog(AppLogInforTypes level, const std::string& line)
{
    // The local copy stays callable even if the sink is replaced meanwhile.
    if (const Sink write = sink().get()) {
        write(level, line);
    }
}

void AppLogMgr::appLog(AppLogInforTypes level, const std::wstring& line)
{
    appLog(level, QString::fromStdWString(line).toStdString());
}

} // namespace Jb

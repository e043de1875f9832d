#include "Host/Platform/TaskInvoker.h"

#include <boost/format.hpp>

#include <mutex>

namespace Jb {

void logThreadEvent(AppLogInforTypes level, const char* format, const std::string& name)
{
    // Parsing a format fills a cache inside the shared locale, which the standard library does not guard.
    static std::mutex s_mutex;
    std::unique_lock lock(s_mutex);
    const std::string line = (boost::format(format) % name).str();
    lock.unlock();
    AppLogMgr::appLog(level, line);
}

} // namespace Jb

#include "Host/Platform/TaskInvoker.h"

#include <boost/format.hpp>

namespace Jb {

void logThreadEvent(AppLogInforTypes level, const char* format, const std::string& name)
{
    AppLogMgr::appLog(level, (boost::format(format) % name).str());
}

} // namespace Jb

#include "Host/Platform/OS.h"

#include <QStandardPaths>

#ifdef Q_OS_LINUX
#include <sys/prctl.h>
#endif

namespace Jb::OS {

boost::filesystem::path platformGetUserDataDirectory()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation).toStdString();
}

void platformThreadSetName([[maybe_unused]] const std::string& name)
{
    // Qt names a thread only as it starts it.
#ifdef Q_OS_LINUX
    prctl(PR_SET_NAME, name.c_str());
#endif
}

} // namespace Jb::OS

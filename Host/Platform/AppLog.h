#pragma once

#include "Host/Export.h"
#include "Host/Platform/Setting.h"

#include <functional>
#include <string>

namespace Jb {

enum class AppLogInforTypes {
    FAILURE = 1,
    DETAIL = 3
};

/// The application log. Lines are dropped until the application installs a sink.
class HOST_EXPORT AppLogMgr {
public:
    /// Takes UTF-8 lines on the thread that logs them, so from several threads at once.
    using Sink = std::function<void(AppLogInforTypes level, const std::string& line)>;
    static Vorn::Setting<Sink>& sink();

    static void appLog(AppLogInforTypes level, const std::string& line);
    static void appLog(AppLogInforTypes level, const std::wstring& line);
};

} // namespace Jb

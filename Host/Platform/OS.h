#pragma once

#include "Host/Export.h"

#include <boost/filesystem/path.hpp>

#include <string>

namespace Jb::OS {

/// Where applications keep the user's data, in UTF-8: $XDG_DATA_HOME on Linux.
HOST_EXPORT boost::filesystem::path platformGetUserDataDirectory();

/// Names the calling thread for debuggers and crash reports.
HOST_EXPORT void platformThreadSetName(const std::string& name);

} // namespace Jb::OS

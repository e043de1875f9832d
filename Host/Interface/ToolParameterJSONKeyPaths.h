#pragma once

#include "Host/Export.h"

#include <map>
#include <string_view>
#include <vector>

namespace Vorn::ToolLibraries {

/// Where a tool object stores each parameter.
struct HOST_EXPORT ToolParameterJSONKeyPaths {
    /// Member names, from the top of the tool object down.
    using Path = std::vector<std::string_view>;

    /// By parameter name, the paths to try in order.
    using Map = std::map<std::string_view, std::vector<Path>>;

    static const Map& get();
};

} // namespace Vorn::ToolLibraries

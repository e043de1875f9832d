#pragma once

#include "Host/Export.h"
#include "Host/Utils/LocaleRegistry.h"

#include <string_view>

namespace Vorn {

/// How an operation cuts.
class HOST_EXPORT OperationStrategy {
public:
    enum Type {
        FACE,
        CONTOUR,
        POCKET,
        DRILL,
        TURNING_PROFILE,
        /// A finished toolpath, made by another strategy.
        TOOLPATH,
        /// A change to the toolpaths of the operations below it.
        TOOLPATH_EDIT
    };

    static bool isToolpathStrategy(Type type) { return type == TOOLPATH; }

    /// The name that files and scripts use.
    static std::string_view getStrategyANSIName(Type type);
    static LocalizedMessage getStrategyTitleMessage(Type type);
};

} // namespace Vorn

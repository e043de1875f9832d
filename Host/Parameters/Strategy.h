#pragma once

#include "Host/Export.h"
#include "Host/Utils/LocaleRegistry.h"

#include <string_view>
#include <vector>

namespace Vorn {

/// How an operation cuts or, for a tool, which set of parameters it has.
class HOST_EXPORT Strategy {
public:
    enum Type : int {
        INVALID = -1,
        FACE,
        CONTOUR,
        POCKET,
        DRILL,
        TURNING_PROFILE,
        /// A finished toolpath, made by another strategy.
        TOOLPATH,
        /// A change to the toolpaths of the operations below it.
        TOOLPATH_EDIT,
        /// A tool change, which has no parameters besides the shared ones.
        TOOL_CHANGE = 97,
        /// Every tool that is not a turning tool, holders and tool blocks included.
        TOOL_MILLING = 198,
        /// What all tools share.
        TOOL_COMMON = 207,
        TOOL_TURNING = 212
    };

    static std::vector<Type> getToolStrategies() { return {TOOL_COMMON, TOOL_MILLING, TOOL_TURNING, TOOL_CHANGE}; }
    static bool isToolpathStrategy(Type type) { return type == TOOLPATH; }

    /// Of an operation's strategy: the name that files and scripts use, and the one that the user sees.
    static std::string_view getStrategyANSIName(Type type);
    static LocalizedMessage getStrategyTitleMessage(Type type);
};

} // namespace Vorn

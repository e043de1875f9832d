#pragma once

#include <vector>

namespace Vorn {

/// Selects a set of parameters.
class Strategy {
public:
    enum Type : int {
        INVALID = -1,
        /// A tool change, which has no parameters besides the shared ones.
        TOOL_CHANGE = 97,
        /// Every tool that is not a turning tool, holders and tool blocks included.
        TOOL_MILLING = 198,
        /// What all tools share.
        TOOL_COMMON = 207,
        TOOL_TURNING = 212
    };

    static std::vector<Type> getToolStrategies() { return {TOOL_COMMON, TOOL_MILLING, TOOL_TURNING, TOOL_CHANGE}; }
};

} // namespace Vorn

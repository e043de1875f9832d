/*
 * Looks up the script name and the translatable title of an operation strategy in one table.
 */
#include "Host/Parameters/Strategy.h"

#include <array>

namespace Vorn {

namespace {

struct Names {
    std::string_view name;
    std::string_view title;
};

/// In the order of Strategy::Type.
constexpr std::array NAMES{
    Names{"face", "Face"},
    Names{"contour", "Contour"},
    Names{"pocket", "Pocket"},
    Names{"drill", "Drill"},
    Names{"turning_profile", "Turning Profile"},
    Names{"toolpath", "Toolpath"},
    Names{"toolpath_edit", "Toolpath Edit"},
};

} // namespace

std::string_view Strategy::getStrategyANSIName(Type type)
{
    // The enum value is the index: DRILL (3) gives "drill". INVALID and the tool strategies lie
    // outside the table, so `at` throws.
    return NAMES.at(type).name;
}

LocalizedMessage Strategy::getStrategyTitleMessage(Type type)
{
    return localizable(NAMES.at(type).title);
}

} // namespace Vorn

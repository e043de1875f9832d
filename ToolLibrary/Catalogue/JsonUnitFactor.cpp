/*
 * Picks the factor by the row's parameter name alone: a metric 120 becomes 120,000.
 */
#include "ToolLibrary/Catalogue/JsonUnitFactor.h"

#include <string_view>

namespace Vorn::Tools {

double jsonUnitFactor(const ToolLibraryParameter& row, bool metric)
{
    constexpr double MILLIMETERS_PER_METER = 1000.0;
    constexpr double INCHES_PER_FOOT = 12.0;

    // The view compares characters; two bare pointers would compare addresses.
    if (std::wstring_view(row.parameterName) != L"tool_surfaceSpeed") {
        return 1.0;
    }
    return metric ? MILLIMETERS_PER_METER : INCHES_PER_FOOT;
}

} // namespace Vorn::Tools

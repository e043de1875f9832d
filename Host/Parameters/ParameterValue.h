#pragma once

#include <cmath>
#include <cstdint>
#include <map>
#include <string>
#include <variant>

namespace Vorn {

/// No value, a boolean, a number (integers too), or a text (the values of enumerations too).
using ParameterValue = std::variant<std::monostate, bool, double, std::wstring>;

/// A boolean counts as 0 or 1; a text and no value as 0.
inline double toNumber(const ParameterValue& value)
{
    if (const auto* number = std::get_if<double>(&value)) {
        return *number;
    }
    return value == ParameterValue(true) ? 1 : 0;
}

/// The nearest integer. An unsigned 32-bit value keeps its bits, and what fits no 32 bits gives 0.
inline int toInteger(const ParameterValue& value)
{
    const double number = toNumber(value);
    return std::abs(number) <= UINT32_MAX ? static_cast<int>(std::llround(number)) : 0;
}

/// Values by parameter number (`VornParameters::getParamName`).
using ParameterValues = std::map<int, ParameterValue>;

/// Expression texts by parameter name.
using ParameterExpressions = std::map<std::wstring, std::wstring>;

} // namespace Vorn

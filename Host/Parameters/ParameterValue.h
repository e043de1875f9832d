#pragma once

#include <map>
#include <string>
#include <variant>

namespace Vorn {

/// No value, a boolean, a number (integers too), or a text (the values of enumerations too).
using ParameterValue = std::variant<std::monostate, bool, double, std::wstring>;

/// Values by parameter number (`VornParameters::getParamName`).
using ParameterValues = std::map<int, ParameterValue>;

/// Expression texts by parameter name.
using ParameterExpressions = std::map<std::wstring, std::wstring>;

} // namespace Vorn

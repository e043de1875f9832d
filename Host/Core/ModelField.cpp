/*
 * Converts, filters and compares parameter values by the unit that the parameter table assigns to
 * each. modelUnit() finds that unit, and the conversion and the expression filter build on it.
 */
#include "Host/Core/ModelField.h"

#include "Host/Utils/Numbers.h"

#include <algorithm>

namespace Vorn {

Units::Unit modelUnit(int number, NCUnit::Unit unit)
{
    return ParameterTable::Parameter::getDefaultKindUnit(VornParameters::getAnyDefinition(number).kind,
                                                         unit == NCUnit::MILLIMETERS);
}

ParameterValues convertedValues(ParameterValues values, NCUnit::Unit from, NCUnit::Unit to)
{
    for (auto& [number, value] : values) {
        // Flags, texts and unset values have no unit and stay as they are.
        if (auto* quantity = std::get_if<double>(&value)) {
            *quantity = Units::convert(*quantity, modelUnit(number, from), modelUnit(number, to));
        }
    }
    return values;
}

ParameterExpressions unitFreeExpressions(ParameterExpressions expressions)
{
    std::erase_if(expressions, [](const auto& entry) {
        const std::optional<int> number = VornParameters::getParamNumber(entry.first);
        // Millimeters serve only to ask whether the parameter has a unit at all. Names without a
        // parameter number are kept.
        return entry.first == L"tool_unit" || (number && modelUnit(*number, NCUnit::MILLIMETERS) != Units::NONE);
    });
    return expressions;
}

bool areSameValues(const ParameterValues& a, const ParameterValues& b)
{
    // Pairs entries by position, so both sides need the same parameters. Only two numbers may
    // differ slightly; other pairs must match exactly.
    return std::ranges::equal(a, b, [](const auto& left, const auto& right) {
        const auto* leftNumber = std::get_if<double>(&left.second);
        const auto* rightNumber = std::get_if<double>(&right.second);
        return leftNumber && rightNumber ? left.first == right.first && nearlyEqual(*leftNumber, *rightNumber)
                                         : left == right;
    });
}

} // namespace Vorn

/*
 * Converts units to and from their texts, and lengths between units by way of Units.
 */
#include "Host/NC/NCUnit.h"

#include "Host/NC/EnumTexts.h"
#include "Host/NC/Units.h"

namespace Vorn {

std::wstring NCUnit::getUnitAsString(Unit unit)
{
    return enumToWideText(unit);
}

Validified<NCUnit::Unit> NCUnit::getAsUnit(std::wstring_view text)
{
    return validifiedEnum<Unit>(text);
}

double NCUnit::getUnitConversionFactor(Unit from, Unit to)
{
    // The factor is simply what a length of 1 becomes.
    return convert(1, from, to);
}

double NCUnit::convert(double length, Unit from, Unit to)
{
    // Any value other than MILLIMETERS counts as inches.
    const auto lengthUnit = [](Unit unit) { return unit == MILLIMETERS ? Units::MILLIMETERS : Units::INCHES; };
    return Units::convert(length, lengthUnit(from), lengthUnit(to));
}

} // namespace Vorn

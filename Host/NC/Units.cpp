/*
 * Converts lengths and feeds through one table of unit sizes. A unit without a row, such as NONE,
 * converts to nothing else and has an empty symbol.
 */
#include "Host/NC/Units.h"

#include <algorithm>

namespace Vorn {

namespace {

struct UnitRow {
    Units::Unit unit;
    const wchar_t* symbol;
    bool perMinute;
    /// In tenths of a millimetre, which makes every size and every ratio within a measuring system a whole number.
    double size;
};

constexpr UnitRow UNITS[] = {
    {Units::MILLIMETERS, L"mm", false, 10},
    {Units::INCHES, L"in", false, 254},
    {Units::MILLIMETERS_PER_MINUTE, L"mm/min", true, 10},
    {Units::INCHES_PER_MINUTE, L"in/min", true, 254},
    {Units::METERS_PER_MINUTE, L"m/min", true, 10000},
    {Units::FEET_PER_MINUTE, L"ft/min", true, 3048},
};

const UnitRow* findUnit(Units::Unit unit)
{
    const auto found = std::ranges::find(UNITS, unit, &UnitRow::unit);
    return found != std::end(UNITS) ? found : nullptr;
}

} // namespace

double Units::getUnitConversionFactorNoThrow(Unit from, Unit to)
{
    return convert(1, from, to);
}

double Units::convert(double value, Unit from, Unit to)
{
    const UnitRow* source = findUnit(from);
    const UnitRow* target = findUnit(to);
    // A length and a feed never mix: converting millimetres to inches per minute returns the value
    // as it came.
    if (!source || !target || source->perMinute != target->perMinute) {
        return value;
    }
    // The larger size is the dividend, so the ratio is at least 1. For 25.4 mm to inches, 254 / 10
    // gives 25.4, and 25.4 / 25.4 is exactly 1.
    return source->size > target->size ? value * (source->size / target->size) : value / (target->size / source->size);
}

std::wstring Units::getSymbol(Unit unit)
{
    const UnitRow* row = findUnit(unit);
    return row ? row->symbol : L"";
}

} // namespace Vorn

#pragma once

#include "Host/Export.h"

#include <string>

namespace Vorn {

/// The units of single values. Angles, speeds of rotation and process values have the unit NONE: they are the same
/// in both measuring systems.
class HOST_EXPORT Units {
public:
    enum Unit {
        UNKNOWN = -2,
        NONE = -1,
        MILLIMETERS_PER_MINUTE = 6,
        INCHES_PER_MINUTE = 8,
        METERS_PER_MINUTE = 12,
        FEET_PER_MINUTE = 14,
        MILLIMETERS = 16,
        INCHES = 21
    };

    /// The factor is 1 between units that do not measure the same thing.
    static double getUnitConversionFactorNoThrow(Unit from, Unit to);
    /// Closer than a product with the factor: 25.4 mm are exactly 1 in.
    static double convert(double value, Unit from, Unit to);
    /// "mm", "ft/min" and so on; empty for NONE and UNKNOWN.
    static std::wstring getSymbol(Unit unit);
};

} // namespace Vorn

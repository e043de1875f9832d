#pragma once

#include "Host/Export.h"
#include "util/utility/Validified.h"

#include <string>
#include <string_view>

namespace Vorn {

/// The measuring system of a tool: all its lengths and feeds are in this unit.
class HOST_EXPORT NCUnit {
public:
    enum Unit {
        INCHES = 0,
        MILLIMETERS = 1
    };

    /// "inches" or "millimeters".
    static std::wstring getUnitAsString(Unit unit);
    static Validified<Unit> getAsUnit(std::wstring_view text);
    static double getUnitConversionFactor(Unit from, Unit to);
    static double convert(double length, Unit from, Unit to);
};

} // namespace Vorn

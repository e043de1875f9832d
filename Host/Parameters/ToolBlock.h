/*
 * Lists the turret connections and nominal sizes offered for a tool block and declares how they
 * become texts. Both tables are compile-time constants, whose elements can be passed straight to
 * the conversion overloads.
 */
#pragma once

#include "Host/Export.h"
#include "Host/NC/ToolGeometry.h"
#include "Host/Parameters/ParameterEnum.h"

#include <array>
#include <string>
#include <string_view>

namespace Vorn {

/// The standard values that the form offers for a tool block.
class HOST_EXPORT ToolBlock {
public:
    enum TurretConnectionType {
        CONNECTION_VDI,
        CONNECTION_BMT,
        CONNECTION_BOLT_ON,
        CONNECTION_POLYGON,
        // The same number that counting on from CONNECTION_POLYGON (3) would give.
        CONNECTION_CUSTOM = 4
    };

    // `name` is only a view, so its text must outlive the Size, as the literals in s_sizes do.
    struct Size {
        std::wstring_view name;
        int nominalSize;
    };

    // A new connection type has to be added here as well, since the list is not derived from the
    // enumeration.
    static constexpr std::array s_turretConnectionTypes{CONNECTION_VDI, CONNECTION_BMT, CONNECTION_BOLT_ON,
                                                        CONNECTION_POLYGON, CONNECTION_CUSTOM};
    // Custom has no size of its own and carries 0. The 12 must follow the number of rows: with too
    // few rows, empty entries would fill the rest.
    static constexpr std::array<Size, 12> s_sizes{{{L"16", 16},
                                                   {L"20", 20},
                                                   {L"25", 25},
                                                   {L"30", 30},
                                                   {L"40", 40},
                                                   {L"45", 45},
                                                   {L"50", 50},
                                                   {L"55", 55},
                                                   {L"60", 60},
                                                   {L"65", 65},
                                                   {L"75", 75},
                                                   {L"Custom", 0}}};

    static std::wstring getAsString(ToolGeometry::OrientationType orientation);
    /// The nominal size in digits.
    static std::wstring getAsString(const Size& size);
    static ParameterEnumDynamicDescription getAsEnumValue(const Size& size);
    static ParameterEnumDynamicDescription getAsEnumValue(TurretConnectionType type);
};

} // namespace Vorn

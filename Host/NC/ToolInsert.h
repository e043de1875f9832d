#pragma once

#include "Host/Export.h"
#include "Host/NC/ToolGeometry.h"
#include "Host/Utils/LocaleRegistry.h"

#include <span>
#include <string>

namespace Vorn {

/// The standard values of indexable turning inserts, with the codes that make up their ISO 1832 and inch designations
/// (CNMG120408, CNMG432). The tables never change, and any thread may read them.
class HOST_EXPORT ToolInsert {
public:
    /// The code of a dimension that has no standard value.
    static constexpr const wchar_t* UNKNOWN_CODE = L"?";

    struct CrossSection {
        std::wstring code;
        LocalizedMessage title;
    };

    struct ReliefAngle {
        std::wstring code;
        double angle; ///< In degrees.
    };

    struct Size {
        bool metric;
        std::wstring insertTypes; ///< The letters of the shapes that have this code; empty for every shape.
        std::wstring code;
        double size; ///< The inscribed circle, in millimetres when metric and in inches otherwise.
    };

    struct Thickness {
        std::wstring inchCode; ///< Empty for a thickness that only metric inserts have.
        std::wstring metricCode;
        double inches;
    };

    struct CornerRadius {
        std::wstring metricCode;
        std::wstring inchCode;
        double millimeters;
        double inches;
    };

    static std::span<const CrossSection> crossSections();
    static std::span<const char> tolerances();
    static std::span<const ReliefAngle> reliefAngles();
    static std::span<const Size> insertSizes();
    static std::span<const Thickness> thicknesses();
    static std::span<const CornerRadius> cornerRadiuses();

    /// "O", the letter for other angles, when the angle is not a standard one.
    static std::wstring getReliefAngleChar(double angle);

    /// These take a length in millimetres when `metric` and in inches otherwise. A standard value matches within
    /// `tolerance`, also in the rounded form that catalogues print (4.76 for 4.7625 mm). When none matches, the codes
    /// of the result are `UNKNOWN_CODE`.
    static const Size& getClosestSize(double size, double tolerance, ToolGeometry::InsertType type, bool metric);
    static const Thickness& getClosestThickness(double thickness, double tolerance, bool metric);
    static const CornerRadius& getClosestCornerRadius(double radius, double tolerance, ToolGeometry::InsertType type,
                                                      bool metric);
};

} // namespace Vorn

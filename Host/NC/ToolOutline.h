#pragma once

#include "Host/Utils/Vector.h"

#include <vector>

namespace Vorn {

/// One step of a shaft's or holder's outline, away from the tip: go on for the offset and end at the diameter.
/// An offset of 0 is a jump of the diameter.
class ToolSection {
public:
    ToolSection(double offset, double diameter) : m_offset(offset), m_diameter(diameter) {}

    double getOffset() const { return m_offset; }
    double getDiameter() const { return m_diameter; }

    bool operator==(const ToolSection&) const = default;

private:
    double m_offset;
    double m_diameter;
};

/// One frustum of an outline.
struct ToolSegment {
    ToolSegment(double height, double lowerDiameter, double upperDiameter)
        : height(height), lowerDiameter(lowerDiameter), upperDiameter(upperDiameter)
    {
    }

    double height;
    double lowerDiameter;
    double upperDiameter;

    bool operator==(const ToolSegment&) const = default;
};

/// A line to the end point, or an arc around the centre to it. x is the radius and y the height above the tip.
struct ToolProfileEntity {
    bool arc = false;
    Vector2D end;
    Vector2D center;
    bool ccw = true;

    bool operator==(const ToolProfileEntity&) const = default;
};

/// The free cutter profile of a form mill.
using ToolProfile = std::vector<ToolProfileEntity>;

} // namespace Vorn

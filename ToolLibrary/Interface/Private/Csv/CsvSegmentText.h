#pragma once

#include "Host/NC/ToolOutline.h"

#include <optional>
#include <string>
#include <vector>

namespace Vorn::ToolLibraries {

/// The outline of a shaft or holder in one cell, as height, upper and lower diameter of each segment:
/// "H10.000000 U6.000000 L6.000000; H20.000000 U8.000000 L6.000000". The empty text has no segments.
class CsvSegmentText {
public:
    static std::string format(const std::vector<ToolSegment>& segments);

    /// Nothing when any of the segments does not read; a shortened outline would hide a collision.
    static std::optional<std::vector<ToolSegment>> parse(const std::string& text);
};

} // namespace Vorn::ToolLibraries

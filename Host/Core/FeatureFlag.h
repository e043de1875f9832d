#pragma once

#include "Host/Export.h"
#include "Host/Platform/Setting.h"

#include <optional>
#include <string_view>

namespace Vorn {

/// The application's named feature switches. A feature is on unless it is switched off.
class HOST_EXPORT FeatureFlag {
public:
    static constexpr std::string_view GTC_IMPORT = "tool-gtc-import";
    static constexpr std::string_view P21_IMPORT = "tool-p21-import";
    static constexpr std::string_view TOOL_3D_GEOMETRY = "tool-3D-geometry";
    static constexpr std::string_view GEOMETRY_REFACTORING = "tool-library-v4-geometry-refactoring";
    static constexpr std::string_view ADDITIVE_DED = "additive-tech-ded";

    /// The switch of a feature; it holds no value until someone sets it.
    static Setting<std::optional<bool>>& setting(std::string_view name);

    static bool enabled(std::string_view name, bool byDefault = true);
};

class HOST_EXPORT FeatureFlagCheck {
public:
    /// Whether the application offers directed energy deposition.
    static bool isAdditiveTechDED() { return FeatureFlag::enabled(FeatureFlag::ADDITIVE_DED); }
};

} // namespace Vorn

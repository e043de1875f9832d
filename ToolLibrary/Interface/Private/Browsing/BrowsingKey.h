#pragma once

#include <optional>
#include <string_view>

/// The names by which filter and sort descriptions address the values of a tool.
namespace Vorn::ToolLibraries::BrowsingKey {

inline constexpr std::string_view NAME = "components.info.name";
inline constexpr std::string_view TYPE = "components.indexedProperties.tool_type";
inline constexpr std::string_view UNIT = "components.indexedProperties.tool_unit";

/// Stands before the name of a parameter.
inline constexpr std::string_view PARAMETER_PREFIX = "components.indexedProperties.";
/// After the name of a parameter, asks for its value in millimetres.
inline constexpr std::string_view MILLIMETERS_SUFFIX = ".normValue";

/// What follows the prefix; none for a key that names no parameter.
constexpr std::optional<std::string_view> parameterOf(std::string_view key)
{
    return key.starts_with(PARAMETER_PREFIX) ? std::optional(key.substr(PARAMETER_PREFIX.size())) : std::nullopt;
}

} // namespace Vorn::ToolLibraries::BrowsingKey

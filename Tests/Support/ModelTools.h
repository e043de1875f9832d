#pragma once

#include "Host/Core/ToolSpecification.h"
#include "Host/Parameters/ParameterTable.h"

#include <string>

namespace Vorn::Testing {

/// A table of the type's strategy with these expressions set, by parameter name.
inline ParameterTable tableOf(ToolGeometry::Type type, const ParameterExpressions& expressions = {}, bool metric = true)
{
    ParameterTable table(ToolSpecification::getStrategyType(type), metric);
    table.getParameter(L"tool_type")->set(ToolSpecification::getToolTypeAsWideString(type));
    for (const auto& [name, expression] : expressions) {
        table.setParameterExpression(name, expression);
    }
    return table;
}

/// The tool of such a table, with one preset of its current values where the type takes presets.
inline ToolSpecification toolOf(ToolGeometry::Type type, const ParameterExpressions& expressions = {},
                                bool metric = true)
{
    ToolSpecification tool;
    tool.syncFromParameters(tableOf(type, expressions, metric), false);
    const ToolFeedsAndSpeedsPresetId id(L"0a1b2c3d-0000-4000-8000-000000000001");
    if (auto preset = ToolFeedsAndSpeedsPreset::fromCurrentValues({id, L"Steel", L""}, tool)) {
        tool.addPreset(std::move(preset));
    }
    return tool;
}

} // namespace Vorn::Testing

#include "ToolLibrary/Conversion/ToolLibraryP21Converter.h"

#include "Host/Core/ToolError.h"
#include "Host/Core/ToolSpecification.h"
#include "Host/Parameters/ParameterTable.h"
#include "Host/Parameters/VornParameters.h"
#include "ToolLibrary/Conversion/ToolFormatConverter.h"
#include "ToolLibrary/Interface/Private/JsonManipulation/JsonConvert.h"

namespace Vorn::Tools {

namespace {

/// A value that is in error is taken away again; one with a warning stays.
ToolErrors applyErrors(const VornParameterConversionResult& values, ParameterTable& table)
{
    ToolErrors errors;
    for (const auto& [name, error] : values.getErrorMap()) {
        if (error->isError() && table.hasParameter(name)) {
            table.setParameterExpression(name, L"");
        }
        errors.push_back(error);
    }
    return errors;
}

QVariantMap inUnit(const QVariantMap& map, NCUnit::Unit unit)
{
    ToolSpecification tool;
    ToolFormatConverter::convert(map, tool, std::nullopt);
    tool.convertToUnit(unit);
    return ToolFormatConverter::convert(tool);
}

} // namespace

std::unique_ptr<ToolLibraries::Tool>
ToolLibraryP21Converter::createToolFromParameterValues(VornParameterConversionResult& values,
                                                       std::optional<NCUnit::Unit> unit)
{
    if (!values.hasParameter(L"tool_unit")) {
        values.setParameterValue(L"tool_unit", L"millimeters");
    }
    const bool metric = values.getParameterValue(L"tool_unit") != L"inches";
    const std::wstring typeText = values.getParameterValue(L"tool_type").value_or(L"unspecified");

    ParameterTable table;
    VornParameters::initOperationParameters(
        table, ToolSpecification::getStrategyType(ToolGeometry::getToolTypeFromString(typeText)), metric);
    table.setParameterExpression(L"tool_type", ParameterTable::getStringAsExpression(typeText));
    values.writeTo(table);
    const ToolErrors errors = applyErrors(values, table);

    QVariantMap map = ToolFormatConverter::convert(SafePointer(&table), metric);
    ToolErrorConverter::convertErrors(errors, map);
    if (unit && (*unit == NCUnit::MILLIMETERS) != metric) {
        map = inUnit(map, *unit);
    }
    return ToolLibraries::Tool::fromJson(ToolLibraries::JsonConvert::fromQVariantMap(map));
}

} // namespace Vorn::Tools

/*
 * Checks how values given as named texts, together with their errors, become a tool. The helpers
 * fill a conversion result, let the converter build the tool from it and parse the tool's JSON,
 * which the expectations then read. Errors have to be set before the conversion, as they decide
 * which values reach the tool.
 */
#include "ToolLibrary/Conversion/ToolLibraryP21Converter.h"

#include "Tests/Support/Json.h"

#include <gtest/gtest.h>

#include <map>

namespace Vorn::Testing {
namespace {

VornParameterConversionResult valuesOf(const std::map<std::wstring, std::wstring>& parameters)
{
    VornParameterConversionResult values;
    for (const auto& [name, text] : parameters) {
        values.setParameterValue(name, text);
    }
    return values;
}

// Takes the values by reference because the converter may fill them in: without a unit, tool_unit
// reads millimeters afterwards.
QVariantMap toolOf(VornParameterConversionResult& values, std::optional<NCUnit::Unit> unit = std::nullopt)
{
    return jsonMap(Tools::ToolLibraryP21Converter::createToolFromParameterValues(values, unit)->toJson());
}

TEST(ToolLibraryP21Converter, TextsArriveUnchangedAndAreNeverEvaluated)
{
    for (const QString text : {"Miller's best", "' + tool_type + '", "ends in \\", "two\nlines", "Ø 6 ®"}) {
        auto values = valuesOf({{L"tool_type", L"drill"}, {L"tool_description", text.toStdWString()}});
        EXPECT_EQ(toolOf(values)["description"].toString(), text);
    }
}

TEST(ToolLibraryP21Converter, WithoutUnitAndTypeAToolIsMetricAndUnspecified)
{
    auto values = valuesOf({{L"no_such_parameter", L"1"}});

    const QVariantMap tool = toolOf(values);

    EXPECT_EQ(tool["unit"], "millimeters");
    EXPECT_EQ(tool["type"], "unspecified");
    EXPECT_EQ(values.getParameterValue(L"tool_unit"), L"millimeters");
}

TEST(ToolLibraryP21Converter, AnErrorTakesTheValueAwayAndAWarningLeavesIt)
{
    auto values = valuesOf({{L"tool_type", L"drill"}, {L"tool_diameter", L"6.8"}, {L"tool_tipAngle", L"140"}});
    values.setError(ToolError(ErrorCode::PARAMETER_ERROR, L"tool_tipAngle"));
    values.setError(ToolError(ErrorCode::IMPORTED_VALUE_ASSUMED, L"tool_diameter"));

    const QVariantMap tool = toolOf(values);

    EXPECT_EQ(tool["geometry"].toMap()["DC"].toDouble(), 6.8);
    // The error on the tip angle drops its 140; a SIG that is missing and one that is zero both
    // read as 0 here.
    EXPECT_EQ(tool["geometry"].toMap()["SIG"].toDouble(), 0);
    ASSERT_EQ(tool["errors"].toList().size(), 2);
    // The warning was set last yet stands first, so the list does not keep the order of the
    // setError calls.
    EXPECT_EQ(ToolErrorFactory::make(tool["errors"].toList()[0].toMap())->parameter(), L"tool_diameter");
}

TEST(ToolLibraryP21Converter, ConvertsLengthsButNotAnglesToTheUnitAskedFor)
{
    auto values = valuesOf(
        {{L"tool_type", L"drill"}, {L"tool_unit", L"inches"}, {L"tool_diameter", L"0.25"}, {L"tool_tipAngle", L"135"}});
    values.setError(ToolError(ErrorCode::IMPORTED_VALUE_ASSUMED, L"tool_numberOfFlutes"));

    const QVariantMap inches = toolOf(values, NCUnit::INCHES);
    // The same values are converted a second time, starting from inches again: 0.25 * 25.4 = 6.35,
    // while the angle keeps its 135.
    const QVariantMap metric = toolOf(values, NCUnit::MILLIMETERS);

    EXPECT_EQ(inches["unit"], "inches");
    EXPECT_EQ(inches["geometry"].toMap()["DC"].toDouble(), 0.25);
    EXPECT_EQ(metric["unit"], "millimeters");
    EXPECT_DOUBLE_EQ(metric["geometry"].toMap()["DC"].toDouble(), 6.35);
    EXPECT_EQ(metric["geometry"].toMap()["SIG"].toDouble(), 135);
    EXPECT_EQ(metric["errors"], inches["errors"]);
}

} // namespace
} // namespace Vorn::Testing

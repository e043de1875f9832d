/*
 * Moves the setup values of a turning tool between the tool model, a variant map and a parameter
 * table. As with the holder, the model is read field by field while both table directions run over
 * one shared list.
 */
#include "ToolLibrary/Conversion/ToolFormatConverter.h"

#include "ToolLibrary/Conversion/SectionFields.h"
#include "ToolLibrary/Conversion/SectionValues.h"

namespace Vorn::Tools {
namespace {

using namespace SectionValues;
using enum SectionField::Transfer;

// "HAND" is a boolean here, true for clockwise, whereas the holder section uses the same key for
// text. The two maps must therefore stay separate.
const SectionField TURNING_SETUP[] = {
    {"compensation", L"tool_compensation", TEXT},
    {"angle", L"tool_angle", REAL},
    {"tool_shaftAxisAngle", L"tool_shaftAxisAngle", REAL},
    {"HAND", L"tool_clockwise", BOOLEAN},
    {"tool_grooveCompOppositeEdge", L"tool_grooveCompOppositeEdge", BOOLEAN},
};

} // namespace

QVariantMap ToolFormatConverter::convertTurningSetup(const ToolSpecification& tool)
{
    const TurningToolParameterization& turning = tool.getTurningParameterization();
    return {
        {"compensation", text(ToolSpecification::getCompensationModeAsWideString(turning.compensationMode))},
        {"angle", turning.angle},
        {"tool_shaftAxisAngle", turning.shaftAxisAngle},
        {"HAND", tool.isClockwise()},
        {"tool_grooveCompOppositeEdge", turning.grooveCompOppositeEdge},
    };
}

void ToolFormatConverter::convertTurningSetup(SafePointer<ParameterTable> table, QVariantMap& setup)
{
    // The REAL rows are both angles, so the list has no length that would depend on the unit.
    tableToSection(*table, TURNING_SETUP, setup, /*metric=*/false);
}

void ToolFormatConverter::transferTurningSetup(const QVariantMap& setup, ParameterTable& table)
{
    sectionToTable(setup, TURNING_SETUP, table, /*metric=*/false);
}

} // namespace Vorn::Tools

/*
 * Carries the holder data of a turning tool between three forms: the tool model, a variant map and
 * a parameter table. The model is read directly, field by field, into a new map. The two table
 * functions instead share one list of rows, so reading and writing use the same keys and value
 * kinds. The map keys are the common ground and must be spelled alike in the list and in the model
 * conversion.
 */
#include "ToolLibrary/Conversion/ToolFormatConverter.h"

#include "ToolLibrary/Conversion/SectionFields.h"
#include "ToolLibrary/Conversion/SectionValues.h"

namespace Vorn::Tools {
namespace {

using namespace SectionValues;
using enum SectionField::Transfer;

// A row joins a map key, a table parameter name and the kind of value. A row added here takes
// effect in both table directions, but the model conversion below names its keys itself and has to
// be extended separately.
const SectionField TURNING_HOLDER[] = {
    {"THSC", L"tool_holderType", TEXT},
    {"tool_sideCutting", L"tool_sideCutting", BOOLEAN},
    {"tool_endCutting", L"tool_endCutting", BOOLEAN},
    {"tool_leadingAngle", L"tool_leadingAngle", REAL},
    {"tool_trailingAngle", L"tool_trailingAngle", REAL},
    {"MTP", L"tool_clamping", TEXT},
    {"HAND", L"tool_hand", TEXT},
    {"OAL", L"tool_holderOverallLength", REAL},
    {"LH", L"tool_holderHeadLength", REAL},
    {"H", L"tool_shankHeight", REAL},
    {"W", L"tool_shankWidth", REAL},
    {"CW", L"tool_cuttingWidth", REAL},
    {"tool_roundShank", L"tool_roundShank", BOOLEAN},
};

} // namespace

QVariantMap ToolFormatConverter::convertTurningHolderGeometry(const ToolSpecification& tool)
{
    const TurningToolParameterization& turning = tool.getTurningParameterization();
    const QString style = text(ToolSpecification::getHolderTypeAsWideString(turning.holderType));
    // Without a holder the map has the style alone, so the other keys are absent rather than zero
    // or empty.
    if (turning.holderType == ToolGeometry::HOLDER_NONE) {
        return {{"THSC", style}};
    }
    return {
        {"THSC", style},
        {"tool_sideCutting", turning.sideCutting},
        {"tool_endCutting", turning.endCutting},
        {"tool_leadingAngle", turning.leadingAngle},
        // The model holds the opposite sign. Subtracting never gives a negative zero, as negating would.
        {"tool_trailingAngle", 0.0 - turning.trailingAngle},
        {"MTP", text(turning.clamping)},
        {"HAND", text(TurningToolParameterization::getHandAsChar(turning.hand))},
        {"OAL", turning.holderOverallLength},
        {"LH", turning.holderHeadLength},
        {"H", turning.shankHeight},
        {"W", turning.shankWidth},
        {"CW", turning.cuttingWidth},
        {"tool_roundShank", turning.roundShank},
    };
}

void ToolFormatConverter::convertTurningHolderGeometryParametersToVariants(const ParameterTable& table,
                                                                           QVariantMap& holder, bool metric)
{
    tableToSection(table, TURNING_HOLDER, holder, metric);
}

void ToolFormatConverter::convertTurningHolderGeometryVariantsToParameters(const QVariantMap& holder,
                                                                           ParameterTable& table, bool metric)
{
    sectionToTable(holder, TURNING_HOLDER, table, metric);
}

} // namespace Vorn::Tools
